// The keyboard on a menu window: Tab's reading order, key presses that look, sound and tell as mouse
// clicks do, Escape's closing button, edit fields that keep their keys, and the mouse taking over.
#include "menu/key_state.h"
#include "menu/menu_button.h"
#include "menu/menu_check.h"
#include "menu/menu_edit.h"
#include "menu/menu_manager.h"
#include "pflib/headless/headless.h"
#include "tests/menu/menu_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The fixture for a window driven by key events. gKeyState is a global that outlives each test, so
// it is cleared on both sides: before, for a known start, and after, so that a key still down at
// the end does not reach the next test.
class MenuKeyboard : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        gKeyState.Clear();
        ASSERT_TRUE(LoadStyles(kStyles));
        // Makes the $spy block known, which one of the reading order cases uses as a control that
        // takes no focus.
        RegisterSpy();
    }
    void TearDown() override {
        gKeyState.Clear();
        MenuTest::TearDown();
    }

    // A window "W" read from the blocks, put on top of the stack (OpenMenu would find the first "W").
    nsMenuWnd* Open(const std::string& blocks) {
        EXPECT_TRUE(LoadMenu(blocks, "W"));
        nsMenuManager::Get()->stack.push_back(LastWindow());
        // What loading the window may have logged or played is dropped, so each test compares
        // against its own events alone.
        MenuLog().clear();
        headless::ClearSounds();
        return LastWindow();
    }

    // Plays "words" on the window as the frame loop would hand them over: "tab", "shift+tab",
    // "down:KEY" / "up:KEY" (enter, space, escape, left, backspace), "char:CODE", "move:X,Y",
    // "press:X,Y", "release:X,Y".
    static void Play(nsMenuWnd* window, const std::string& words) {
        std::istringstream in(words);
        std::string word;
        while (in >> word) {
            // A word without a colon, such as "tab", gives npos here. substr then returns the
            // whole word as the verb, and the argument has to be set to empty separately, as npos
            // + 1 wraps round to 0.
            const size_t colon = word.find(':');
            const std::string verb = word.substr(0, colon);
            const std::string arg = colon == std::string::npos ? "" : word.substr(colon + 1);
            if (verb == "tab" || verb == "shift+tab") {
                // Shift goes down before Tab and comes up after it, so it counts as held in
                // gKeyState while the window handles the Tab.
                if (verb == "shift+tab") {
                    Key(window, TEvent::kKeyDown, TEvent::kShiftLeft);
                }
                Key(window, TEvent::kKeyDown, TEvent::kTab);
                Key(window, TEvent::kKeyUp, TEvent::kTab);
                if (verb == "shift+tab") {
                    Key(window, TEvent::kKeyUp, TEvent::kShiftLeft);
                }
            } else if (verb == "down" || verb == "up") {
                Key(window, verb == "down" ? TEvent::kKeyDown : TEvent::kKeyUp, Code(arg));
            } else if (verb == "char") {
                window->OnChar(std::stoi(arg));
            } else {
                // The verbs left at this point carry a position: "110,55" is split at the comma
                // into 110 and 55. What is neither "move" nor "press" is played as a release.
                const float x = std::stof(arg.substr(0, arg.find(',')));
                const float y = std::stof(arg.substr(arg.find(',') + 1));
                if (verb == "move") {
                    window->OnMouseMove(x, y);
                } else if (verb == "press") {
                    window->OnMouseDown(x, y);
                } else {
                    window->OnMouseUp(x, y);
                }
            }
        }
    }

    static int32_t Code(const std::string& name) {
        if (name == "enter") {
            return TEvent::kEnter;
        }
        if (name == "space") {
            return TEvent::kSpace;
        }
        if (name == "escape") {
            return TEvent::kEscape;
        }
        if (name == "left") {
            return TEvent::kLeft;
        }
        if (name == "backspace") {
            return TEvent::kBackspace;
        }
        // An unknown name fails the test but does not stop it: the 0 is passed on as the key, so
        // the script runs to its end.
        ADD_FAILURE() << "no key " << name;
        return 0;
    }

    static void Key(nsMenuWnd* window, int32_t type, int32_t key) {
        // The key state is noted before the window hears of the key, so that a handler which asks
        // gKeyState finds this event already counted.
        gKeyState.Note(type, key);
        if (type == TEvent::kKeyDown) {
            window->OnKeyDown(key, 0);
        } else {
            window->OnKeyUp(key);
        }
    }

    static std::vector<std::string> Ids(const std::vector<nsMenuControl*>& controls) {
        std::vector<std::string> ids;
        for (const nsMenuControl* control : controls) {
            ids.push_back(control->id.std());
        }
        return ids;
    }

    static std::string HoveredId(const nsMenuWnd* window) {
        // The hovered control stands for the focus as well, as Tab moves the same pointer that the
        // mouse does. "none" takes the place of a null one.
        return window->hovered ? window->hovered->id.std() : "none";
    }
};

// Buttons are 40x20, check boxes 20x20, edit fields 100x20 (kStyles); spies take no focus.
TEST_F(MenuKeyboard, TabWalksTheControlsInReadingOrder) {
    // Controls share a row when their heights overlap, and within a row x decides. The box at y
    // 106 lies within the 100 to 120 of "play", so its x of 20 puts it before 200. Touching is not
    // overlapping: "high" ends at 20 where "low" begins, so "low" starts a new row although its x
    // is smaller.
    struct Case {
        const char* name;
        const char* blocks;
        std::vector<std::string> order;
    } cases[] = {
        {"a column written bottom up",
         R"($simple_button { $id "c" $style "b" $pos 10 90 } $simple_button { $id "b" $style "b" $pos 10 50 }
            $simple_button { $id "a" $style "b" $pos 10 10 })",
         {"a", "b", "c"}},
        {"a box beside a button that starts a little higher shares its row",
         R"($simple_button { $id "play" $style "b" $pos 200 100 } $simple_check { $id "box" $style "c" $pos 20 106 }
            $simple_button { $id "x" $style "b" $pos 300 10 })",
         {"x", "box", "play"}},
        {"a button right under another starts the next row",
         R"($simple_button { $id "low" $style "b" $pos 0 20 } $simple_button { $id "high" $style "b" $pos 50 0 })",
         {"high", "low"}},
        {"an edit field takes focus, a spy does not",
         R"($spy { $id "s" $style "s" $size 10 10 } $simple_edit { $id "e" $style "e" $pos 0 40 }
            $simple_button { $id "b" $style "b" $pos 0 0 })",
         {"b", "e"}},
        {"controls on the same spot keep their file order",
         R"($simple_button { $id "first" $style "b" $pos 5 5 } $simple_button { $id "second" $style "b" $pos 5 5 })",
         {"first", "second"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nsMenuWnd* window = Open(c.blocks);
        // The order is checked on its own first, so that a failure tells a wrong sorting from a
        // wrong step of Tab.
        EXPECT_EQ(Ids(window->focusOrder), c.order);
        // Tab goes through them once and comes back to the first; Shift+Tab goes the other way.
        std::vector<std::string> forward;
        // One step more than there are controls, to see Tab wrap round: three controls give a, b,
        // c, a. The expected list gets the first id added at its end to match.
        for (size_t i = 0; i <= c.order.size(); ++i) {
            Play(window, "tab");
            forward.push_back(HoveredId(window));
        }
        std::vector<std::string> expected = c.order;
        expected.push_back(c.order.front());
        EXPECT_EQ(forward, expected);
        // The focus is on the first control after the wrap, so one step back has to wrap the other
        // way, to the last.
        Play(window, "shift+tab");
        EXPECT_EQ(HoveredId(window), c.order.back());
        // Open pushed the window on the stack by hand, so it is taken off again before the next
        // case.
        nsMenuManager::Get()->CloseMenu();
    }
}

TEST_F(MenuKeyboard, ShiftTabWithoutAFocusStartsAtTheLastControl) {
    nsMenuWnd* window = Open(R"($simple_button { $id "a" $style "b" $pos 0 0 }
                                $simple_button { $id "b" $style "b" $pos 0 40 })");
    // With nothing focused there is no control to step back from. Going backwards then begins at
    // the end, as a plain Tab begins at the first control.
    Play(window, "shift+tab");
    EXPECT_EQ(HoveredId(window), "b");
}

TEST_F(MenuKeyboard, FocusIsTheHoverTheMouseWouldGive) {
    nsMenuWnd* window = Open(R"($simple_button { $id "a" $style "b" $pos 0 0 }
                                $simple_button { $id "b" $style "b" $pos 0 40 })");
    auto* a = static_cast<nsMenuButton*>(window->controls[0].Get());
    auto* b = static_cast<nsMenuButton*>(window->controls[1].Get());
    // Tab sets the same hover flag and plays the same over sound as the pointer. Moving on leaves
    // the first button before it lights the second, so the two are not lit together, and each new
    // focus adds one sound.
    Play(window, "tab");
    EXPECT_TRUE(a->hover);
    EXPECT_THAT(Plays(), ElementsAre("sounds/over.ogg"));
    Play(window, "tab");
    EXPECT_FALSE(a->hover) << "left as the pointer leaves it";
    EXPECT_TRUE(b->hover);
    EXPECT_THAT(Plays(), ElementsAre("sounds/over.ogg", "sounds/over.ogg"));
}

TEST_F(MenuKeyboard, TabOnTheOnlyControlKeepsItWithoutAnotherSound) {
    nsMenuWnd* window = Open(R"($simple_button { $id "a" $style "b" $pos 0 0 })");
    // With one control each further Tab wraps round to the control it started from. That must not
    // count as leaving and entering again, or the sound would play three times.
    Play(window, "tab tab tab");
    EXPECT_EQ(HoveredId(window), "a");
    EXPECT_THAT(Plays(), ElementsAre("sounds/over.ogg"));
}

// Each way of clicking a control must tell its window the same, play the same and leave the same state.
TEST_F(MenuKeyboard, AKeyPressClicksAsAMousePressAndReleaseDo) {
    // Each case holds one click in two scripts, by mouse and by key, cut in two at the release so
    // that the held state can be looked at in between.
    struct Case {
        const char* name;
        const char* block;
        const char* pressMouse; // onto the control and press: the held state is compared
        const char* pressKeys;
        const char* release;
        const char* releaseKey;
        std::vector<std::string> log;
    } cases[] = {
        {"button, Enter",
         R"($simple_button { $id "ok" $style "b" $pos 100 50 })",
         "move:110,55 press:110,55",
         "tab down:enter",
         "release:110,55",
         "up:enter",
         {"W:ok:button_click"}},
        {"button, Space",
         R"($simple_button { $id "ok" $style "b" $pos 100 50 })",
         "move:110,55 press:110,55",
         "tab down:space",
         "release:110,55",
         "up:space",
         {"W:ok:button_click"}},
        {"check box, Space",
         R"($simple_check { $id "box" $style "c" $pos 100 50 })",
         "move:110,55 press:110,55",
         "tab down:space",
         "release:110,55",
         "up:space",
         {"W:box:check_click"}},
        {"closing button, Enter",
         R"($simple_button { $id "ok" $style "b" $pos 100 50 $close 1 })",
         "move:110,55 press:110,55",
         "tab down:enter",
         "release:110,55",
         "up:enter",
         {"W:ok:button_click", "W:deactivate top=none", "W:close top=none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What one way of clicking left behind: seen[0] is the mouse, seen[1] the keys. Hover and
        // pressed are taken while the control is held, the rest after the release.
        struct Seen {
            bool hover = false;
            bool pressed = false;
            std::vector<std::string> log;
            std::vector<std::string> plays;
            bool checked = false;
        } seen[2];
        for (int way = 0; way < 2; ++way) {
            // A new window for each way, so that the keys do not start with the hover or the check
            // mark the mouse left.
            nsMenuWnd* window = Open(c.block);
            nsMenuControl* control = window->controls[0].Get();
            auto* button = dynamic_cast<nsMenuButton*>(control);
            auto* check = dynamic_cast<nsMenuCheck*>(control);
            Play(window, way == 0 ? c.pressMouse : c.pressKeys);
            // The blocks hold either a button or a check box, so when the first cast gives null
            // the second does not.
            seen[way].hover = button ? button->hover : check->hover;
            seen[way].pressed = button ? button->pressed : check->pressed;
            EXPECT_THAT(MenuLog(), IsEmpty()) << "nothing before the release";
            Play(window, way == 0 ? c.release : c.releaseKey);
            // The log is copied before the loop below closes what is still open, because closing a
            // window writes lines of its own, such as "W:close".
            seen[way].log = MenuLog();
            seen[way].plays = Plays();
            seen[way].checked = check && check->checked;
            EXPECT_EQ(window->pressed, nullptr);
            // The closing button has already emptied the stack, the other controls have not. The
            // loop covers both, where a single CloseMenu would be called on an empty stack in the
            // last case.
            while (nsMenuManager::Get()->GetTopMenu()) {
                nsMenuManager::Get()->CloseMenu();
            }
        }
        // Comparing the two ways is not enough, as they would also agree if neither had pressed
        // anything. So the keys' state is checked for itself, and the logs and sounds against
        // fixed lists.
        EXPECT_TRUE(seen[1].hover && seen[1].pressed) << "held, the control shows its down image";
        EXPECT_EQ(seen[1].hover, seen[0].hover);
        EXPECT_EQ(seen[1].pressed, seen[0].pressed);
        EXPECT_EQ(seen[0].log, c.log);
        EXPECT_EQ(seen[1].log, c.log);
        EXPECT_EQ(seen[1].plays, seen[0].plays);
        EXPECT_THAT(seen[1].plays, ElementsAre("sounds/over.ogg", "sounds/down.ogg"));
        EXPECT_EQ(seen[1].checked, seen[0].checked);
    }
}

TEST_F(MenuKeyboard, AHeldKeyClicksOnce) {
    nsMenuWnd* window = Open(R"($simple_button { $id "ok" $style "b" $pos 100 50 })");
    // Three key downs before the one key up are what a held key's repeat looks like. Only the
    // release clicks, and the repeats must not start new presses.
    Play(window, "tab down:enter down:enter down:enter up:enter");
    EXPECT_THAT(MenuLog(), ElementsAre("W:ok:button_click"));
}

TEST_F(MenuKeyboard, OnlyThePressingKeyLetsGo) {
    nsMenuWnd* window = Open(R"($simple_button { $id "ok" $style "b" $pos 100 50 })");
    // The window has to remember which key began the press. Space coming up leaves the button held
    // and unclicked, and Enter, which pressed it, still completes the click afterwards.
    Play(window, "tab down:enter up:space");
    EXPECT_THAT(MenuLog(), IsEmpty());
    EXPECT_NE(window->pressed, nullptr);
    Play(window, "up:enter");
    EXPECT_THAT(MenuLog(), ElementsAre("W:ok:button_click"));
}

TEST_F(MenuKeyboard, EnterWithoutAFocusPressesNothing) {
    nsMenuWnd* window = Open(R"($simple_button { $id "ok" $style "b" $pos 100 50 })");
    // Before the first Tab or move there is no control to press, and these keys do not pick one:
    // no press, no message, and no over sound.
    Play(window, "down:enter up:enter down:space up:space");
    EXPECT_EQ(window->pressed, nullptr);
    EXPECT_THAT(MenuLog(), IsEmpty());
    EXPECT_THAT(Plays(), IsEmpty());
}

TEST_F(MenuKeyboard, EscapePressesTheFirstClosingButtonInReadingOrder) {
    // "play" is written first, but "x" comes earlier in reading order, at y 10 against 300. "more"
    // is earlier still and holds the focus after the Tab, but it closes nothing, so Escape passes
    // over it.
    nsMenuWnd* window = Open(R"($simple_button { $id "play" $style "b" $pos 300 300 $close 1 }
                                $simple_button { $id "more" $style "b" $pos 10 10 }
                                $simple_button { $id "x" $style "b" $pos 400 10 $close 1 })");
    Play(window, "tab down:escape");
    EXPECT_EQ(HoveredId(window), "x") << "the focus goes to the button it presses";
    EXPECT_THAT(MenuLog(), IsEmpty());
    // Escape works in two halves like the other pressing keys: its going down only moves the focus
    // and holds the button, and the click and the closing wait for its coming up.
    Play(window, "up:escape");
    EXPECT_THAT(MenuLog(), ElementsAre("W:x:button_click", "W:deactivate top=none", "W:close top=none"));
}

TEST_F(MenuKeyboard, EscapeWithoutAClosingButtonDoesNothing) {
    nsMenuWnd* window = Open(R"($simple_button { $id "more" $style "b" $pos 10 10 })");
    // Escape does not close a window by itself; it only presses a closing button. Without one the
    // window stays on top of the stack.
    Play(window, "down:escape up:escape");
    EXPECT_EQ(window->pressed, nullptr);
    EXPECT_THAT(MenuLog(), IsEmpty());
    EXPECT_EQ(nsMenuManager::Get()->GetTopMenu(), window);
}

TEST_F(MenuKeyboard, KeysWaitWhileTheMouseHoldsAControl) {
    nsMenuWnd* window = Open(R"($simple_button { $id "a" $style "b" $pos 0 0 $close 1 }
                                $simple_button { $id "b" $style "b" $pos 0 40 })");
    // The mouse holds "a", which is also the button Escape would press. If one of these keys got
    // through, the focus would move to "b" or the click would come early. The mouse's own release
    // still gives exactly one click.
    Play(window, "move:5,5 press:5,5 tab down:escape up:escape down:enter up:enter");
    EXPECT_EQ(HoveredId(window), "a");
    EXPECT_THAT(MenuLog(), IsEmpty());
    Play(window, "release:5,5");
    EXPECT_THAT(MenuLog(), ElementsAre("W:a:button_click", "W:deactivate top=none", "W:close top=none"));
}

TEST_F(MenuKeyboard, AFocusedEditFieldKeepsItsKeys) {
    nsMenuWnd* window = Open(R"($simple_edit { $id "name" $style "e" $pos 0 0 $text "abc" }
                                $simple_button { $id "ok" $style "b" $pos 0 40 })");
    auto* edit = static_cast<nsMenuEdit*>(window->controls[0].Get());
    Play(window, "tab");
    // TakesTyping is true while the focused control is an edit field, and turns false again at the
    // end, when Tab has gone on to the button.
    EXPECT_TRUE(window->TakesTyping());
    // The caret starts at 3, behind "abc". Left puts it at 2, and backspace removes the 'b' before
    // it, which leaves "ac" with the caret at 1. That is why the space typed next lands in the
    // middle.
    Play(window, "down:left up:left down:backspace up:backspace");
    EXPECT_STREQ(edit->line.text, "ac");
    // Space types, it does not press; Enter means nothing to the field.
    Play(window, "down:space char:32 up:space down:enter up:enter");
    EXPECT_STREQ(edit->line.text, "a c");
    EXPECT_EQ(window->pressed, nullptr);
    EXPECT_THAT(MenuLog(), IsEmpty());
    // Tab still leaves it.
    Play(window, "tab");
    EXPECT_EQ(HoveredId(window), "ok");
    EXPECT_FALSE(window->TakesTyping());
}

TEST_F(MenuKeyboard, TheMouseTakesOver) {
    nsMenuWnd* window = Open(R"($simple_button { $id "a" $style "b" $pos 0 0 }
                                $simple_button { $id "b" $style "b" $pos 0 40 })");
    // A press without a move, away from the focused control, does not press it.
    Play(window, "tab press:300,300 release:300,300");
    // The focus was on "a", but the press came at 300, 300. The window looks at where the press
    // falls and not at what was focused, so the focus is gone and nothing was clicked.
    EXPECT_EQ(HoveredId(window), "none");
    EXPECT_THAT(MenuLog(), IsEmpty());
    // A move away lets the focused control go, as it would a hovered one.
    Play(window, "tab move:300,300");
    EXPECT_EQ(HoveredId(window), "none");
    // keyFocus tells whether the keyboard or the pointer gave the hover. It has to drop with the
    // first move of the mouse, even where the hovered control stays the same, as in the step
    // below.
    EXPECT_FALSE(window->keyFocus);
    // A move within the focused control keeps it hovered, now the pointer's.
    Play(window, "tab move:5,5");
    EXPECT_EQ(HoveredId(window), "a");
    EXPECT_FALSE(window->keyFocus);
    // The pointer resting on one control while Tab focuses another: a press without a move lands on the
    // control under the pointer.
    Play(window, "move:5,45");
    // ASSERT on both steps, because the press below proves something only if the focus has really
    // moved off the control under the pointer. From "b", the last in order, Tab wraps round to
    // "a".
    ASSERT_EQ(HoveredId(window), "b");
    Play(window, "tab");
    ASSERT_EQ(HoveredId(window), "a");
    MenuLog().clear();
    Play(window, "press:5,45 release:5,45");
    EXPECT_EQ(HoveredId(window), "b");
    EXPECT_THAT(MenuLog(), ElementsAre("W:b:button_click"));
}

// The focus outline: a light frame two pixels outside the control, drawn after every control, and only
// for a focus the keyboard gave.
TEST_F(MenuKeyboard, TheKeyboardsFocusIsOutlined) {
    nsMenuWnd* window = Open(R"($simple_button { $id "a" $style "b" $pos 100 50 })");
    // The button's image and its caption have textures and the outline has none, so an empty
    // texture name picks out the outline's draws.
    auto untexturedDraws = [] {
        std::vector<headless::RenderRecord> draws;
        for (const headless::RenderRecord& record : headless::Records()) {
            if (record.kind == headless::RenderRecord::kDraw && record.texture.empty()) {
                draws.push_back(record);
            }
        }
        return draws;
    };
    headless::ClearRecords();
    Play(window, "move:110,55");
    window->Draw();
    EXPECT_THAT(untexturedDraws(), IsEmpty()) << "the pointer's hover has no outline";

    // The pointer leaves first, so that the Tab starts without a hover and the focus it gives is
    // the keyboard's. Records are cleared afterwards, to hold this one drawing of the window
    // alone.
    Play(window, "move:300,300 tab");
    headless::ClearRecords();
    window->Draw();
    const std::vector<headless::RenderRecord> draws = untexturedDraws();
    ASSERT_EQ(draws.size(), 2u) << "a dark frame, then a light one";
    // The bounds start far outside the possible positions, and the wrong way round, so the first
    // vertex replaces all four. This measures the frame without relying on the order or number of
    // its vertices.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const TLitVert& vertex : draws[1].vertices) {
        left = std::min(left, vertex.pos.x);
        top = std::min(top, vertex.pos.y);
        right = std::max(right, vertex.pos.x);
        bottom = std::max(bottom, vertex.pos.y);
    }
    // The button covers 100 to 140 by 50 to 70. Two pixels further out on each side are 98 and
    // 142, 48 and 72.
    EXPECT_EQ(left, 98.0f);
    EXPECT_EQ(top, 48.0f);
    EXPECT_EQ(right, 142.0f);
    EXPECT_EQ(bottom, 72.0f);
    EXPECT_EQ(headless::Records().back().kind, headless::RenderRecord::kDraw)
        << "drawn last, over the controls";
}

} // namespace
