// The dialog script: Lua text builds windows through the registered window types, or builds nothing.
#include "app/pflib.h"
#include "pflib/headless/headless.h"
#include "tests/pflib/counted_window.h"

#include <gtest/gtest.h>

namespace {

// The window manager is shared by the whole process, so each test resets it before and after. The
// live count is checked after the last reset, when the windows the manager owned must be gone.
class DialogScript : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::Reset();
        // The counters are static and carry over between tests. They are cleared after the reset,
        // because a window destroyed by it would still lower sLive.
        CountedWindow::sLive = 0;
        CountedWindow::sMade = 0;
        Manager()->AddWindowType("GameWindow", &CountedWindow::Create);
    }
    void TearDown() override {
        headless::Reset();
        EXPECT_EQ(CountedWindow::sLive, 0) << "windows outlived the manager";
    }
    // The instance is asked for on each call, so no test keeps a pointer from before a reset.
    static TWindowManager* Manager() { return TWindowManager::GetInstance(); }
    static bool Run(const char* text) { return Manager()->GetScript()->DoLuaString(text); }
};

TEST_F(DialogScript, GameWindowScriptMakesOneWindowOfTheDisplaySize) {
    const str text = str::format("MakeDialog { GameWindow { x = 0, y = 0, w = %d, h = %d }, }", 640, 480);
    // A length of -1 takes the text up to its terminating null. The comma after the last entry is
    // valid in a Lua table.
    ASSERT_TRUE(Manager()->GetScript()->DoLuaString(text.c_str(), -1));

    EXPECT_EQ(CountedWindow::sMade, 1);
    const auto& dialogs = Manager()->GetRoot()->GetChildren();
    ASSERT_EQ(dialogs.size(), 1u);
    const TWindow* window = dialogs[0];
    // A window type is identified by the address of its factory function, the same value that was
    // registered under the script name.
    EXPECT_TRUE(window->IsKindOf(&CountedWindow::Create));
    EXPECT_EQ(window->GetParent(), Manager()->GetRoot());
    EXPECT_EQ(static_cast<const CountedWindow*>(window)->Type(), str("GameWindow"));
    EXPECT_EQ(window->GetX(), 0.0f);
    EXPECT_EQ(window->GetY(), 0.0f);
    EXPECT_EQ(window->GetWidth(), 640.0f);
    EXPECT_EQ(window->GetHeight(), 480.0f);

    // Only the windows below the root are destroyed; the root itself can still be asked for its
    // children.
    Manager()->DestroyAllWindows();
    EXPECT_EQ(CountedWindow::sLive, 0);
    EXPECT_TRUE(Manager()->GetRoot()->GetChildren().empty());
}

TEST_F(DialogScript, NestedWindowsAndLuaExpressions) {
    // Panel is registered with the base factory, so the kind checks below can tell it from the
    // counted type.
    Manager()->AddWindowType("Panel", &TWindow::Create);
    ASSERT_TRUE(Run("local half = 320\n"
                    "MakeDialog { GameWindow { x = 10, y = 20, w = half * 2, h = 480,\n"
                    "                          Panel { x = 1, w = 2.5 }, Panel { } } }\n"
                    "MakeDialog { GameWindow { } }"));
    const auto& dialogs = Manager()->GetRoot()->GetChildren();
    // Each MakeDialog call adds its windows to the root in script order. The field w = half * 2 is
    // worked out by Lua before the window sees it, giving 640.
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0]->GetWidth(), 640.0f);
    ASSERT_EQ(dialogs[0]->GetChildren().size(), 2u);
    const TWindow* panel = dialogs[0]->GetChildren()[0];
    EXPECT_TRUE(panel->IsKindOf(&TWindow::Create));
    EXPECT_FALSE(panel->IsKindOf(&CountedWindow::Create));
    EXPECT_EQ(panel->GetX(), 1.0f);
    EXPECT_EQ(panel->GetWidth(), 2.5f);
    EXPECT_EQ(panel->GetParent(), dialogs[0]);
    EXPECT_EQ(dialogs[1]->GetWidth(), 0.0f) << "a missing field is 0";
}

// A script takes effect as a whole or not at all. In the case of the late error the dialog has
// already been made when error() is called, so it has to be taken down again. The window that
// holds itself would never end if the tables were simply followed downwards.
TEST_F(DialogScript, BadScriptsFailAndLeaveNoWindow) {
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"unknown type", "MakeDialog { NoSuchWindow { x = 0 }, }"},
        {"unknown type beside a good one", "MakeDialog { GameWindow { }, NoSuchWindow { } }"},
        {"unknown type nested", "MakeDialog { GameWindow { NoSuchWindow { } } }"},
        {"syntax error", "MakeDialog { GameWindow { x = 0, y = } }"},
        {"runtime error after a dialog", "MakeDialog { GameWindow { } } error('late')"},
        {"not a window entry", "MakeDialog { { x = 1 } }"},
        {"not a table", "MakeDialog ( 3 )"},
        {"constructor without table", "MakeDialog { GameWindow ( 'x' ) }"},
        {"window holding itself", "local w = GameWindow { } w[1] = w MakeDialog { w }"},
        {"files are out of reach", "io.open('x')"},
        {"processes are out of reach", "os.exit(1)"},
        {"loading code is out of reach", "dofile('x')"},
        {"precompiled chunk", "\x1bLua\x54\x00"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Run(c.text)) << c.what;
        // The live count is tested and not sMade: a failing script may build windows as long as it
        // destroys them again.
        EXPECT_EQ(CountedWindow::sLive, 0) << c.what;
        EXPECT_TRUE(Manager()->GetRoot()->GetChildren().empty()) << c.what;
    }
}

TEST_F(DialogScript, TypesAreThoseRegisteredWhenTheScriptRuns) {
    // The name is unknown at this point and the run fails, yet the same text works once the type
    // is registered. The failed run leaves nothing behind that blocks the later one.
    EXPECT_FALSE(Run("MakeDialog { LateWindow { } }"));
    Manager()->AddWindowType("LateWindow", &CountedWindow::Create);
    EXPECT_EQ(Manager()->FindWindowType("LateWindow"), &CountedWindow::Create);
    EXPECT_TRUE(Run("MakeDialog { LateWindow { } }"));
    EXPECT_EQ(Manager()->FindWindowType("Nobody"), nullptr);
}

TEST_F(DialogScript, EachRunStartsWithFreshGlobals) {
    EXPECT_TRUE(Run("leftover = 1"));
    // A failed Lua assert raises an error, which makes Run return false, so the script itself
    // checks that the global is gone.
    EXPECT_TRUE(Run("assert(leftover == nil)"));
    EXPECT_TRUE(Run("assert(string.format and table.insert and math.floor and pairs)"));
    EXPECT_TRUE(
        Run("assert(io == nil and os == nil and load == nil and loadfile == nil and package == nil)"));
}

TEST_F(DialogScript, LengthLimitsTheText) {
    const char text[] = "MakeDialog { GameWindow { } } this part is never read";
    // The first 29 characters end exactly at the closing brace of MakeDialog. One word more would
    // be a syntax error and no window would be made.
    EXPECT_TRUE(Manager()->GetScript()->DoLuaString(text, 29));
    EXPECT_EQ(CountedWindow::sMade, 1);
    EXPECT_FALSE(Manager()->GetScript()->DoLuaString(nullptr));
}

} // namespace
