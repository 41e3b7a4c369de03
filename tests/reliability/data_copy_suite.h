// A copy of the shipped data folder for a whole parameterised suite, so that each case can break one file.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

template <typename Case> class DataCopySuite : public testing::TestWithParam<Case> {
  protected:
    static void SetUpTestSuite() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorpelund-data-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        sFolder = pattern;
        std::filesystem::copy(VORPELUND_DATA_DIR, sFolder, std::filesystem::copy_options::recursive);
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        std::filesystem::remove_all(sFolder, ignored);
    }

    static inline std::filesystem::path sFolder;
};
