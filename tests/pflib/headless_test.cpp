// The headless backend: scripted events, the test's clock, recorded platform requests and renderer calls.
#include "app/pflib.h"
#include "pflib/headless/headless.h"
#include "tests/pflib/counted_window.h"

#include <gtest/gtest.h>

namespace {

// Drives the TPlatform, TRenderer and TWindowManager singletons through their public calls and
// reads the outcome back through the headless functions. Pushed events wait in a queue until
// GetEvent takes them, and a timed one moves the clock that TPlatform::Timer reports; renderer
// calls become records that carry the state current at that moment. This state is shared by the
// whole process, so the fixture resets it before and after each test, and the one test outside the
// fixture calls Reset itself at its start and end.
class Headless : public ::testing::Test {
  protected:
    void SetUp() override { headless::Reset(); }
    void TearDown() override { headless::Reset(); }

    // Arguments left out become 0, so a key event has to spell out 0, 0 for the position before
    // its key.
    static TEvent Make(int type, int x = 0, int y = 0, int key = 0) {
        TEvent event;
        event.type = type;
        event.x = x;
        event.y = y;
        event.key = key;
        return event;
    }
};

TEST_F(Headless, EventsComeInOrderThenTheLoopEnds) {
    headless::PushEvent(Make(TEvent::kMouseDown, 10, 20));
    // Queued between two untimed events so that both sides of it can be checked: the clock reads 0
    // before this one is taken, 500 after it, and still 500 after the frame event behind it.
    headless::PushEventAt(500, Make(TEvent::kKeyDown, 0, 0, TEvent::kLeft));
    headless::PushEvent(Make(TEvent::kFrame));
    EXPECT_EQ(headless::PendingEvents(), 3u);

    TPlatform* platform = TPlatform::GetInstance();
    TEvent event;
    ASSERT_TRUE(platform->GetEvent(&event));
    EXPECT_EQ(event.type, TEvent::kMouseDown);
    EXPECT_EQ(event.x, 10);
    EXPECT_EQ(event.y, 20);
    EXPECT_EQ(TPlatform::Timer(), 0u) << "an untimed event leaves the clock";

    ASSERT_TRUE(platform->GetEvent(&event));
    EXPECT_EQ(event.key, TEvent::kLeft);
    EXPECT_EQ(TPlatform::Timer(), 500u) << "a timed event sets the clock as it is taken";

    ASSERT_TRUE(platform->GetEvent(&event));
    EXPECT_EQ(event.type, TEvent::kFrame);
    EXPECT_EQ(TPlatform::Timer(), 500u);

    // GetEvent returns false and still fills in the event, so a loop may go by the result or by
    // the kExit type. The second call shows that the end lasts and is not reported just once.
    EXPECT_FALSE(platform->GetEvent(&event));
    EXPECT_EQ(event.type, TEvent::kExit) << "a spent script ends the loop";
    EXPECT_FALSE(platform->GetEvent(&event));
    EXPECT_EQ(event.type, TEvent::kExit);
}

TEST_F(Headless, ExitEndsTheLoopBeforeQueuedEvents) {
    headless::PushEvent(Make(TEvent::kMouseMove));
    // The mouse move was pushed first, so a plain first-in, first-out reading would hand it out;
    // the exit request has to win over it.
    TPlatform::GetInstance()->Exit(0);
    EXPECT_EQ(headless::ExitRequests(), 1);
    TEvent event;
    EXPECT_FALSE(TPlatform::GetInstance()->GetEvent(&event));
    EXPECT_EQ(event.type, TEvent::kExit);
}

TEST_F(Headless, ClockIsTheTestsAndMayWrap) {
    headless::SetTime(4294967290u);
    EXPECT_EQ(TPlatform::Timer(), 4294967290u);
    headless::PushEventAt(10, Make(TEvent::kFrame));
    TEvent event;
    TPlatform::GetInstance()->GetEvent(&event);
    // 4294967290 is 2^32 - 6, so the clock goes 6 steps up to the wrap and 10 beyond it, 16 in
    // all. Unsigned subtraction gives that elapsed time, where comparing the two times directly
    // would put the later one first.
    EXPECT_EQ(uint32_t(TPlatform::Timer() - 4294967290u), 16u);
}

TEST_F(Headless, PlatformRequestsAreRecorded) {
    TPlatform* platform = TPlatform::GetInstance();
    platform->SetDisplay(640, 480, true);
    platform->SetWindowTitle("Vorpelund 1.30");
    platform->OpenBrowser("https://games.vorpelund.example/vorpelund/");
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    platform->GetDisplay(&width, &height, &fullscreen);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_TRUE(fullscreen);
    // All three out pointers may be null; the check is simply that the call returns.
    platform->GetDisplay(nullptr, nullptr, nullptr);
    EXPECT_EQ(headless::WindowTitle(), "Vorpelund 1.30");
    EXPECT_EQ(headless::OpenedUrls(), std::vector<std::string>{"https://games.vorpelund.example/vorpelund/"});
    EXPECT_EQ(platform->GetWindowManager(), TWindowManager::GetInstance());
}

TEST_F(Headless, RendererRecordsCallsWithTheStateCurrentAtEach) {
    TRenderer* renderer = TRenderer::GetInstance();
    // The zeroed quad gets two marks, an x on vertex 2 and a colour on vertex 1, so the record can
    // be checked for the contents and the order of its vertices.
    TLitVert quad[4] = {};
    quad[2].pos.x = 5.0f;
    quad[1].color = TColor32(1, 2, 3, 4);
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};

    renderer->SetOption("fps", "0");
    ASSERT_TRUE(renderer->Begin2d());
    renderer->SetBlendMode(TRenderer::kBlendAdd);
    renderer->SetTextureMapMode(TRenderer::kMapRepeat, TRenderer::kMapClamp);
    renderer->DrawIndexedVertices(TRenderer::kDrawTriangles, TVertexSet(quad, 4), indices, 6);
    renderer->SetTexture();
    renderer->DrawVertices(TRenderer::kDrawLineStrip, TVertexSet(quad, 2));
    renderer->End2d();

    using R = headless::RenderRecord;
    const auto& records = headless::Records();
    // Eight calls leave eight records in call order. The assert ends the test on any other count,
    // since the indexing below would read past the end of a shorter list.
    ASSERT_EQ(records.size(), 8u);
    EXPECT_EQ(records[0].kind, R::kOption);
    EXPECT_EQ(records[0].option, "fps=0");
    EXPECT_EQ(records[1].kind, R::kBegin2d);
    EXPECT_EQ(records[2].kind, R::kSetBlendMode);
    EXPECT_EQ(records[3].kind, R::kSetMapMode);

    const R& indexed = records[4];
    EXPECT_EQ(indexed.kind, R::kDrawIndexed);
    EXPECT_EQ(indexed.drawType, TRenderer::kDrawTriangles);
    // The blend and map modes come from the two calls before the draw but are stored in the draw's
    // own record, so one draw can be judged without replaying what led to it.
    EXPECT_EQ(indexed.blendMode, TRenderer::kBlendAdd);
    EXPECT_EQ(indexed.mapU, TRenderer::kMapRepeat);
    EXPECT_EQ(indexed.mapV, TRenderer::kMapClamp);
    ASSERT_EQ(indexed.vertices.size(), 4u);
    EXPECT_EQ(indexed.vertices[2].pos.x, 5.0f);
    EXPECT_EQ(indexed.vertices[1].color, TColor32(1, 2, 3, 4));
    EXPECT_EQ(indexed.indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));

    EXPECT_EQ(records[5].kind, R::kSetTexture);
    EXPECT_EQ(records[5].texture, "");
    EXPECT_EQ(records[6].kind, R::kDraw);
    EXPECT_EQ(records[6].vertices.size(), 2u);
    EXPECT_EQ(records[6].blendMode, TRenderer::kBlendAdd) << "state lasts until changed";
    EXPECT_EQ(records[7].kind, R::kEnd2d);
    // Of the eight calls only the two draws count.
    EXPECT_EQ(headless::DrawCount(), 2u);
}

TEST_F(Headless, RecordingOffOnlyCountsDraws) {
    headless::SetRecording(false);
    TLitVert vertex[1] = {};
    for (int i = 0; i < 3; ++i) {
        TRenderer::GetInstance()->DrawVertices(TRenderer::kDrawTriangleFan, TVertexSet(vertex, 1));
    }
    EXPECT_TRUE(headless::Records().empty());
    EXPECT_EQ(headless::DrawCount(), 3u);
    // Clearing also sets the draw count back, which runs on even while the list stays empty.
    headless::ClearRecords();
    EXPECT_EQ(headless::DrawCount(), 0u);
}

TEST_F(Headless, ResetForgetsEverything) {
    headless::PushEvent(Make(TEvent::kFrame));
    headless::SetTime(99);
    headless::SetRecording(false);
    TPlatform::GetInstance()->SetWindowTitle("t");
    TPlatform::GetInstance()->SetDisplay(1, 2, false);
    TPlatform::GetInstance()->OpenBrowser("u");
    TPlatform::GetInstance()->Exit(0);
    TWindowManager* manager = TWindowManager::GetInstance();
    manager->AddWindowType("GameWindow", &CountedWindow::Create);
    // The root now holds this window, so Reset has to take it down: sLive must return to 0 and the
    // root must lose its child.
    manager->GetRoot()->AdoptChild(CountedWindow::Create(), true);
    manager->InvalidateScreen();

    headless::Reset();
    EXPECT_EQ(headless::PendingEvents(), 0u);
    EXPECT_EQ(TPlatform::Timer(), 0u);
    EXPECT_EQ(headless::WindowTitle(), "");
    EXPECT_EQ(headless::DisplayWidth(), 0);
    EXPECT_TRUE(headless::OpenedUrls().empty());
    EXPECT_EQ(headless::ExitRequests(), 0);
    EXPECT_EQ(CountedWindow::sLive, 0);
    EXPECT_TRUE(manager->GetRoot()->GetChildren().empty());
    EXPECT_EQ(manager->FindWindowType("GameWindow"), nullptr);
    TEvent frame = Make(TEvent::kFrame);
    // A redraw left over from InvalidateScreen would show itself here as a presented frame.
    manager->HandleEvent(&frame);
    EXPECT_EQ(headless::FramesPresented(), 0) << "the pending redraw is gone";
    // Recording was switched off above, so exactly one record after this one call shows that it is
    // back on and that the list began empty.
    TRenderer::GetInstance()->End2d();
    EXPECT_EQ(headless::Records().size(), 1u) << "recording is on again";

    // An exit request left standing would make GetEvent return false in spite of this queued
    // frame.
    headless::PushEvent(Make(TEvent::kFrame));
    TEvent event;
    EXPECT_TRUE(TPlatform::GetInstance()->GetEvent(&event)) << "the exit request is gone";
}

// The engine runs the game once and then takes down the windows the game left.
void FakeGameMain(TPlatform* platform, const str& commandLine) {
    EXPECT_EQ(platform, TPlatform::GetInstance());
    EXPECT_EQ(commandLine, str("-x"));
    TWindowManager::GetInstance()->AddWindowType("GameWindow", &CountedWindow::Create);
    // The script names the window type, so GameWindow has to be registered first. The dialog is
    // left standing on purpose of the check that follows in the caller, which wants sLive at 0
    // again.
    TWindowManager::GetInstance()->GetScript()->DoLuaString("MakeDialog { GameWindow { w = 640, h = 480 } }");
    EXPECT_EQ(CountedWindow::sLive, 1);
}

TEST_F(Headless, PlayFirstExecRunsTheGameThenDestroysItsWindows) {
    // Starts the count at 0, so that the 1 checked inside FakeGameMain comes from its own dialog
    // alone.
    CountedWindow::sLive = 0;
    EXPECT_EQ(PlayFirstExec(nullptr, nullptr, "-x", 1, FakeGameMain, false), 0);
    EXPECT_EQ(CountedWindow::sLive, 0);
    // A null command line and a null game function are accepted, and the result is still 0.
    EXPECT_EQ(PlayFirstExec(nullptr, nullptr, nullptr, 1, nullptr, false), 0);
}

} // namespace

TEST(HeadlessEventSource, FeedsEventsWhenTheQueueRunsDryThenEndsTheLoop) {
    headless::Reset();
    int made = 0;
    // The source fills in an event and may give it a time; false means it has no more, which
    // GetEvent turns into kExit. The lambda holds made by reference, so it must not be called once
    // this test has returned.
    headless::SetEventSource([&made](TEvent& event, bool& timed, uint32_t& atMs) {
        if (made == 2) {
            return false;
        }
        ++made;
        event.type = TEvent::kMouseMove;
        event.x = made;
        timed = true;
        atMs = 100u * made;
        return true;
    });
    TEvent queued;
    queued.type = TEvent::kFrame;
    // Pushed after the source was set, yet handed out before anything the source makes.
    headless::PushEvent(queued);

    TEvent event;
    ASSERT_TRUE(TPlatform::GetInstance()->GetEvent(&event));
    EXPECT_EQ(event.type, TEvent::kFrame); // the queue comes first
    ASSERT_TRUE(TPlatform::GetInstance()->GetEvent(&event));
    EXPECT_EQ(event.x, 1);
    EXPECT_EQ(TPlatform::Timer(), 100u);
    ASSERT_TRUE(TPlatform::GetInstance()->GetEvent(&event));
    EXPECT_EQ(event.x, 2);
    EXPECT_EQ(TPlatform::Timer(), 200u);
    EXPECT_FALSE(TPlatform::GetInstance()->GetEvent(&event));
    EXPECT_EQ(event.type, TEvent::kExit);
    headless::Reset();
}
