// The game's five effect files as shipped: each loads with its texture and shows something.
#include "particles/part_desc.h"
#include "pflib/headless/headless.h"

#include <gtest/gtest.h>

namespace {

TEST(EffectFilesTest, EveryShippedEffectLoadsAndFadesInFromNothing) {
    headless::Reset();
    const std::string oldRoot = TFile::GetDataRoot();
    TFile::SetDataRoot(VORPELUND_DATA_DIR);
    const char* files[] = {"scripts/part_mouse.txt", "scripts/part_exp1.txt", "scripts/part_exp2.txt",
                           "scripts/part_fly.txt", "scripts/part_points.txt"};
    for (const char* name : files) {
        nsPartDesc d;
        ASSERT_TRUE(LoadPartDesc(name, d)) << name;
        EXPECT_TRUE(d.texture) << name << ": its texture is not in the data folder";
        EXPECT_GT(d.partCount, 0) << name;
        EXPECT_FALSE(d.sizeKeys.empty()) << name;
        EXPECT_GT(d.lifeTime.a, 0.0f) << name;
        ASSERT_GE(d.colorKeys.size(), 2u) << name;
        // A particle is drawn with the last keys in the frame it is born: ending at alpha 0 keeps that
        // frame invisible instead of flashing its end-of-life look.
        EXPECT_EQ(d.colorKeys.back().color.a, 0.0f) << name;
        for (size_t i = 1; i < d.colorKeys.size(); ++i) {
            EXPECT_LT(d.colorKeys[i - 1].time, d.colorKeys[i].time) << name << ": keys out of order";
        }
        for (size_t i = 1; i < d.sizeKeys.size(); ++i) {
            EXPECT_LT(d.sizeKeys[i - 1].time, d.sizeKeys[i].time) << name << ": keys out of order";
        }
    }
    TFile::SetDataRoot(oldRoot);
}

} // namespace
