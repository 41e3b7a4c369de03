// The game's five effect files as shipped: each loads with its texture and shows something.
#include "particles/part_desc.h"
#include "particles/part_manager.h"
#include "pflib/frame_time.h"
#include "pflib/headless/headless.h"
#include "render/color32.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace {

// The shipped data folder for the time of a test.
class EffectFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::Reset();
        mOldRoot = TFile::GetDataRoot();
        TFile::SetDataRoot(VORPELUND_DATA_DIR);
    }
    void TearDown() override {
        // Also after a failed assertion: later tests of the program start without a manager.
        gFrameTime = 0.0f;
        DestroyPartManager();
        TFile::SetDataRoot(mOldRoot);
    }

    static constexpr const char* kFiles[] = {"scripts/part_mouse.txt", "scripts/part_exp1.txt",
                                             "scripts/part_exp2.txt", "scripts/part_fly.txt",
                                             "scripts/part_points.txt"};

  private:
    std::string mOldRoot;
};

TEST_F(EffectFiles, EveryShippedEffectLoadsAndFadesInFromNothing) {
    for (const char* name : kFiles) {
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
}

// Draws look size and colour up in tables built at load: at every moment of a particle's life they must
// show what the exact curves show at some moment less than a frame (1/60 s) away, for the longest life.
TEST_F(EffectFiles, LifeTablesStayWithinAFrameOfTheCurves) {
    for (const char* name : kFiles) {
        nsPartDesc d;
        ASSERT_TRUE(LoadPartDesc(name, d)) << name;
        ASSERT_TRUE(d.HasLifeTables()) << name;
        const float window = (1.0f / 60.0f) / std::max({d.lifeTime.a, d.lifeTime.b, 1e-3f});
        for (int step = 0; step <= 2000; ++step) {
            const float t = float(step) / 2000.0f;
            float lowSize = INFINITY, highSize = -INFINITY;
            int low[4] = {255, 255, 255, 255}, high[4] = {0, 0, 0, 0};
            for (int k = 0; k <= 64; ++k) {
                const float at = std::clamp(t - window + 2.0f * window * float(k) / 64.0f, 0.0f, 1.0f);
                lowSize = std::min(lowSize, d.SizeAt(at));
                highSize = std::max(highSize, d.SizeAt(at));
                const TColor32 c = ToColor32(d.ColorAt(at));
                const int channels[4] = {c.GetRed(), c.GetGreen(), c.GetBlue(), c.GetAlpha()};
                for (int i = 0; i < 4; ++i) {
                    low[i] = std::min(low[i], channels[i]);
                    high[i] = std::max(high[i], channels[i]);
                }
            }
            const float size = d.TableSizeAt(t);
            EXPECT_GE(size, lowSize - 1e-4f) << name << " at " << t;
            EXPECT_LE(size, highSize + 1e-4f) << name << " at " << t;
            const TColor32 c = d.TableColorAt(t);
            const int channels[4] = {c.GetRed(), c.GetGreen(), c.GetBlue(), c.GetAlpha()};
            for (int i = 0; i < 4; ++i) {
                EXPECT_GE(channels[i], low[i] - 1) << name << " at " << t << ", channel " << i;
                EXPECT_LE(channels[i], high[i] + 1) << name << " at " << t << ", channel " << i;
            }
        }
    }
}

// The trail of a resting pointer, frame by frame over a second and a half: no glow ever lies on the
// pointer's tip or the pixels just around it, so whatever the pointer points at stays in sight.
TEST_F(EffectFiles, TheMouseTrailNeverCoversThePointersTip) {
    CreatePartManager();
    ASSERT_NE(gPartManager, nullptr);
    {
        nsPartDesc trail;
        ASSERT_TRUE(LoadPartDesc("scripts/part_mouse.txt", trail));
        nsPartEffect* effect = gPartManager->CreateEffect(&trail);
        ASSERT_NE(effect, nullptr);
        const float tipX = 300.0f;
        const float tipY = 200.0f;
        effect->SetPos(tipX, tipY);
        effect->SetEmitting(true);
        gFrameTime = 1.0f / 60.0f;
        int quads = 0;
        for (int frame = 0; frame < 90; ++frame) {
            gPartManager->Update();
            headless::ClearRecords();
            gPartManager->DrawEffect(effect);
            for (const headless::RenderRecord& record : headless::Records()) {
                for (size_t v = 0; v + 3 < record.vertices.size(); v += 4) {
                    float x0 = record.vertices[v].pos.x, x1 = x0, y0 = record.vertices[v].pos.y, y1 = y0;
                    for (size_t k = v; k < v + 4; ++k) {
                        x0 = std::min(x0, record.vertices[k].pos.x);
                        x1 = std::max(x1, record.vertices[k].pos.x);
                        y0 = std::min(y0, record.vertices[k].pos.y);
                        y1 = std::max(y1, record.vertices[k].pos.y);
                    }
                    ++quads;
                    const bool onTip =
                        x0 < tipX + 2.0f && x1 > tipX - 2.0f && y0 < tipY + 2.0f && y1 > tipY - 2.0f;
                    EXPECT_FALSE(onTip) << "frame " << frame << ": a glow from (" << x0 << ", " << y0
                                        << ") to (" << x1 << ", " << y1 << ")";
                }
            }
        }
        EXPECT_GT(quads, 100) << "the trail must still show";
    }
}

} // namespace
