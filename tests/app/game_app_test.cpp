// The application: the mouse trail and what is drawn over what.
#include "game_run.h"

#include "app/game_app.h"
#include "particles/part_effect.h"
#include "pflib/headless/headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Walks the effect's linked list, so an effect without particles gives 0; the effect itself must
// not be null.
int ParticlesOf(const nsPartEffect* effect) {
    int count = 0;
    for (const nsParticle* p = effect->FirstParticle(); p; p = p->next) {
        ++count;
    }
    return count;
}

TEST(MouseTrail, TheFirstFrameEmitsOneParticleAtTheStartPositionThenNothing) {
    GameRun run;
    run.Event(TEvent::kFrame);
    run.Do([] {
        nsPartEffect* trail = nsGameApp::GetInstance()->GetMouseTrail();
        ASSERT_NE(trail, nullptr) << "scripts/part_mouse.txt did not load";
        EXPECT_TRUE(trail->IsHidden());
        EXPECT_FALSE(trail->IsEmitting()); // the first update stopped it: no move yet
        // ASSERT rather than EXPECT, because the first particle is dereferenced below.
        ASSERT_EQ(ParticlesOf(trail), 1);
        const nsParticle* p = trail->FirstParticle();
        const nsPartDesc* d = trail->GetDesc();
        // No order is assumed between pos1 and pos2, hence min and max.
        EXPECT_GE(p->x, std::min(d->pos1.x, d->pos2.x));
        EXPECT_LE(p->x, std::max(d->pos1.x, d->pos2.x));
        EXPECT_GE(p->y, std::min(d->pos1.y, d->pos2.y));
        EXPECT_LE(p->y, std::max(d->pos1.y, d->pos2.y));
    });
    run.Frames(3);
    // At most one, not exactly one: the first particle may be gone by now, but a second would mean
    // emission without a move.
    run.Do([] { EXPECT_LE(ParticlesOf(nsGameApp::GetInstance()->GetMouseTrail()), 1); });
    // Everything above was only queued; the game and the lambdas run inside this call.
    run.Run();
}

TEST(MouseTrail, EmitsAfterAMoveAndStopsInTheFrameTheIdleTimeReachesHalfASecond) {
    GameRun run;
    run.Frames(2);
    run.Event(TEvent::kMouseMove, 200, 150);
    run.Do([] {
        nsPartEffect* trail = nsGameApp::GetInstance()->GetMouseTrail();
        ASSERT_NE(trail, nullptr);
        EXPECT_TRUE(trail->IsEmitting());
        EXPECT_EQ(trail->GetX(), 200.0f);
        EXPECT_EQ(trail->GetY(), 150.0f);
    });
    // Each frame adds the time the frame before it took; watch the switch as the idle time grows.
    std::vector<std::pair<float, bool>> seen;
    // Eight steps of 100 ms carry the idle time past 0.5 s with room to spare: even with the last
    // step not yet counted, seven make 0.7 s.
    for (int frame = 0; frame < 8; ++frame) {
        run.Event(TEvent::kFrame, 0, 0, 0, 100);
        run.Do([&seen] {
            nsGameApp* app = nsGameApp::GetInstance();
            seen.emplace_back(app->GetIdleTime(), app->GetMouseTrail()->IsEmitting());
        });
    }
    run.Run();
    bool stopped = false;
    for (const auto& [idle, emitting] : seen) {
        // Ties the switch to the idle time, not to a frame number: 0.4 must still emit, exactly
        // 0.5 must not.
        EXPECT_EQ(emitting, idle < 0.5f) << "idle " << idle;
        stopped |= !emitting;
    }
    // Without these two checks the loop would also pass if the idle time stayed on one side of 0.5
    // throughout.
    EXPECT_TRUE(seen.front().second);
    EXPECT_TRUE(stopped);
}

TEST(GameAppDraw, OnlyTheTopWindowAndTheTrailAreDrawn) {
    GameRun run;
    // A move sets the trail emitting, so that it has particles to draw in the recorded frame.
    run.Event(TEvent::kMouseMove, 300, 200);
    run.Frames(2);
    // Cleared right before a single frame, so the checks below see no earlier draws.
    run.Do([] { headless::ClearRecords(); });
    run.Frames(1);
    run.Do([] {
        bool helpBackdrop = false;
        bool ingameBackground = false;
        for (const auto& record : headless::Records()) {
            if (record.kind != headless::RenderRecord::kDraw &&
                record.kind != headless::RenderRecord::kDrawIndexed) {
                continue;
            }
            helpBackdrop |= record.texture == "textures/backdrop.png";
            ingameBackground |= record.texture == "textures/background.png";
        }
        EXPECT_EQ(TopId(), "IDM_HELP");
        EXPECT_TRUE(helpBackdrop);
        EXPECT_FALSE(ingameBackground) << "the in-game screen lies under the help and is not drawn";
        // The trail comes last, over everything.
        const auto& records = headless::Records();
        // Searched from the end by kind, as records other than draws may follow the last draw.
        auto last = std::find_if(records.rbegin(), records.rend(), [](const headless::RenderRecord& r) {
            return r.kind == headless::RenderRecord::kDrawIndexed || r.kind == headless::RenderRecord::kDraw;
        });
        ASSERT_NE(last, records.rend());
        EXPECT_EQ(last->kind, headless::RenderRecord::kDrawIndexed);
        EXPECT_EQ(last->texture,
                  nsGameApp::GetInstance()->GetMouseTrail()->GetDesc()->texture
                      ? nsGameApp::GetInstance()->GetMouseTrail()->GetDesc()->texture->GetName().std()
                      : std::string());
    });
    run.Run();
}

// The screens' window-filling pictures as the game's own files lay them out: a backdrop is held only
// while a screen that shows it is on the stack, and drawn again at once when its screen opens.
TEST(GameAppDraw, OnlyTheScreensOnTheStackHoldTheirBackdrops) {
    // Lists the windows holding the picture, separated by spaces and in the order of the ids
    // below, which the expected strings must follow. It looks at loaded windows whether open or
    // not, and all three must exist, so call it only inside Do.
    const auto held = [](const char* picture) {
        std::string holders;
        for (const char* id : {"IDM_INGAME", "IDM_SCORE", "IDM_HELP"}) {
            for (const nsSmartPtr<nsStaticImage>& image : FindWindow(id)->images) {
                if (image->view.texture && image->view.texture->GetName() == str(picture)) {
                    holders += holders.empty() ? id : std::string(" ") + id;
                }
            }
        }
        return holders;
    };
    const auto drawn = [](const char* picture) {
        for (const auto& record : headless::Records()) {
            if (record.kind == headless::RenderRecord::kDraw && record.texture == picture) {
                return true;
            }
        }
        return false;
    };
    GameRun run;
    run.Frames(2);
    run.Do([&] {
        // The score screen holds the backdrop at the start without being open; closing the help
        // must leave neither screen with it.
        EXPECT_EQ(held("textures/backdrop.png"), "IDM_SCORE IDM_HELP");
        EXPECT_EQ(held("textures/background.png"), "IDM_INGAME");
    });
    run.Event(TEvent::kKeyDown, 0, 0, TEvent::kEscape);
    run.Event(TEvent::kKeyUp, 0, 0, TEvent::kEscape);
    run.Do([&] {
        EXPECT_EQ(TopId(), "IDM_INGAME");
        EXPECT_EQ(held("textures/backdrop.png"), "");
        EXPECT_EQ(held("textures/background.png"), "IDM_INGAME");
        EXPECT_EQ(held("textures/dialog.png"), "IDM_SCORE IDM_HELP") << "the dialog panel is not let go";
        headless::ClearRecords();
    });
    // A lone key press with no frame event after it: the backdrop must already be drawn while this
    // one event is handled.
    run.Event(TEvent::kKeyDown, 0, 0, TEvent::kF1);
    run.Do([&] {
        EXPECT_EQ(TopId(), "IDM_HELP");
        EXPECT_EQ(held("textures/backdrop.png"), "IDM_HELP");
        EXPECT_TRUE(drawn("textures/backdrop.png")) << "the frame the help opened in";
    });
    run.Run();
}

} // namespace
