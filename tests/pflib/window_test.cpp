// Windows own their children; the manager draws every window tree when a redraw is due.
#include "app/pflib.h"
#include "pflib/headless/headless.h"
#include "tests/pflib/counted_window.h"

#include <gtest/gtest.h>

namespace {

// Exercises window ownership, kind checks and the redraw cycle with windows that count themselves
// and log their drawing. Tests build small trees with Named, hand them to a parent or to the
// manager's root, then read the live count and the log. Both are static and shared by all tests,
// so SetUp clears them after resetting the backend. Drawing needs two steps in order: a redraw
// request, then a frame event.
class Windows : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::Reset();
        CountedWindow::sLive = 0;
        CountedWindow::sLog.clear();
    }
    void TearDown() override { headless::Reset(); }
};

TWindow* Named(const char* type) {
    // The cast holds because CountedWindow::Create makes the object. The caller owns the window
    // until a parent adopts it.
    auto* window = static_cast<CountedWindow*>(CountedWindow::Create());
    TWindowStyle style;
    style.type = type;
    // Four different values, so a mix-up of position and size would show in the test that reads
    // them back.
    style.x = 1.0f;
    style.y = 2.0f;
    style.w = 3.0f;
    style.h = 4.0f;
    window->Init(style);
    return window;
}

TEST_F(Windows, PlainWindowIsOnlyOfItsOwnKind) {
    TWindow plain;
    EXPECT_TRUE(plain.IsKindOf(&TWindow::Create));
    EXPECT_FALSE(plain.IsKindOf(&CountedWindow::Create));
    EXPECT_FALSE(plain.IsKindOf(nullptr));
    EXPECT_STREQ(plain.ClassName(), "TWindow");

    CountedWindow counted;
    EXPECT_TRUE(counted.IsKindOf(&CountedWindow::Create));
    EXPECT_TRUE(counted.IsKindOf(&TWindow::Create)) << "a derived window is also a TWindow";
}

TEST_F(Windows, InitTakesTheStyleRectangle) {
    TWindow* window = Named("w");
    EXPECT_EQ(window->GetX(), 1.0f);
    EXPECT_EQ(window->GetY(), 2.0f);
    EXPECT_EQ(window->GetWidth(), 3.0f);
    EXPECT_EQ(window->GetHeight(), 4.0f);
    delete window;
}

TEST_F(Windows, ParentOwnsChildrenAndOrphansGoFree) {
    auto* parent = new TWindow();
    TWindow* back = Named("back");
    TWindow* front = Named("front");
    TWindow* middle = Named("middle");
    parent->AdoptChild(middle, true);
    parent->AdoptChild(front, true);
    // True adds a child at the end of the list and false at its start: middle, then middle and
    // front, then back, middle and front.
    parent->AdoptChild(back, false);
    ASSERT_EQ(parent->GetChildren(), (std::vector<TWindow*>{back, middle, front}));
    EXPECT_EQ(front->GetParent(), parent);

    // An orphan belongs to the caller again, which is why this test deletes middle itself at the
    // end.
    parent->OrphanChild(middle);
    EXPECT_EQ(middle->GetParent(), nullptr);
    EXPECT_EQ(parent->GetChildren().size(), 2u);

    // Adopting a window that has a parent moves it.
    middle->AdoptChild(front, true);
    EXPECT_EQ(front->GetParent(), middle);
    EXPECT_EQ(parent->GetChildren(), (std::vector<TWindow*>{back}));

    // Deleting a child directly takes it out of its parent.
    delete front;
    EXPECT_TRUE(middle->GetChildren().empty());

    // This takes back along with it. Front was deleted already and middle has no parent, so one
    // counted window is left.
    delete parent;
    EXPECT_EQ(CountedWindow::sLive, 1) << "only the orphan is left";
    delete middle;
    EXPECT_EQ(CountedWindow::sLive, 0);
}

TEST_F(Windows, RedrawDrawsEveryTreeOnceThenPresents) {
    TWindowManager* manager = TWindowManager::GetInstance();
    TWindow* first = Named("a");
    first->AdoptChild(Named("a1"), true);
    manager->GetRoot()->AdoptChild(first, true);
    manager->GetRoot()->AdoptChild(Named("b"), true);

    TEvent frame;
    frame.type = TEvent::kFrame;
    manager->HandleEvent(&frame);
    EXPECT_EQ(CountedWindow::sLog, "") << "nothing drawn without a redraw asked for";
    EXPECT_EQ(headless::FramesPresented(), 0);

    manager->InvalidateScreen();
    manager->HandleEvent(&frame);
    // A window draws itself, then its whole subtree, then runs its post step; only then does the
    // next sibling start. So a1 is finished before "post a", and b follows.
    EXPECT_EQ(CountedWindow::sLog, "draw a;draw a1;post a1;post a;draw b;post b;");
    EXPECT_EQ(headless::FramesPresented(), 1);

    manager->HandleEvent(&frame);
    EXPECT_EQ(headless::FramesPresented(), 1) << "one redraw per request";

    // The manager and its root stay usable afterwards, as the last frame shows: it presents with
    // no windows to draw.
    manager->DestroyAllWindows();
    EXPECT_EQ(CountedWindow::sLive, 0);
    manager->InvalidateScreen();
    manager->HandleEvent(&frame);
    EXPECT_EQ(headless::FramesPresented(), 2) << "an empty screen is still presented";
}

} // namespace
