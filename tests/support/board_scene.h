// A clean headless engine over the build's data with the particle and font managers the board, its sounds
// and the flying numbers need; a fixture's own set-up comes after this one's.
#pragma once

#include "app/pflib.h"
#include "particles/part_manager.h"
#include "pflib/headless/headless.h"
#include "render/font_manager.h"

#include <gtest/gtest.h>

class BoardScene : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::Reset();
        TFile::SetDataRoot(VORPELUND_DATA_DIR);
        CreatePartManager();
        ASSERT_NE(gPartManager, nullptr);
        CreateFontManager();
    }
    void TearDown() override {
        // Effects point at the descriptions the particle manager holds: it goes first, as at shutdown.
        DestroyPartManager();
        DestroyFontManager();
        headless::Reset();
    }
};
