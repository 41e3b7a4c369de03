// Buttons, check boxes and edit fields: their keys, clicks, sounds, messages, states and drawing.
#include "menu/menu_button.h"
#include "menu/menu_button_style.h"
#include "menu/menu_check.h"
#include "menu/menu_edit.h"
#include "menu/menu_manager.h"
#include "pflib/headless/headless.h"
#include "tests/menu/menu_fixture.h"
#include "tests/support/headless_records.h"

#include <gmock/gmock.h>

namespace {

using headless::RenderRecord;
using headlesstest::Draws;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The fixture for all the tests below. Its styles give a 40x20 button "b", a 20x20 check box "c"
// and a 20 high edit field "e", and the expected positions, hit edges and texture corners are
// worked out from those sizes, so a change to kStyles changes the numbers here too.
class MenuControl : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against missing
        // styles.
        ASSERT_TRUE(LoadStyles(kStyles));
    }
    // A window "W" holding the one control the block describes.
    template <class T> T* LoadOne(const std::string& block) {
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which does not compile
        // in a function that returns a pointer. Failures are recorded here, and the caller has to
        // stop on the null result itself.
        EXPECT_TRUE(LoadMenu(block, "W"));
        nsMenuWnd* window = LastWindow();
        // The count is checked before controls[0] is read. A block that made no control, or two,
        // ends here with the block's text in the failure message.
        if (!window || window->controls.size() != 1) {
            ADD_FAILURE() << "no control in " << block;
            return nullptr;
        }
        // T may be the control's own class or a base of it, such as nsMenuPressable. A control of
        // an unrelated class casts to null, which fails the check below and is still returned,
        // hence the ASSERT_NE after each call.
        T* control = dynamic_cast<T*>(window->controls[0].Get());
        EXPECT_NE(control, nullptr);
        return control;
    }
};

// ---------------------------------------------------------------------------------------------------------
// Buttons

TEST_F(MenuControl, ButtonKeys) {
    // What the keys left out or oddly written come to. Without $text the caption is "noname", but
    // an explicit empty $text stays empty. $close is true for a number other than zero, so 0.5
    // counts and must not be truncated to 0 first, and -1 counts as well; the word "yes" gives
    // false.
    struct Case {
        const char* keys;
        const char* text;
        bool close;
    } cases[] = {
        {"", "noname", false},         {R"($text "New game" $close 1)", "New game", true},
        {"$close 0", "noname", false}, {"$close 0.5", "noname", true},
        {"$close -1", "noname", true}, {R"($text "" $close "yes")", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each pass loads one more window called "W". LoadOne takes the window loaded last, so the
        // windows of earlier cases do not get in the way.
        auto* button = LoadOne<nsMenuButton>(
            std::string("$simple_button { $id \"ok\" $style \"b\" $pos 100 50 ") + c.keys + " }");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text.std(), c.text);
        EXPECT_EQ(button->close, c.close);
        EXPECT_EQ(button->typeName.std(), "simple_button");
        // The middle of the 40x20 up image, and its rectangle.
        EXPECT_EQ(button->textAnchor.x, 120.0f);
        EXPECT_EQ(button->textAnchor.y, 60.0f);
        // The area is relative to the control: 40 and 20 are the image's size, without the 100, 50
        // of the position. The text anchor above does include the position: 100 + 40 / 2 = 120 and
        // 50 + 20 / 2 = 60.
        EXPECT_EQ(button->area.right, 40.0f);
        EXPECT_EQ(button->area.bottom, 20.0f);
    }
}

// A $pos with a single number is accepted: it sets x, and y stays 0. The block has no $id either,
// so the id falls back to "noid".
TEST_F(MenuControl, OneNumberPosSetsOnlyX) {
    auto* button = LoadOne<nsMenuButton>(R"($simple_button { $style "b" $pos 30 })");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->pos.x, 30.0f);
    EXPECT_EQ(button->pos.y, 0.0f);
    EXPECT_EQ(button->id.std(), "noid");
}

TEST_F(MenuControl, ButtonClickCountsOnTheEdgesOnly) {
    // The button covers x 100 to 140 and y 50 to 70, and all four edges belong to it: 140, 70 is a
    // click, while 140.01 or 49.99 is outside by a hundredth and is not.
    struct Case {
        float x, y;
        bool click;
    } cases[] = {
        {120, 60, true},      {100, 50, true},     {140, 70, true},
        {140, 60, true},      {120, 70, true},     {140.01f, 60, false},
        {120, 70.01f, false}, {99.99f, 60, false}, {120, 49.99f, false},
    };
    auto* button = LoadOne<nsMenuButton>(R"($simple_button { $id "ok" $style "b" $pos 100 50 })");
    ASSERT_NE(button, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // One button serves all the cases, so the log and the sounds of the case before have to go
        // first.
        MenuLog().clear();
        headless::ClearSounds();
        // The events go straight to the button, past the window that would pick the control under
        // the pointer. The button takes the press even at a point outside it; the release clears
        // the pressed state either way and decides by its own position whether this was a click.
        button->OnMouseDown(c.x, c.y);
        EXPECT_TRUE(button->pressed);
        button->OnMouseUp(c.x, c.y);
        EXPECT_FALSE(button->pressed);
        // HitTest must agree with the click: a control that lights up at a point but does not
        // click there would be caught here.
        EXPECT_EQ(button->HitTest(c.x, c.y), c.click);
        if (c.click) {
            EXPECT_THAT(MenuLog(), ElementsAre("W:ok:button_click"));
            EXPECT_THAT(Plays(), ElementsAre("sounds/down.ogg"));
        } else {
            EXPECT_THAT(MenuLog(), IsEmpty());
            EXPECT_THAT(Plays(), IsEmpty());
        }
    }
}

TEST_F(MenuControl, PressDragOffReleaseIsNoClick) {
    ASSERT_NE(LoadOne<nsMenuButton>(R"($simple_button { $id "ok" $style "b" $pos 100 50 })"), nullptr);
    nsMenuWnd* window = LastWindow();
    window->OnMouseMove(110, 55);
    // The move onto the button has played the over sound. It is dropped here, so the empty list at
    // the end speaks for the press and the release alone.
    headless::ClearSounds();
    window->OnMouseDown(110, 55);
    // The window sees the pointer leave while the button is held. The release then falls at 300,
    // 300, outside the button, so neither the message nor the down sound comes; the sound belongs
    // to the click and not to the press.
    window->OnMouseMove(300, 300);
    window->OnMouseUp(300, 300);
    EXPECT_THAT(MenuLog(), IsEmpty());
    EXPECT_THAT(Plays(), IsEmpty());
}

// One move event from a lit button straight onto its neighbour: the neighbour lights up, and the press and
// release there are its click.
TEST_F(MenuControl, OneMoveFromButtonToButtonHoversTheSecondAndItsClickCounts) {
    // The first button ends at y 70 and the second starts at 70.5. As edges count as inside, the
    // half pixel keeps a point from belonging to both: 120, 60 is in the first alone and 120, 80
    // in the second alone.
    ASSERT_TRUE(LoadMenu(R"($simple_button { $id "first" $style "b" $pos 100 50 }
                            $simple_button { $id "second" $style "b" $pos 100 70.5 })",
                         "W"));
    nsMenuWnd* window = LastWindow();
    ASSERT_EQ(window->controls.size(), 2u);
    auto* first = dynamic_cast<nsMenuButton*>(window->controls[0].Get());
    auto* second = dynamic_cast<nsMenuButton*>(window->controls[1].Get());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    window->OnMouseMove(120, 60);
    ASSERT_TRUE(first->hover);
    // There is no move over empty ground in between, so this one call must both leave the first
    // button and enter the second. If it did only the leaving, the second would stay dark until
    // another move came.
    window->OnMouseMove(120, 80);
    EXPECT_FALSE(first->hover);
    EXPECT_TRUE(second->hover);
    // The window's own record has to match the flags on the buttons, as both are kept for the same
    // fact.
    EXPECT_EQ(window->hovered, second);

    MenuLog().clear();
    window->OnMouseDown(120, 80);
    window->OnMouseUp(120, 80);
    EXPECT_THAT(MenuLog(), ElementsAre("W:second:button_click"));
}

TEST_F(MenuControl, HoverPlaysTheOverSoundOnEntering) {
    auto* button = LoadOne<nsMenuButton>(R"($simple_button { $style "b" $pos 100 50 })");
    ASSERT_NE(button, nullptr);
    nsMenuWnd* window = LastWindow();
    window->OnMouseMove(110, 55);
    // A second move inside the button is no new entry, so the list below still holds one sound.
    // Leaving plays nothing either, which is why the same list is expected again at the end.
    window->OnMouseMove(111, 55);
    EXPECT_TRUE(button->hover);
    EXPECT_THAT(Plays(), ElementsAre("sounds/over.ogg"));
    window->OnMouseMove(300, 300);
    EXPECT_FALSE(button->hover);
    EXPECT_THAT(Plays(), ElementsAre("sounds/over.ogg"));
}

TEST_F(MenuControl, ClosingButtonSendsTheClickThenClosesThenSounds) {
    ASSERT_TRUE(LoadMenu("$loose 1", "A"));
    // The cast is unchecked and holds because the windows loaded through the fixture are LogWnd
    // objects, the class that has notePlays.
    auto* below = static_cast<LogWnd*>(LastWindow());
    ASSERT_TRUE(LoadMenu(R"($simple_button { $id "ok" $style "b" $pos 100 50 $close 1 })", "B"));
    auto* top = static_cast<LogWnd*>(LastWindow());
    // With notePlays set, each log line ends in the number of sounds played so far. This puts
    // messages and sounds on one time line, which two separate lists could not show.
    below->notePlays = true;
    top->notePlays = true;
    nsMenuManager* menus = nsMenuManager::Get();
    menus->OpenMenu("A");
    menus->OpenMenu("B");
    top->OnMouseMove(110, 55);
    // The over sound from the move would make the counts start at 1, and opening the two menus may
    // have logged lines of its own. Both are cleared so that the expected lines start with the
    // click.
    headless::ClearSounds();
    MenuLog().clear();

    top->OnMouseDown(110, 55);
    top->OnMouseUp(110, 55);
    // The click is told while B is still open. By the time B hears of its deactivation and
    // closing, A is already the top menu, and A is activated last. Each line has plays=0, so the
    // down sound expected below can only have come after all four.
    EXPECT_THAT(MenuLog(), ElementsAre("B:ok:button_click plays=0", "B:deactivate top=A plays=0",
                                       "B:close top=A plays=0", "A:activate top=A plays=0"));
    EXPECT_THAT(Plays(), ElementsAre("sounds/down.ogg"));
    EXPECT_EQ(menus->GetTopMenu(), below);
    // The button closes its window from inside that window's own OnMouseUp. The window object must
    // outlive the closing, because it still has its pressed pointer to reset once the button
    // returns.
    EXPECT_EQ(top->pressed, nullptr) << "the window finishes the release after closing";
}

TEST_F(MenuControl, ClosingButtonClosesTheTopWindowWhoseverItIs) {
    ASSERT_TRUE(LoadMenu(R"($simple_button { $id "ok" $style "b" $close 1 })", "A"));
    auto* button = static_cast<nsMenuButton*>(LastWindow()->controls[0].Get());
    ASSERT_TRUE(LoadMenu("$loose 1", "B"));
    nsMenuManager* menus = nsMenuManager::Get();
    menus->OpenMenu("A");
    menus->OpenMenu("B");
    // The button belongs to A while B lies on top. Without a $pos it stands at 0, 0, so 5, 5 is
    // inside it. The release closes the top of the stack, which is B, and leaves the button's own
    // window A open. No press came before: on the button itself a release inside is enough.
    button->OnMouseUp(5, 5);
    ASSERT_EQ(menus->stack.size(), 1u);
    EXPECT_EQ(menus->GetTopMenu()->id.std(), "A");
}

TEST_F(MenuControl, ButtonWithoutOwnerOnlySounds) {
    ASSERT_TRUE(LoadMenu("$loose 1", "A"));
    nsMenuManager::Get()->OpenMenu("A");
    auto* button = LoadOne<nsMenuButton>(R"($simple_button { $style "b" $close 1 })");
    ASSERT_NE(button, nullptr);
    // Without an owner there is nobody to tell, and $close 1 is passed over too: A, the one menu
    // on the stack, stays open. The window from LoadOne was loaded but not opened, so it does not
    // count in the stack size.
    button->owner = nullptr;
    MenuLog().clear();
    button->OnMouseUp(5, 5);
    EXPECT_THAT(MenuLog(), IsEmpty());
    EXPECT_EQ(nsMenuManager::Get()->stack.size(), 1u);
    EXPECT_THAT(Plays(), ElementsAre("sounds/down.ogg"));
}

TEST_F(MenuControl, ButtonImageFollowsHoverAndPress) {
    // The images lie one under another in a texture 64 high: up at 0, over at 20 and down at 40.
    // The down image needs both flags, so a held button shows it only while the pointer is over
    // it.
    struct Case {
        bool hover, pressed;
        float v0; // top of the image's texture rectangle
    } cases[] = {
        {false, false, 0.0f},
        {true, false, 20.0f / 64.0f},
        {true, true, 40.0f / 64.0f},
        {false, true, 0.0f}, // pressed and dragged away
    };
    auto* button = LoadOne<nsMenuButton>(R"($simple_button { $style "b" $pos 100 50 $text "ab" })");
    ASSERT_NE(button, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hover " << c.hover << " pressed " << c.pressed);
        // The flags are set by hand to reach each combination without pointer events, and Draw has
        // to work from them alone.
        button->hover = c.hover;
        button->pressed = c.pressed;
        headless::ClearRecords();
        button->Draw();
        const auto draws = Draws();
        // The image comes first and the caption second, so that the text lies on top. Vertex 0 is
        // the image's top left corner and vertex 2 its bottom right one: 100 + 40 = 140 and 50 +
        // 20 = 70.
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(draws[0].texture, "textures/t.png");
        EXPECT_FLOAT_EQ(draws[0].vertices[0].uv.y, c.v0);
        EXPECT_FLOAT_EQ(draws[0].vertices[2].pos.x, 140.0f);
        EXPECT_FLOAT_EQ(draws[0].vertices[2].pos.y, 70.0f);
        // The caption, 2 x (5 + 7) wide, centred on 120.
        EXPECT_EQ(draws[1].texture, "fonts/test.png");
        EXPECT_FLOAT_EQ(draws[1].vertices[0].pos.x, 108.0f);
    }
}

TEST_F(MenuControl, StyleWithoutOverImageShowsOnlyTheCaptionWhileHovered) {
    // This style is loaded on top of the ones from SetUp. It has an up image only, so the hovered
    // state has no image to show.
    ASSERT_TRUE(LoadStyles(R"($simple_button { $id "bare" $font "fonts/test.txt"
                                  $img_up { $texture "textures/t.png" $tex_size 40 20 } })"));
    auto* button = LoadOne<nsMenuButton>(R"($simple_button { $style "bare" $pos 100 50 $text "a" })");
    ASSERT_NE(button, nullptr);
    button->hover = true;
    headless::ClearRecords();
    button->Draw();
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 2u);
    // The up image does not stand in for the one that is absent. There is still a draw for it, but
    // without a texture and with no width, so the number of draws stays at two and the caption
    // keeps its place in the order.
    EXPECT_EQ(draws[0].texture, "");
    EXPECT_FLOAT_EQ(draws[0].vertices[2].pos.x, draws[0].vertices[0].pos.x) << "a zero-size image";
    EXPECT_EQ(draws[1].texture, "fonts/test.png");
}

TEST_F(MenuControl, ButtonDebugDrawingMarksPositionAnchorAndArea) {
    auto* button = LoadOne<nsMenuButton>(R"($simple_button { $style "b" $pos 100 50 })");
    ASSERT_NE(button, nullptr);
    headless::ClearRecords();
    button->DrawDebug();
    const auto draws = Draws();
    // Each cross is two strips and each edge one: draws 0 and 1 are the cross at the position, 2
    // and 3 the cross at the text anchor, 4 to 7 the outline. The indices below rely on this
    // order.
    ASSERT_EQ(draws.size(), 8u) << "two crosses and four edges";
    for (const RenderRecord& draw : draws) {
        EXPECT_EQ(draw.drawType, TRenderer::kDrawLineStrip);
        EXPECT_EQ(draw.texture, "");
    }
    EXPECT_FLOAT_EQ(draws[1].vertices[0].pos.x, 100.0f); // the first cross's upright, at the position
    EXPECT_FLOAT_EQ(draws[3].vertices[0].pos.x, 120.0f); // the second's, at the text anchor
    EXPECT_FLOAT_EQ(draws[7].vertices[1].pos.x, 140.0f); // the outline's far corner
    EXPECT_FLOAT_EQ(draws[7].vertices[1].pos.y, 70.0f);
}

// ---------------------------------------------------------------------------------------------------------
// Check boxes

TEST_F(MenuControl, CheckLabelSitsTheMarginRightOfTheBox) {
    // The label starts at 100 + 20 for the box + 8 for the margin = 128, and its y is the middle
    // of the box, 50 + 20 / 2 = 60. Without a $text the label is "nolabel", where a button has
    // "noname".
    auto* check = LoadOne<nsMenuCheck>(R"($simple_check { $style "c" $pos 100 50 $text_margin 8 })");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->textAnchor.x, 128.0f);
    EXPECT_EQ(check->textAnchor.y, 60.0f);
    EXPECT_EQ(check->text.std(), "nolabel");
    EXPECT_FALSE(check->checked);
}

TEST_F(MenuControl, CheckClickReportsTheStateFromBeforeTheClick) {
    auto* check = LoadOne<nsMenuCheck>(R"($simple_check { $id "ID_DONTSHOW" $style "c" $pos 100 50 })");
    ASSERT_NE(check, nullptr);
    // The hook runs while the window handles the message, so it records what a real handler would
    // read from the control at that moment. The toggle comes after the message: the first click
    // logs "unchecked" and leaves the box checked. A handler that wants the new state has to
    // invert what it reads.
    static_cast<LogWnd*>(LastWindow())->onControl = [](nsMenuControl* control) {
        MenuLog().push_back(static_cast<nsMenuCheck*>(control)->checked ? "checked" : "unchecked");
    };
    check->OnMouseDown(105, 55);
    check->OnMouseUp(105, 55);
    EXPECT_TRUE(check->checked);
    check->OnMouseDown(105, 55);
    check->OnMouseUp(105, 55);
    EXPECT_FALSE(check->checked);
    // A press on the box with the release at x 300 changes nothing: the state stays, the log holds
    // two clicks and not three, and the down sound was played twice.
    check->OnMouseDown(105, 55);
    check->OnMouseUp(300, 55);
    EXPECT_FALSE(check->checked) << "a release away is no click";
    EXPECT_THAT(MenuLog(), ElementsAre("W:ID_DONTSHOW:check_click", "unchecked", "W:ID_DONTSHOW:check_click",
                                       "checked"));
    EXPECT_THAT(Plays(), ElementsAre("sounds/down.ogg", "sounds/down.ogg"));
}

TEST_F(MenuControl, CheckDrawsTheMarkOnlyWhileChecked) {
    auto* check = LoadOne<nsMenuCheck>(R"($simple_check { $style "c" $pos 100 50 $text "ab" })");
    ASSERT_NE(check, nullptr);
    headless::ClearRecords();
    check->Draw();
    auto draws = Draws();
    // An unchecked box draws the box and the label. The label starts at 100 + 20 = 120, as no
    // margin is given.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_FLOAT_EQ(draws[0].vertices[0].uv.x, 0.0f);
    EXPECT_EQ(draws[1].texture, "fonts/test.png");
    EXPECT_FLOAT_EQ(draws[1].vertices[0].pos.x, 120.0f) << "left-aligned at the label anchor";

    // Setting the flags directly keeps toggling and sounds out of a test about drawing. Hover and
    // pressed together select the pressed box, and checked adds one draw between the box and the
    // label, which makes three.
    check->checked = true;
    check->hover = true;
    check->pressed = true;
    headless::ClearRecords();
    check->Draw();
    draws = Draws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_FLOAT_EQ(draws[0].vertices[0].uv.x, 40.0f / 64.0f) << "the pressed box";
    EXPECT_FLOAT_EQ(draws[1].vertices[0].uv.y, 20.0f / 64.0f) << "the check mark over it";
    EXPECT_EQ(draws[2].texture, "fonts/test.png");
}

// Buttons and check boxes share their pointer handling: a dimmed button must stay silent, send nothing and
// keep its faded up image while held, while a live button and a check box light, sound and click alike.
TEST_F(MenuControl, PointerOverLiveAndDimmedControls) {
    // The expected corner tells the images apart: the button's down image starts at v 40/64, the
    // check box's pressed one at u 40/64, and the dimmed button stays on its up image at 0, 0. Its
    // alpha of 102 is 0.4 of the full 255.
    struct Case {
        const char* block;
        bool dimmed;
        std::vector<std::string> log;
        std::vector<std::string> plays;
        float u0, v0; // the image drawn while held over the control: its texture rectangle's corner
        int alpha;
    } cases[] = {
        {R"($simple_button { $id "ok" $style "b" $pos 100 50 })",
         false,
         {"W:ok:button_click"},
         {"sounds/over.ogg", "sounds/down.ogg"},
         0.0f,
         40.0f / 64.0f,
         255},
        {R"($simple_button { $id "ok" $style "b" $pos 100 50 })", true, {}, {}, 0.0f, 0.0f, 102},
        {R"($simple_check { $id "box" $style "c" $pos 100 50 })",
         false,
         {"W:box:check_click"},
         {"sounds/over.ogg", "sounds/down.ogg"},
         40.0f / 64.0f,
         0.0f,
         255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.block << (c.dimmed ? " dimmed" : ""));
        // Asking for the shared base lets one loop drive both kinds of control through the same
        // calls.
        auto* control = LoadOne<nsMenuPressable>(c.block);
        ASSERT_NE(control, nullptr);
        // Only buttons have the dimmed flag, so a check box skips this. It is set before the first
        // move, because a dimmed button must not play the over sound either.
        if (auto* button = dynamic_cast<nsMenuButton*>(control)) {
            button->dimmed = c.dimmed;
        }
        nsMenuWnd* window = LastWindow();
        MenuLog().clear();
        headless::ClearSounds();
        // The events go through the window, which sets hover and press as a real pointer would.
        // Records are cleared after the press, so draws[0] is the image of the held control.
        window->OnMouseMove(105, 55);
        window->OnMouseDown(105, 55);
        headless::ClearRecords();
        control->Draw();
        const auto draws = Draws();
        ASSERT_FALSE(draws.empty());
        EXPECT_FLOAT_EQ(draws[0].vertices[0].uv.x, c.u0);
        EXPECT_FLOAT_EQ(draws[0].vertices[0].uv.y, c.v0);
        EXPECT_EQ(draws[0].vertices[0].color.GetAlpha(), c.alpha);
        // The release comes after the drawing has been checked, as it ends the held state. The log
        // and the sounds are then compared as whole lists, which for the dimmed button means both
        // are empty.
        window->OnMouseUp(105, 55);
        EXPECT_EQ(MenuLog(), c.log);
        EXPECT_EQ(Plays(), c.plays);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Edit fields

TEST_F(MenuControl, EditMaxLen) {
    // The length ends up between 1 and 255. Without the key it is 100, fractions are dropped, so
    // 12.9 gives 12, and what falls outside the range gives 255; 0.5 drops to 0 and so counts as
    // outside. The value must be tested as a float before it is converted: casting nan or 1e30 to
    // an int32_t is undefined in C++.
    struct Case {
        const char* key;
        int32_t maxLen;
    } cases[] = {
        {"", 100},
        {"$max_len 0", 255},
        {"$max_len -5", 255},
        {"$max_len 300", 255},
        {"$max_len 12.9", 12},
        {"$max_len 1", 1},
        {"$max_len 255", 255},
        {"$max_len 255.9", 255},
        {"$max_len 256", 255},
        {"$max_len 0.5", 255},
        {"$max_len nan", 255},
        {"$max_len 1e30", 255},
        {"$max_len -inf", 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto* edit = LoadOne<nsMenuEdit>(std::string("$simple_edit { $style \"e\" ") + c.key + " }");
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->line.maxLen, c.maxLen);
    }
}

TEST_F(MenuControl, EditInitialTextIsCutToMaxLenWithTheCaretAfterIt) {
    auto* edit = LoadOne<nsMenuEdit>(
        R"($simple_edit { $style "e" $pos 10 20 $text_margin 4 $max_len 4 $text "abcabc" })");
    ASSERT_NE(edit, nullptr);
    // Six characters against a limit of 4 leave "abca", and the caret stands after the last one
    // kept, not at 6. The anchor is 10 + 4 for the margin and 20 + 20 / 2 for the middle of the
    // field.
    EXPECT_STREQ(edit->line.text, "abca");
    EXPECT_EQ(edit->line.caret, 4);
    EXPECT_EQ(edit->textAnchor.x, 14.0f);
    EXPECT_EQ(edit->textAnchor.y, 30.0f);

    auto* empty = LoadOne<nsMenuEdit>(R"($simple_edit { $style "e" })");
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty->line.text, "");
    EXPECT_EQ(empty->line.caret, 0);
}

TEST_F(MenuControl, EditTypingWhileHovered) {
    auto* edit = LoadOne<nsMenuEdit>(R"($simple_edit { $style "e" })");
    ASSERT_NE(edit, nullptr);
    // Hover is the field's only notion of focus: a character that arrives while the pointer is
    // elsewhere is dropped.
    edit->OnChar('a');
    EXPECT_STREQ(edit->line.text, "") << "the pointer is not over the field";

    edit->OnMouseEnter();
    EXPECT_THAT(Plays(), ElementsAre("sounds/over.ogg"));
    // Of these codes 9, 127, 0, 31 and 10 are control characters and are dropped. 32, 200 and 255
    // are kept, and 0x100 + 'b' is cut to its low byte, 'b'. With the 'a' that makes five
    // characters, so the caret ends at 5.
    for (int code : {int('a'), 9, 127, 0, 31, 10, 32, 200, 0x100 + 'b', 255}) {
        edit->OnChar(code);
    }
    // The literal is split because a hex escape takes as many hex digits as follow it: written in
    // one piece, \xc8b would be read as a single, too large character.
    EXPECT_STREQ(edit->line.text, "a \xc8"
                                  "b\xff");
    EXPECT_EQ(edit->line.caret, 5);

    // The field ignores mouse buttons: no message, no change.
    edit->OnMouseDown(5, 5);
    edit->OnMouseUp(5, 5);
    EXPECT_THAT(MenuLog(), IsEmpty());

    // Leaving stops the typing but keeps the text, so the 'c' sent next must not show up.
    edit->OnMouseLeave();
    edit->OnChar('c');
    EXPECT_STREQ(edit->line.text, "a \xc8"
                                  "b\xff");
}

TEST_F(MenuControl, EditKeys) {
    // The steps build on one another, so their order matters. The caret starts at 3, behind "abc";
    // two moves left bring it to 1, where backspace takes the 'a' and leaves "bc" with the caret
    // at 0. Steps that repeat a key at either end of the line, and the up key, must change
    // nothing.
    struct Step {
        int32_t key;
        const char* text;
        int32_t caret;
    } steps[] = {
        {TEvent::kLeft, "abc", 2},     {TEvent::kLeft, "abc", 1},   {TEvent::kBackspace, "bc", 0},
        {TEvent::kBackspace, "bc", 0}, {TEvent::kLeft, "bc", 0},    {TEvent::kDelete, "c", 0},
        {TEvent::kRight, "c", 1},      {TEvent::kRight, "c", 1},    {TEvent::kDelete, "c", 1},
        {TEvent::kUp, "c", 1},         {TEvent::kBackspace, "", 0},
    };
    auto* edit = LoadOne<nsMenuEdit>(R"($simple_edit { $style "e" $text "abc" })");
    ASSERT_NE(edit, nullptr);
    edit->OnKeyDown(TEvent::kBackspace, 0);
    EXPECT_STREQ(edit->line.text, "abc") << "the pointer is not over the field";
    // Setting the flag directly gives the field the keys without the sound that OnMouseEnter
    // plays.
    edit->hover = true;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "key " << step.key << " to " << step.text);
        edit->OnKeyDown(step.key, 0);
        EXPECT_STREQ(edit->line.text, step.text);
        EXPECT_EQ(edit->line.caret, step.caret);
    }
}

TEST_F(MenuControl, EditCaretStandsAfterTheCharactersBeforeIt) {
    // Scale 2 1; steps a 5, b 7, c 9; the text starts at 10 + 4.
    struct Case {
        // Each x is the start plus the doubled steps of the characters before the caret: 14, then
        // 14 + 10 = 24, 24 + 14 = 38 and 38 + 18 = 56.
        int32_t caret;
        float x;
    } cases[] = {{0, 14.0f}, {1, 24.0f}, {2, 38.0f}, {3, 56.0f}};
    auto* edit = LoadOne<nsMenuEdit>(R"($simple_edit { $style "e" $pos 10 20 $text_margin 4 $text "abc" })");
    ASSERT_NE(edit, nullptr);
    edit->hover = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "caret " << c.caret);
        // The caret is moved by hand and not by keys, so this test depends on the measuring of the
        // text alone. CaretPos and the glyph that is really drawn must give the same x.
        edit->line.caret = c.caret;
        EXPECT_FLOAT_EQ(edit->CaretPos().x, c.x);
        headless::ClearRecords();
        edit->Draw();
        const auto draws = Draws();
        ASSERT_EQ(draws.size(), 3u) << "field, text, caret";
        EXPECT_FLOAT_EQ(draws[0].vertices[0].uv.y, 20.0f / 64.0f) << "the hovered field";
        EXPECT_FLOAT_EQ(draws[1].vertices[0].pos.x, 14.0f);
        ASSERT_EQ(draws[2].vertices.size(), 4u) << "one glyph: the caret";
        EXPECT_FLOAT_EQ(draws[2].vertices[0].pos.x, c.x);
    }
}

TEST_F(MenuControl, EditCaretShowsOnlyWhileHoveredAndInItsVisiblePhase) {
    auto* edit = LoadOne<nsMenuEdit>(R"($simple_edit { $style "e" $text "ab" })");
    ASSERT_NE(edit, nullptr);
    // The number of draws shows whether the caret is there: the field and the text are two, the
    // caret a third. Records are cleared on each call so that the draws do not add up.
    auto drawCount = [edit] {
        headless::ClearRecords();
        edit->Draw();
        return Draws().size();
    };
    EXPECT_EQ(drawCount(), 2u) << "not hovered: field and text";
    edit->hover = true;
    EXPECT_EQ(drawCount(), 3u);

    // Phases of 0.2 s, blinking whether hovered or not.
    edit->Update(0.15f);
    EXPECT_TRUE(edit->caretVisible);
    // 0.15 + 0.1 = 0.25 s is past the first phase of 0.2, so the caret is hidden although the
    // field is hovered. The 0.2 s further down bring the total to 0.45, past 0.4, and it is
    // visible again.
    edit->Update(0.1f);
    EXPECT_FALSE(edit->caretVisible);
    EXPECT_EQ(drawCount(), 2u);
    edit->hover = false;
    edit->Update(0.2f);
    EXPECT_TRUE(edit->caretVisible);
}

} // namespace
