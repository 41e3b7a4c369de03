// The frame loop: frame time, the order of input and updates, start-up and shutdown.
#include "game_run.h"

#include "pflib/frame_time.h"
#include "app/game_app.h"
#include "app/game_main.h"
#include "app/game_wnd.h"
#include "menu/menu_manager.h"
#include "particles/part_manager.h"
#include "pflib/headless/headless.h"
#include "render/font_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A window that notes what reaches it; pushed straight on the menu stack.
class ProbeWnd : public nsMenuWnd {
  public:
    explicit ProbeWnd(const char* id, std::vector<std::string>* log) : nsMenuWnd(id), log(log) {}
    void OnKeyDown(int32_t key, int32_t flags) override {
        Note("keydown " + std::to_string(key) + " " + std::to_string(flags));
    }
    void OnKeyUp(int32_t key) override { Note("keyup " + std::to_string(key)); }
    void OnChar(int32_t code) override { Note("char " + std::to_string(code)); }
    void OnMouseDown(float, float) override { Note("down"); }
    void OnMouseMove(float x, float y) override {
        Note("move " + std::to_string(int(x)) + " " + std::to_string(int(y)));
        // The application comes after the top window: it has not seen this move yet.
        appIdleAtMove = nsGameApp::GetInstance()->GetIdleTime();
    }
    void OnMouseUp(float, float) override {
        Note("up");
        // Calling an empty std::function throws, and most tests leave this hook unset.
        if (onUp) {
            onUp();
        }
    }
    void Update(float frameTime) override {
        updates.push_back(frameTime);
        Note("update");
    }
    void Note(const std::string& what) { log->push_back(id.std() + " " + what); }

    // Borrowed from the test and must outlive the window. Probes may share one log, since Note
    // puts the window's id before each entry.
    std::vector<std::string>* log;
    // The frame time of each Update call in seconds, in call order.
    std::vector<float> updates;
    std::function<void()> onUp;
    // Stays -1 until a mouse move arrives, a value that fails a check for a large idle time.
    float appIdleAtMove = -1.0f;
};

// The window joins the list before it is opened, because OpenMenu is given only the id. The smart
// pointer in the list holds the window; the returned raw pointer is for looking at the probe while
// the game runs.
ProbeWnd* PushProbe(const char* id, std::vector<std::string>* log) {
    auto* probe = new ProbeWnd(id, log);
    nsMenuManager::Get()->windows.push_back(nsSmartPtr<nsMenuWnd>(probe));
    nsMenuManager::Get()->OpenMenu(id);
    return probe;
}

TEST(FrameLoop, FirstFrameRunsWithZeroAndACounterWrapGivesTheTrueTime) {
    GameRun run;
    // This is 6 ms before a 32-bit counter overflows, so a step of 16 ms ends at 10. Unsigned
    // subtraction still gives the true distance: 10 - 4294967290 is 16 modulo 2^32.
    run.startMs = 4294967290u;
    std::vector<std::string> log;
    ProbeWnd* probe = nullptr;
    run.Do([&] { probe = PushProbe("PROBE", &log); });
    run.Event(TEvent::kFrame, 0, 0, 0, 0);  // at 4294967290
    run.Event(TEvent::kFrame, 0, 0, 0, 16); // the clock wraps to 10
    run.Event(TEvent::kFrame, 0, 0, 0, 16);
    run.Do([&] {
        // A failed ASSERT leaves only this lambda, which is enough to keep the indexing below
        // within range.
        ASSERT_EQ(probe->updates.size(), 3u);
        EXPECT_EQ(probe->updates[0], 0.0f);
        EXPECT_EQ(probe->updates[1], 0.0f);
        // 0.016 has no exact binary form, so this check allows rounding, while the zeros above are
        // compared exactly.
        EXPECT_FLOAT_EQ(probe->updates[2], 0.016f);
    });
    run.Run();
    // Fails if the queued steps never ran, in which case the checks inside them would have been
    // skipped silently.
    ASSERT_NE(probe, nullptr);
}

// The frames queued behind the exit would raise the presented count if the loop went on. The
// globals are looked at after Run has returned, when shutdown must have cleared them.
TEST(FrameLoop, AnExitAsTheFirstEventRunsNoFrameButShutsDown) {
    GameRun run;
    run.Event(TEvent::kExit);
    run.Frames(3); // never reached
    run.Run();
    EXPECT_EQ(headless::FramesPresented(), 0);
    EXPECT_FALSE(nsGameApp::Exists());
    EXPECT_EQ(gPartManager, nullptr);
    EXPECT_EQ(nsMenuManager::Get(), nullptr);
    EXPECT_EQ(gFontManager, nullptr);
}

// The closing event must leave neither a log entry nor a presented frame, and the mouse press
// queued behind it must not be handed out. Only the single plain frame before it counts.
TEST(FrameLoop, AWindowClosedEventEndsTheLoopBeforeAnyoneSeesIt) {
    GameRun run;
    std::vector<std::string> log;
    run.Do([&] { PushProbe("PROBE", &log); });
    run.Event(TEvent::kFrame);
    run.Event(TEvent::kWindowClosed);
    run.Event(TEvent::kMouseDown, 10, 10);
    run.Run();
    EXPECT_EQ(log, (std::vector<std::string>{"PROBE update"}));
    EXPECT_EQ(headless::FramesPresented(), 1);
}

TEST(FrameLoop, EventsOfNoReceiverStillUpdateAndDraw) {
    GameRun run;
    std::vector<std::string> log;
    run.Do([&] { PushProbe("PROBE", &log); });
    // If one of these types reached an input handler of the probe, an extra entry would stand
    // between the updates.
    for (int type : {6, 9, 10}) {
        run.Event(type, 5, 5, 65);
    }
    run.Run();
    EXPECT_EQ(log, (std::vector<std::string>{"PROBE update", "PROBE update", "PROBE update"}));
    EXPECT_EQ(headless::FramesPresented(), 3);
}

TEST(FrameLoop, EachEventTypeReachesItsOperationWithFlagsZero) {
    GameRun run;
    std::vector<std::string> log;
    run.Do([&] { PushProbe("PROBE", &log); });
    run.Event(TEvent::kKeyDown, 0, 0, TEvent::kLeft);
    run.Event(TEvent::kKeyUp, 0, 0, TEvent::kLeft);
    run.Event(TEvent::kChar, 0, 0, 233);
    run.Event(TEvent::kMouseMove, 30, 40);
    run.Event(TEvent::kMouseDown, 30, 40);
    run.Event(TEvent::kMouseUp, 31, 41);
    run.Run();
    // Six events give twelve entries: each input is followed by the update of its own frame. The 0
    // after the key code is the flags argument. Press and release log no position, so their
    // coordinates are not checked here.
    const std::vector<std::string> expected = {"PROBE keydown 37 0", "PROBE update",   "PROBE keyup 37",
                                               "PROBE update",       "PROBE char 233", "PROBE update",
                                               "PROBE move 30 40",   "PROBE update",   "PROBE down",
                                               "PROBE update",       "PROBE up",       "PROBE update"};
    EXPECT_EQ(log, expected);
}

// The probe samples the application's idle time while it handles the move, and the next step reads
// it again. A large first value and a small second one show that the application received the move
// after the window did.
TEST(FrameLoop, TheTopWindowReceivesBeforeTheApplication) {
    GameRun run;
    std::vector<std::string> log;
    ProbeWnd* probe = nullptr;
    run.Do([&] { probe = PushProbe("PROBE", &log); });
    run.Frames(2);
    run.Event(TEvent::kMouseMove, 100, 100);
    run.Do([&] {
        EXPECT_GT(probe->appIdleAtMove, 10.0f);                   // still counting from the start
        EXPECT_LT(nsGameApp::GetInstance()->GetIdleTime(), 0.1f); // then the move reached the application
    });
    run.Run();
}

TEST(FrameLoop, AWindowOpenedDuringInputIsUpdatedInTheSameFrame) {
    GameRun run;
    std::vector<std::string> log;
    run.Do([&] {
        ProbeWnd* first = PushProbe("FIRST", &log);
        // Built by hand because PushProbe would open it at once; here it only waits in the window
        // list.
        auto* second = new ProbeWnd("SECOND", &log);
        nsMenuManager::Get()->windows.push_back(nsSmartPtr<nsMenuWnd>(second));
        // Opens the second window from inside the first one's input handler, so the window on top
        // changes between the input and the update of one frame.
        first->onUp = [] { nsMenuManager::Get()->OpenMenu("SECOND"); };
    });
    run.Event(TEvent::kMouseUp, 1, 1);
    run.Event(TEvent::kFrame);
    run.Run();
    // The first update of SECOND belongs to the mouse-up's own frame, the other to the plain
    // frame. FIRST gets none, since it is no longer on top when the updates run.
    EXPECT_EQ(log, (std::vector<std::string>{"FIRST up", "SECOND update", "SECOND update"}));
}

TEST(FrameLoop, TheDialogScriptMakesOneGameWindowOfTheDisplaySize) {
    GameRun run;
    run.Do([] {
        TWindow* root = TWindowManager::GetInstance()->GetRoot();
        ASSERT_NE(root, nullptr);
        // The count is asserted before the first child is taken, so an empty list ends the step
        // instead of being indexed.
        ASSERT_EQ(root->GetChildren().size(), 1u);
        TWindow* window = root->GetChildren()[0];
        EXPECT_STREQ(window->ClassName(), "nsGameWnd");
        EXPECT_EQ(window->GetWidth(), 640.0f);
        EXPECT_EQ(window->GetHeight(), 480.0f);
        // A kind is asked for by its creation function; the game window answers to its own as well
        // as to the plain window's, and null matches nothing.
        EXPECT_TRUE(window->IsKindOf(&CreateGameWnd));
        EXPECT_TRUE(window->IsKindOf(&TWindow::Create)); // what the plain window answers
        EXPECT_FALSE(window->IsKindOf(nullptr));
        EXPECT_EQ(headless::WindowTitle(), "Vorpelund 1.30");
        EXPECT_EQ(headless::DisplayWidth(), 640);
        EXPECT_EQ(headless::DisplayHeight(), 480);
    });
    run.Run();
}

TEST(FrameLoop, StartUpSetsTheRendererOptionsFirst) {
    GameRun run;
    run.Run();
    std::vector<std::string> options;
    for (const auto& record : headless::Records()) {
        // Other records are dropped, so the comparison covers exactly which options are set and
        // their order among themselves.
        if (record.kind == headless::RenderRecord::kOption) {
            options.push_back(record.option);
        }
    }
    EXPECT_EQ(options, (std::vector<std::string>{"new_subtractive=1", "fps=0"}));
}

} // namespace
