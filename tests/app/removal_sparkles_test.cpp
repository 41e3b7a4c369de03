// The board is clean when the player plans the next move: by the frame the cells have fallen and closed
// up, no removal sparkle is left to be seen over the board. Measured on the shipped effect files.
#include "pflib/frame_time.h"
#include "game/board.h"
#include "game/board_resources.h"
#include "game/board_view.h"
#include "particles/part_manager.h"
#include "pflib/headless/headless.h"
#include "tests/game/board_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using headless::RenderRecord;

namespace {

// Light a particle adds to the picture below which it cannot be told from the board: 8 of 255.
constexpr float kSeen = 8.0f / 255.0f;

// Quads of the particles drawn now that add light enough to be seen over the board.
int SeenOverTheBoard() {
    headless::ClearRecords();
    gPartManager->Draw();
    int seen = 0;
    for (const RenderRecord& draw : headless::Records()) {
        if (draw.kind != RenderRecord::kDraw && draw.kind != RenderRecord::kDrawIndexed) {
            continue;
        }
        for (size_t v = 0; v + 3 < draw.vertices.size(); v += 4) {
            const TColor32 color = draw.vertices[v].color;
            const float light = float(std::max({color.GetRed(), color.GetGreen(), color.GetBlue()})) *
                                color.GetAlpha() / 65025.0f;
            float x0 = draw.vertices[v].pos.x, x1 = x0, y0 = draw.vertices[v].pos.y, y1 = y0;
            for (size_t k = v; k < v + 4; ++k) {
                x0 = std::min(x0, draw.vertices[k].pos.x);
                x1 = std::max(x1, draw.vertices[k].pos.x);
                y0 = std::min(y0, draw.vertices[k].pos.y);
                y1 = std::max(y1, draw.vertices[k].pos.y);
            }
            const bool onBoard =
                x1 > nsBoard::kLeft && x0 < nsBoard::kLeft + nsBoard::kCellSize * nsBoard::kColumns &&
                y1 > nsBoard::kTop && y0 < nsBoard::kTop + nsBoard::kCellSize * nsBoard::kRows;
            seen += onBoard && light >= kSeen;
        }
    }
    return seen;
}

} // namespace

TEST(RemovalSparkles, HaveLeftTheBoardByTheTimeTheCellsSettle) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int column, row;
    } cases[] = {
        {"a column of three under others", {"1", "2", "0", "0", "0"}, 0, 17},
        {"a bottom row under a stack", {"1212", "2121", "0000"}, 1, 17},
        {"a whole column: the next ones slide", {"012", "012", "012"}, 0, 17},
        {"a big group", {"000000", "000000", "000000", "000000", "121212"}, 2, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Reset();
        TFile::SetDataRoot(VORPELUND_DATA_DIR);
        CreatePartManager();
        ASSERT_NE(gPartManager, nullptr);
        {
            nsBoard board;
            LoadBoardResources(board);
            nsBoardView view(board);
            boardtest::SetRows(board, c.rows);
            ASSERT_GT(view.Click(boardtest::CellX(c.column), boardtest::CellY(c.row)), 0);
            gFrameTime = 1.0f / 60.0f;
            gPartManager->Update();
            view.Update(gFrameTime);
            EXPECT_GT(SeenOverTheBoard(), 0) << "the burst shows at once";
            int frames = 1;
            while (view.motion.Moving() && frames < 60) {
                gPartManager->Update();
                view.Update(gFrameTime);
                ++frames;
            }
            ASSERT_FALSE(view.motion.Moving());
            EXPECT_EQ(SeenOverTheBoard(), 0) << "after " << frames << " frames the cells have settled";
        }
        DestroyPartManager();
    }
    headless::Reset();
}
