// A copy of the shipped data folder for a whole parameterised suite, so that each case can break one file.
#pragma once

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

template <typename Case> class DataCopySuite : public testing::TestWithParam<Case> {
  protected:
    static void SetUpTestSuite() {
        sData = std::make_unique<TempFolder>();
        sFolder = sData->Path();
        std::filesystem::copy(VORPELUND_DATA_DIR, sFolder,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    static void TearDownTestSuite() { sData.reset(); }

    static inline std::unique_ptr<TempFolder> sData;
    static inline std::filesystem::path sFolder;
};
