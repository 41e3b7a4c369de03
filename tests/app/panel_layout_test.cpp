// The in-game panel's numbers stay readable: no flying number crosses the score or the clock on its
// way, whatever the row, column and side speeds, and a six-digit score keeps clear of its label.
#include "game_run.h"

#include "game/board.h"
#include "game/flying_score.h"
#include "game/game_state.h"
#include "game/menu_ingame.h"
#include "game/score_effects.h"
#include "menu/menu_manager.h"
#include "pflib/headless/headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using headless::RenderRecord;

namespace {

struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The boxes of every quad drawn since the records were cleared.
std::vector<Box> QuadBoxes() {
    std::vector<Box> boxes;
    for (const RenderRecord& record : headless::Records()) {
        if (record.kind != RenderRecord::kDrawIndexed && record.kind != RenderRecord::kDraw) {
            continue;
        }
        for (size_t v = 0; v + 3 < record.vertices.size(); v += 4) {
            Box box = {record.vertices[v].pos.x, record.vertices[v].pos.y, record.vertices[v].pos.x,
                       record.vertices[v].pos.y};
            for (size_t k = v; k < v + 4; ++k) {
                box.x0 = std::min(box.x0, record.vertices[k].pos.x);
                box.y0 = std::min(box.y0, record.vertices[k].pos.y);
                box.x1 = std::max(box.x1, record.vertices[k].pos.x);
                box.y1 = std::max(box.y1, record.vertices[k].pos.y);
            }
            boxes.push_back(box);
        }
    }
    return boxes;
}

struct PanelText {
    const char* id;
    // The widest the text gets in a long game.
    const char* widest;
    std::vector<Box> glyphs;
};

// Each text with its widest content, drawn alone.
std::vector<PanelText> DrawPanelTexts() {
    std::vector<PanelText> texts = {{"IDT_SCORE_LABEL", nullptr, {}},
                                    {"IDT_SCORE", "888888", {}},
                                    {"IDT_TIME_LABEL", nullptr, {}},
                                    {"IDT_TIME", "9:59:59", {}}};
    for (PanelText& text : texts) {
        nsStaticText* item = InGame()->FindText(text.id);
        if (!item) {
            ADD_FAILURE() << "no text " << text.id;
            continue;
        }
        if (text.widest) {
            item->text = text.widest;
        }
        headless::ClearRecords();
        item->Draw();
        text.glyphs = QuadBoxes();
        EXPECT_FALSE(text.glyphs.empty()) << text.id;
    }
    return texts;
}

std::string Describe(const Box& box) {
    return ::testing::PrintToString(box.x0) + "," + ::testing::PrintToString(box.y0) + " to " +
           ::testing::PrintToString(box.x1) + "," + ::testing::PrintToString(box.y1);
}

} // namespace

// The flight curve is the game's: the test only picks the side speeds, spread over their whole range at
// both ends of the flight (a curve's x is linear in them), and launches from the middle and the corners
// of every cell. The number is the widest a move can score.
TEST(PanelLayout, NoFlyingNumberCrossesTheScoreOrTheClock) {
    GameRun run;
    run.Do([] {
        nsMenuManager::Get()->CloseMenu();
        const std::vector<PanelText> texts = DrawPanelTexts();
        Box all = texts[0].glyphs.empty() ? Box{0, 0, 0, 0} : texts[0].glyphs[0];
        for (const PanelText& text : texts) {
            for (const Box& glyph : text.glyphs) {
                all = {std::min(all.x0, glyph.x0), std::min(all.y0, glyph.y0), std::max(all.x1, glyph.x1),
                       std::max(all.y1, glyph.y1)};
            }
        }
        nsScoreEffects& effects = InGame()->scoreEffects;
        int overlaps = 0;
        int frames = 0;
        // Flies every number in the air to its landing, looking at every frame.
        // Only frames with a number near the texts are drawn and looked at: far more than any number is
        // wide or tall.
        const Box near = {all.x0 - 100.0f, all.y0 - 100.0f, all.x1 + 100.0f, all.y1 + 100.0f};
        auto anyNear = [&] {
            for (const nsFlyingScore* number = effects.active; number; number = number->next) {
                if (number->position.x > near.x0 && number->position.x < near.x1 &&
                    number->position.y > near.y0 && number->position.y < near.y1) {
                    return true;
                }
            }
            return false;
        };
        auto fly = [&] {
            while (!effects.IsIdle()) {
                UpdateFlyingScores(effects, 1.0f / 60.0f);
                // The points landed are of no interest here; the score stays far from overflowing.
                gScore = 0;
                if (!anyNear()) {
                    continue;
                }
                headless::ClearRecords();
                DrawFlyingScores(effects);
                ++frames;
                for (const Box& quad : QuadBoxes()) {
                    if (!quad.Overlaps(all)) {
                        continue;
                    }
                    for (const PanelText& text : texts) {
                        for (const Box& glyph : text.glyphs) {
                            if (quad.Overlaps(glyph) && ++overlaps <= 5) {
                                ADD_FAILURE() << "a number at " << Describe(quad) << " covers " << text.id
                                              << " at " << Describe(glyph);
                            }
                        }
                    }
                }
            }
        };
        const int32_t cells = nsBoard::kColumns * nsBoard::kRows;
        const float speeds[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
        const float offsets[][2] = {
            {12.5f, 12.5f}, {0.0f, 0.0f}, {24.9f, 0.0f}, {0.0f, 24.9f}, {24.9f, 24.9f}};
        for (int column = 0; column < nsBoard::kColumns; ++column) {
            for (int row = 0; row < nsBoard::kRows; ++row) {
                for (const auto& offset : offsets) {
                    const float x = nsBoard::kLeft + nsBoard::kCellSize * float(column) + offset[0];
                    const float y = nsBoard::kTop + nsBoard::kCellSize * float(row) + offset[1];
                    for (float start : speeds) {
                        for (float end : speeds) {
                            LaunchScore(effects, cells * cells, x, y);
                            effects.active->xCurve.Set(x, -500.0f * start, kScoreTargetX, -500.0f * end,
                                                       kFlightTime);
                            if (!effects.free) {
                                fly();
                            }
                        }
                    }
                }
            }
        }
        fly();
        EXPECT_EQ(overlaps, 0);
        EXPECT_GT(frames, 0);
    });
    run.Run();
}

TEST(PanelLayout, ASixDigitScoreClearsItsLabel) {
    GameRun run;
    run.Do([] {
        const std::vector<PanelText> texts = DrawPanelTexts();
        for (const Box& digit : texts[1].glyphs) {
            for (const Box& letter : texts[0].glyphs) {
                EXPECT_FALSE(digit.Overlaps(letter))
                    << "score digit at " << Describe(digit) << ", label letter at " << Describe(letter);
            }
        }
    });
    run.Run();
}
