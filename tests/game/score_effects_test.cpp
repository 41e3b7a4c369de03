// The flying score numbers: curves, launch, flight, landing, drawing, the full pool and a new game.
#include "config/parse_reader.h"
#include "game/game_state.h"
#include "game/score_effects.h"
#include "particles/part_manager.h"
#include "particles/rand_float.h"
#include "pflib/headless/headless.h"
#include "render/font_manager.h"
#include "render/text_draw.h"
#include "tests/support/board_scene.h"
#include "tests/support/headless_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using headless::RenderRecord;

// A curve is told four things, the position and speed at time 0 and the position and speed at the
// end of its duration, which is just enough to fix a cubic. The test reads the coefficients c1, c2
// and c3 directly, because the speeds can't be seen through At.
TEST(FlightCurve, StartsAndEndsWhereAndHowItIsTold) {
    struct Case {
        float p0, v0, p1, v1, duration;
    };
    // The third row has the numbers of the vertical flight further down: it leaves 300 at speed
    // -500 and is at 25 after 1.5 s. The fourth ends where it starts, so only the speeds move it:
    // it rises from -20 to -10 at 0.25 s and comes back.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f, 0.0f, 1.0f},
        {100.0f, -250.0f, 600.0f, -400.0f, 1.5f},
        {300.0f, -500.0f, 25.0f, -500.0f, 1.5f},
        {-20.0f, 80.0f, -20.0f, -80.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.p0 << " " << c.v0 << " " << c.p1 << " " << c.v1);
        nsFlightCurve curve;
        curve.Set(c.p0, c.v0, c.p1, c.v1, c.duration);
        EXPECT_FLOAT_EQ(curve.At(0.0f), c.p0);
        // The end position is a sum of products with rounded coefficients, so it gets a tolerance,
        // while at time 0 only the constant term is left.
        EXPECT_NEAR(curve.At(c.duration), c.p1, 1e-3f);
        const float t = c.duration;
        EXPECT_FLOAT_EQ(curve.c1, c.v0);
        // The speed is the derivative of c3·t³ + c2·t² + c1·t + c0. At time 0 that is c1 alone, at
        // the end all three terms count.
        EXPECT_NEAR(3.0f * curve.c3 * t * t + 2.0f * curve.c2 * t + curve.c1, c.v1, 1e-2f);
    }
    // The smooth step from 0 to 1 is 3t² − 2t³.
    nsFlightCurve step;
    step.Set(0.0f, 0.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(step.c3, -2.0f);
    EXPECT_FLOAT_EQ(step.c2, 3.0f);
    // At 0.5 the two terms are 3 · 0.25 = 0.75 and -2 · 0.125 = -0.25, which add up to the halfway
    // point.
    EXPECT_FLOAT_EQ(step.At(0.5f), 0.5f);
}

namespace {

// Gives each test freshly loaded effects on top of the board scene. The score, the random draws
// and the sound records are shared by the whole process, so they are put back to a known state
// here and not left to the previous test.
class ScoreEffects : public BoardScene {
  protected:
    void SetUp() override {
        // A fatal failure in the base SetUp only returns from that function. The macro makes this
        // one return too, before it loads anything on a scene that is not there.
        ASSERT_NO_FATAL_FAILURE(BoardScene::SetUp());
        // Starts the game's draws from the same point in each test, which lets a test draw the
        // numbers ahead, reset, and see a launch use the same ones.
        ResetGameRand();
        gScore = 0;
        LoadScoreEffects(effects);
        // A landing burst of a known size, born at the emitter.
        effects.landingDesc = nsPartDesc();
        // Four particles give four quads per burst, the number the landing test counts.
        effects.landingDesc.partCount = 4;
        // Comes after the loading, so that Picks counts only what the test itself sets off.
        headless::ClearSounds();
    }
    void TearDown() override {
        BoardScene::TearDown();
        gScore = 0;
    }

    static int Picks() { return headlesstest::PlayCount("sounds/points_pick.ogg"); }

    // Works for the active and the free list alike, as both link the same records through next and
    // end in null.
    int Count(const nsFlyingScore* head) const {
        int n = 0;
        for (; head; head = head->next) {
            ++n;
        }
        return n;
    }

    // The particles of every effect as the manager draws them, one list per effect, newest effect
    // first. The test descriptions give size 0, so a particle's quad sits on its position. Effects
    // without particles (trails: the manager is never updated here) draw nothing.
    static std::vector<std::vector<TVec3>> DrawnParticles() {
        // Drops whatever was recorded before, so a test that still needs earlier records must read
        // them first.
        headless::ClearRecords();
        gPartManager->Draw();
        std::vector<std::vector<TVec3>> effects;
        for (const RenderRecord& record : headless::Records()) {
            // An effect with particles makes one indexed draw, so the size of the outer list is
            // the number of effects that have any.
            if (record.kind == RenderRecord::kDrawIndexed) {
                effects.emplace_back();
                // A particle is a quad of four vertices, and with size 0 its first corner already
                // is its position.
                for (size_t v = 0; v < record.vertices.size(); v += 4) {
                    effects.back().push_back(record.vertices[v].pos);
                }
            }
        }
        return effects;
    }

    nsScoreEffects effects;
};

} // namespace

TEST_F(ScoreEffects, LoadsItsResources) {
    EXPECT_NE(effects.font, nullptr);
    EXPECT_TRUE(effects.pickSound) << "sounds/points_pick.ogg must be a real Ogg file";
    EXPECT_TRUE(effects.IsIdle());
    EXPECT_EQ(Count(effects.free), nsScoreEffects::kPoolSize);
    EXPECT_EQ(effects.free, &effects.pool[nsScoreEffects::kPoolSize - 1]) << "the last record goes first";
}

TEST_F(ScoreEffects, NumberLandsAfterOneAndAHalfSeconds) {
    LaunchScore(effects, 16, 100.0f, 300.0f);
    ASSERT_FALSE(effects.IsIdle());
    // The records live in the pool inside effects, so this pointer stays good for the whole flight
    // and can be compared with the list head after each step.
    nsFlyingScore* number = effects.active;
    EXPECT_STREQ(number->text, "16");
    EXPECT_FLOAT_EQ(number->position.x, 100.0f) << "it starts at the click";
    EXPECT_FLOAT_EQ(number->position.y, 300.0f);
    ASSERT_NE(number->trail, nullptr);
    // Kept apart from the number, because the landing gives the record back to the free list and
    // the trail is still examined after that.
    nsPartEffect* trail = number->trail;
    EXPECT_TRUE(trail->IsEmitting());
    EXPECT_EQ(trail->GetDesc(), &effects.flightDesc);

    // 1.4375 seconds in exact steps: still flying, nothing credited, moving up and left.
    for (float dt : {0.75f, 0.5f, 0.125f, 0.0625f}) {
        // The steps are sums of powers of two, so 0.75 + 0.5 + 0.125 + 0.0625 is exactly 1.4375
        // and the last 0.0625 brings the flight to exactly 1.5 s, with no rounding to land it a
        // step early or late.
        UpdateFlyingScores(effects, dt);
        EXPECT_EQ(gScore, 0);
        ASSERT_EQ(effects.active, number);
        EXPECT_EQ(number->position.x, std::trunc(number->position.x)) << "whole pixels";
        EXPECT_FLOAT_EQ(trail->GetX(), number->position.x) << "the trail follows";
        EXPECT_FLOAT_EQ(trail->GetY(), number->position.y);
    }
    // A curve from 300 to 25 with speed -500 at both ends is at about 54 after 1.4375 s, inside
    // this band: nearly there, but not yet at 25.
    EXPECT_LT(number->position.y, 60.0f);
    EXPECT_GT(number->position.y, 25.0f);
    EXPECT_EQ(Picks(), 0);
    EXPECT_TRUE(DrawnParticles().empty());

    UpdateFlyingScores(effects, 0.0625f);
    EXPECT_EQ(gScore, 16);
    EXPECT_TRUE(effects.IsIdle());
    EXPECT_EQ(Count(effects.free), nsScoreEffects::kPoolSize);
    EXPECT_EQ(Picks(), 1);
    // The landing both stops the trail and lets go of it. Nothing updates the manager here, so the
    // effect can still be asked.
    EXPECT_FALSE(trail->IsEmitting());
    EXPECT_TRUE(trail->IsReleased());
    EXPECT_TRUE(gPartManager->ActiveEffects()->IsReleased()) << "the burst drains by itself";
    const std::vector<std::vector<TVec3>> bursts = DrawnParticles();
    ASSERT_EQ(bursts.size(), 1u);
    ASSERT_EQ(bursts[0].size(), 4u);
    // The burst sits 30 to the right of and 10 above the point where the curves end, which is 600,
    // 25.
    for (const TVec3& at : bursts[0]) {
        EXPECT_FLOAT_EQ(at.x, 630.0f);
        EXPECT_FLOAT_EQ(at.y, 15.0f);
    }
}

// Draws two numbers, resets and launches, so the launch has to use the same two in the same order:
// first the starting side speed, then the final one.
TEST_F(ScoreEffects, SideSpeedsComeFromTheGamesOwnDraws) {
    const int r1 = GameRand();
    const int r2 = GameRand();
    ResetGameRand();
    LaunchScore(effects, 9, 200.0f, 200.0f);
    const nsFlyingScore* number = effects.active;
    const float t = 1.5f;
    const nsFlightCurve& x = number->xCurve;
    // A draw of 0 gives no side speed, 16384 about -250 and 32767 the full -500. The number
    // therefore never sets off to the right, although it lands at x 600.
    EXPECT_FLOAT_EQ(x.c1, float(r1) * -500.0f / 32767.0f) << "the first draw sets the start";
    EXPECT_NEAR(3.0f * x.c3 * t * t + 2.0f * x.c2 * t + x.c1, float(r2) * -500.0f / 32767.0f, 1e-2f);
    EXPECT_NEAR(x.At(t), 600.0f, 1e-3f);
    EXPECT_FLOAT_EQ(number->yCurve.c1, -500.0f);
    EXPECT_NEAR(number->yCurve.At(t), 25.0f, 1e-3f);
}

TEST_F(ScoreEffects, NewerNumbersAreDrawnFirst) {
    LaunchScore(effects, 9, 100.0f, 300.0f);
    LaunchScore(effects, 16, 300.0f, 100.0f);
    EXPECT_STREQ(effects.active->text, "16");
    EXPECT_STREQ(effects.active->next->text, "9");

    headless::ClearRecords();
    DrawFlyingScores(effects);
    std::vector<float> centres;
    for (const RenderRecord& record : headless::Records()) {
        if (record.kind != RenderRecord::kDraw && record.kind != RenderRecord::kDrawIndexed) {
            continue;
        }
        // The mean x of a number's vertices is close to its centre whatever its digits. Ten pixels
        // of slack cover uneven glyphs, and the launches are 200 apart, so the two can't be
        // confused.
        float sum = 0.0f;
        for (const TLitVert& v : record.vertices) {
            sum += v.pos.x;
        }
        centres.push_back(sum / float(record.vertices.size()));
    }
    ASSERT_EQ(centres.size(), 2u);
    EXPECT_NEAR(centres[0], 300.0f, 10.0f) << "the newer number, 16";
    EXPECT_NEAR(centres[1], 100.0f, 10.0f);
}

// Every frame of a flight, up to the last before the landing, draws the number as the font draws it at
// scale 1 in opaque white, centred on its position: it neither shrinks nor fades.
TEST_F(ScoreEffects, NumberIsWholeAndOpaqueWhiteUntilItLands) {
    ASSERT_NE(effects.font, nullptr);
    LaunchScore(effects, 144, 200.0f, 300.0f);
    const nsFlyingScore* number = effects.active;
    const float dt = 1.0f / 64.0f; // exact in floats: the landing falls on a frame
    int frames = 0;
    while (effects.active) {
        SCOPED_TRACE(::testing::Message() << "at " << number->elapsed << " s");
        headless::ClearRecords();
        DrawFlyingScores(effects);
        // A copy, taken before the records are cleared for the second drawing, which draws the
        // same text directly as the reference.
        const std::vector<RenderRecord> drawn = headless::Records();
        headless::ClearRecords();
        DrawTextAligned(kAlignHCenter, effects.font, {1.0f, 1.0f}, "144", number->position,
                        {1.0f, 1.0f, 1.0f, 1.0f});
        const std::vector<RenderRecord> expected = headless::Records();
        ASSERT_EQ(drawn.size(), expected.size());
        size_t vertices = 0;
        for (size_t i = 0; i < drawn.size(); ++i) {
            ASSERT_EQ(drawn[i].vertices.size(), expected[i].vertices.size());
            for (size_t v = 0; v < drawn[i].vertices.size(); ++v) {
                const TLitVert& a = drawn[i].vertices[v];
                const TLitVert& b = expected[i].vertices[v];
                EXPECT_EQ(a.pos.x, b.pos.x);
                EXPECT_EQ(a.pos.y, b.pos.y);
                EXPECT_EQ(a.color, TColor32(255, 255, 255, 255));
                ++vertices;
            }
        }
        // Without this count two empty drawings would pass as equal.
        EXPECT_EQ(vertices, 3u * 4u) << "three digits";
        ++frames;
        UpdateFlyingScores(effects, dt);
    }
    // 1.5 s times 64 frames is 96. The first is drawn at 0 s and the last at 95/64 = 1.484 s, one
    // step before the landing.
    EXPECT_EQ(frames, 96) << "1.5 s of frames, the last one just before the landing";
    EXPECT_EQ(gScore, 144);
}

TEST_F(ScoreEffects, WithoutFontNumbersStillFlyAndLand) {
    effects.font = nullptr;
    LaunchScore(effects, 25, 100.0f, 100.0f);
    headless::ClearRecords();
    DrawFlyingScores(effects);
    EXPECT_TRUE(headless::Records().empty());
    // One step as long as the whole flight is enough to land.
    UpdateFlyingScores(effects, 1.5f);
    EXPECT_EQ(gScore, 25);
}

TEST_F(ScoreEffects, TwentyFirstNumberLandsAtOnceAndNoPointIsLost) {
    int32_t total = 0;
    for (int32_t move = 1; move <= 20; ++move) {
        LaunchScore(effects, move * move, 100.0f, 100.0f);
        total += move * move;
    }
    // Twenty launches have used up the pool while all of them still fly, so the score has not
    // moved.
    EXPECT_EQ(effects.free, nullptr);
    EXPECT_EQ(gScore, 0);

    LaunchScore(effects, 441, 100.0f, 100.0f);
    total += 441;
    EXPECT_EQ(gScore, 441) << "no record left: the points are credited on the spot";
    EXPECT_EQ(Picks(), 1);
    EXPECT_EQ(DrawnParticles().size(), 1u) << "with its landing burst";
    EXPECT_EQ(Count(effects.active), 20);

    UpdateFlyingScores(effects, 1.5f);
    // The squares of 1 to 20 add up to 2870, and the 441 credited before makes 3311.
    EXPECT_EQ(gScore, total);
    EXPECT_TRUE(effects.IsIdle());
    EXPECT_EQ(Count(effects.free), nsScoreEffects::kPoolSize);
    EXPECT_EQ(Picks(), 21);
}

TEST_F(ScoreEffects, NumbersLandInTheirOwnTime) {
    LaunchScore(effects, 9, 100.0f, 100.0f);
    UpdateFlyingScores(effects, 1.0f);
    LaunchScore(effects, 16, 100.0f, 100.0f);
    nsFlyingScore* newer = effects.active;
    UpdateFlyingScores(effects, 0.5f);
    EXPECT_EQ(gScore, 9);
    ASSERT_EQ(effects.active, newer);
    // The older number was behind this one in the list, so taking it out must also clear the link
    // that led to it.
    EXPECT_EQ(newer->next, nullptr);
    EXPECT_EQ(newer->prev, nullptr);
    EXPECT_EQ(Count(effects.free), nsScoreEffects::kPoolSize - 1);
    UpdateFlyingScores(effects, 1.0f);
    EXPECT_EQ(gScore, 25);
    EXPECT_TRUE(effects.IsIdle());
}

TEST_F(ScoreEffects, NewGameDropsNumbersInFlight) {
    LaunchScore(effects, 9, 100.0f, 100.0f);
    LaunchScore(effects, 16, 200.0f, 100.0f);
    UpdateFlyingScores(effects, 0.5f);
    // Read before the stop, which hands the records back. The trails have to be checked after it.
    std::vector<nsPartEffect*> trails = {effects.active->trail, effects.active->next->trail};

    StopFlyingScores(effects);
    EXPECT_TRUE(effects.IsIdle());
    for (nsPartEffect* trail : trails) {
        ASSERT_NE(trail, nullptr);
        EXPECT_FALSE(trail->IsEmitting());
        EXPECT_TRUE(trail->IsReleased());
    }
    // Longer than a full flight, so a number left in the list would land here, add points and play
    // its sound.
    UpdateFlyingScores(effects, 2.0f);
    EXPECT_EQ(gScore, 0) << "dropped numbers add nothing";
    EXPECT_EQ(Picks(), 0);

    // The whole pool is free again, last record first.
    EXPECT_EQ(effects.free, &effects.pool[nsScoreEffects::kPoolSize - 1]);
    // If the stop had lost a record, one of these launches would find the pool empty and credit
    // its point at once, and the score below would not be 0.
    for (int move = 0; move < nsScoreEffects::kPoolSize; ++move) {
        LaunchScore(effects, 1, 100.0f, 100.0f);
    }
    EXPECT_EQ(gScore, 0) << "twenty new numbers all fly";
    EXPECT_EQ(Count(effects.active), nsScoreEffects::kPoolSize);
}

TEST_F(ScoreEffects, NumbersFlyWithoutTrailsWhenTheEffectPoolIsFull) {
    std::vector<nsPartEffect*> taken;
    // Creates effects until the manager returns null, so the launch can't get one for its trail.
    while (nsPartEffect* effect = gPartManager->CreateEffect(&effects.flightDesc)) {
        taken.push_back(effect);
    }
    LaunchScore(effects, 4, 100.0f, 100.0f);
    EXPECT_EQ(effects.active->trail, nullptr);
    // The first step moves a number that has no trail to take along, the second lands it with none
    // to let go. Points and sound must come all the same.
    UpdateFlyingScores(effects, 1.0f);
    UpdateFlyingScores(effects, 0.5f);
    EXPECT_EQ(gScore, 4);
    EXPECT_EQ(Picks(), 1);
}
