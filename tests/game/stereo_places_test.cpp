// Where the game's sounds sit in the stereo field: a removal's blast at its group's middle column, a
// landing at the landing spot, on the headless backend's sound records.
#include "game/board.h"
#include "game/board_resources.h"
#include "game/score_effects.h"
#include "particles/part_manager.h"
#include "pflib/headless/headless.h"
#include "render/font_manager.h"
#include "tests/game/board_fixture.h"
#include "tests/support/board_scene.h"
#include "tests/support/headless_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<float> PansOf(const std::string& name) {
    std::vector<float> pans;
    for (const headless::SoundRecord& sound : headlesstest::PlaysOf(name)) {
        pans.push_back(sound.pan);
    }
    return pans;
}

class StereoPlaces : public BoardScene {
  protected:
};

} // namespace

TEST_F(StereoPlaces, TheBlastIsHeardFromTheGroupsMiddleColumn) {
    // The expected pan is (x - 320) / 320, so -1 is the left edge of the window and 1 the right.
    // Columns are 25 wide: column 0 has its middle at 37 and column 15 at 37 + 15 · 25 = 412. The
    // L shows that the middle is the mean over cells, not over columns: (37 + 37 + 62) / 3 =
    // 45.33.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int column;
        float pan; // the group's middle x in the window, 320 being the middle
    } cases[] = {
        {"the first column", {"0", "0", "0"}, 0, (37.0f - 320.0f) / 320.0f},
        {"the last column",
         {"1111111111111112", "1111111111111112", "1111111111111112"},
         15,
         (412.0f - 320.0f) / 320.0f},
        {"columns 0 to 2", {"000"}, 0, (62.0f - 320.0f) / 320.0f},
        {"an L over columns 0 and 1", {"0", "00"}, 0, (37.0f + 25.0f / 3.0f - 320.0f) / 320.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nsBoard board;
        LoadBoardResources(board);
        boardtest::SetRows(board, c.rows);
        headless::ClearSounds();
        // A click that removes nothing would play no blast, so the removal is checked first.
        ASSERT_GT(board.Click(boardtest::CellX(c.column), boardtest::CellY(17)), 0);
        const std::vector<float> pans = PansOf("sounds/blast.ogg");
        ASSERT_EQ(pans.size(), 1u);
        EXPECT_NEAR(pans[0], c.pan, 1e-4f);
    }
}

TEST_F(StereoPlaces, ALandingIsHeardAtTheLandingSpot) {
    nsScoreEffects effects;
    LoadScoreEffects(effects);
    headless::ClearSounds();
    LaunchScore(effects, 9, 40.0f, 400.0f);
    // A flight of 1.5 s takes about 90 steps of 1/60 s. The limit of 100 leaves room for rounding
    // and ends the loop if the number never lands.
    for (int i = 0; i < 100 && !effects.IsIdle(); ++i) {
        UpdateFlyingScores(effects, 1.0f / 60.0f);
    }
    const std::vector<float> pans = PansOf("sounds/points_pick.ogg");
    ASSERT_EQ(pans.size(), 1u);
    // The launch at x 40 would give -0.875, so the sign alone tells the landing spot from the
    // click.
    EXPECT_NEAR(pans[0], (600.0f - 320.0f) / 320.0f, 1e-4f) << "at x 600 of 640, far right";
}
