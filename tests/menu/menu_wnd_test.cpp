// Menu windows: the three reading passes, static texts and images, lookups, drawing order and the
// dispatch of the pointer and the keyboard to the controls.
#include "menu/menu_button.h"
#include "menu/menu_manager.h"
#include "pflib/headless/headless.h"
#include "tests/menu/menu_fixture.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Loads menu windows from text written inside the tests and checks which blocks become texts,
// images and controls, how these are found and drawn, and which control receives input. The
// fixture prepares the styles and turns menu text into a window. MenuDispatch builds on it with
// three spy controls that write the calls they receive to one shared log. A dispatch test drives
// the window and then takes the log, so an entry left untaken turns up in the next check. Presses
// and keys go to the hovered control, which is why a mouse move usually comes first.
class MenuWindow : public MenuTest {
  protected:
    // The base fixture is set up first, then the spy type and the styles that the blocks refer to
    // by id. A failed ASSERT in SetUp keeps gtest from running the test body, so a bad style text
    // is reported here and not as a missing control later.
    void SetUp() override {
        MenuTest::SetUp();
        RegisterSpy();
        ASSERT_TRUE(LoadStyles(kStyles));
    }
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be used
    // in a function that returns a pointer.
    nsMenuWnd* Load(const std::string& text) {
        EXPECT_TRUE(LoadMenu(text, "W"));
        return LastWindow();
    }
};

// Gives the ids in stored order as plain strings, so one ElementsAre checks presence, absence and
// order together.
std::vector<std::string> TextIds(const nsMenuWnd* window) {
    std::vector<std::string> ids;
    for (const auto& text : window->texts) {
        ids.push_back(text->id.std());
    }
    return ids;
}

// The same for the controls. Ids may repeat here, since two controls of different types can share
// one.
std::vector<std::string> ControlIds(const nsMenuWnd* window) {
    std::vector<std::string> ids;
    for (const auto& control : window->controls) {
        ids.push_back(control->id.std());
    }
    return ids;
}

// The button stands between the two texts in the source, yet the texts stay neighbours in their
// own list and are both drawn before it. File order counts only within a kind; between kinds the
// order is images, texts, controls.
TEST_F(MenuWindow, KindsKeepTheirOwnFileOrderAndDrawImagesTextsControls) {
    nsMenuWnd* window = Load(R"(
        $image { $res { $texture "textures/t.png" $tex_size 64 32 } $pos 1 2 }
        $text { $id "first" $font "fonts/test.txt" $text "ab" }
        $simple_button { $id "button" $style "b" $text "c" }
        $text { $id "second" $font "fonts/other.txt" $text "a" }
    )");
    EXPECT_THAT(TextIds(window), ElementsAre("first", "second"));
    EXPECT_EQ(window->images.size(), 1u);
    EXPECT_THAT(ControlIds(window), ElementsAre("button"));
    for (const auto& control : window->controls) {
        EXPECT_EQ(control->owner, window);
    }

    // Drops whatever was recorded up to now, so the list below holds the textures of this one
    // Draw.
    headless::ClearRecords();
    window->Draw();
    // Read as the image, the two texts in file order, then the button's picture followed by its
    // caption, which uses the same font texture as the first text.
    EXPECT_THAT(DrawnTextures(), ElementsAre("textures/t.png", "fonts/test.png", "fonts/other.png",
                                             "textures/t.png", "fonts/test.png"));
}

// A text needs a font that loads, and a control needs a known type and a style of that same type:
// "c" serves the check but not the button. An image is more lenient and stays in the list without
// $res, with no texture and a size of 0 by 0.
TEST_F(MenuWindow, BrokenAndUnknownBlocksAreLeftOut) {
    nsMenuWnd* window = Load(R"(
        $text { $id "no_font" $text "x" }
        $text { $id "bad_font" $font "fonts/missing.txt" }
        $text { $id "kept" $font "fonts/test.txt" }
        $simple_button { $id "no_style" $text "x" }
        $simple_button { $id "wrong_type" $style "c" }
        $simple_check { $id "kept_check" $style "c" }
        $widget { $id "unknown" $style "b" }
        $image { $pos 3 4 }
    )");
    EXPECT_THAT(TextIds(window), ElementsAre("kept"));
    EXPECT_THAT(ControlIds(window), ElementsAre("kept_check"));
    // ASSERT, because the next lines index element 0.
    ASSERT_EQ(window->images.size(), 1u);
    EXPECT_FALSE(window->images[0]->view.texture);
    EXPECT_EQ(window->images[0]->size.x, 0.0f);
    EXPECT_EQ(window->images[0]->size.y, 0.0f);
}

// Each kind gets five blocks more than the cap. Counting starts at 0, so the last one kept has the
// number kMaxItems - 1, and the five after it are dropped while the load still succeeds.
TEST_F(MenuWindow, EachKindStopsAtItsCapInFileOrder) {
    // Interleaved, so a cap on one kind must not stop the reading of the others.
    std::string text;
    for (size_t i = 0; i < nsMenuWnd::kMaxItems + 5; ++i) {
        const std::string n = std::to_string(i);
        text += "$text { $id \"t" + n + "\" $font \"fonts/test.txt\" }\n";
        text += "$image { $pos " + n + " 0 }\n";
        text += "$simple_check { $id \"c" + n + "\" $style \"c\" }\n";
    }
    nsMenuWnd* window = Load(text);
    ASSERT_EQ(window->texts.size(), nsMenuWnd::kMaxItems);
    ASSERT_EQ(window->images.size(), nsMenuWnd::kMaxItems);
    ASSERT_EQ(window->controls.size(), nsMenuWnd::kMaxItems);
    EXPECT_EQ(window->texts.back()->id, str("t" + std::to_string(nsMenuWnd::kMaxItems - 1)));
    // The image blocks carry no id here, so the x position stands in for their number.
    EXPECT_EQ(window->images.back()->pos.x, float(nsMenuWnd::kMaxItems - 1));
    EXPECT_EQ(window->controls.back()->id, str("c" + std::to_string(nsMenuWnd::kMaxItems - 1)));
}

// A key that is not one of the block kinds is no error: the load succeeds and the three lists stay
// empty.
TEST_F(MenuWindow, AFileWithoutBlocksGivesAnEmptyWindow) {
    nsMenuWnd* window = Load("$title \"nothing here\"");
    EXPECT_TRUE(window->texts.empty());
    EXPECT_TRUE(window->images.empty());
    EXPECT_TRUE(window->controls.empty());
}

// The first case pins the defaults: id "noid", empty text, scale 1 1, opaque white, position 0 0.
// A vector given with one number gets 0 for the second and not the default, so "$scale 3" means 3
// by 0, whereas a colour of three numbers keeps alpha 1. In a string, $34 stands for the double
// quote, character code 34.
TEST_F(MenuWindow, StaticTextKeys) {
    struct Case {
        const char* block;
        const char* id;
        const char* text;
        TVec2 scale;
        TColor color;
        int align;
        TVec2 pos;
    } cases[] = {
        {"", "noid", "", {1, 1}, {1, 1, 1, 1}, 4 | 1, {0, 0}},
        {R"($id "IDT_SCORE" $text "Say $34hi$34" $scale 2 3 $color 0.5 0.25 0 0.75 $pos 10 20)",
         "IDT_SCORE",
         "Say \"hi\"",
         {2, 3},
         {0.5f, 0.25f, 0, 0.75f},
         4 | 1,
         {10, 20}},
        {"$scale 3 $pos 7", "noid", "", {3, 0}, {1, 1, 1, 1}, 4 | 1, {7, 0}},
        {R"($h_align "center" $v_align "top")", "noid", "", {1, 1}, {1, 1, 1, 1}, 14, {0, 0}},
        {R"($h_align "right" $v_align "center")", "noid", "", {1, 1}, {1, 1, 1, 1}, 11, {0, 0}},
        {"$color 0.5 0.25 0", "noid", "", {1, 1}, {0.5f, 0.25f, 0, 1}, 4 | 1, {0, 0}},
    };
    // Each case is wrapped in a block that already has a font, since a text without one would be
    // left out and there would be nothing to compare.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        nsMenuWnd* window = Load(std::string("$text { $font \"fonts/test.txt\" ") + c.block + " }");
        ASSERT_EQ(window->texts.size(), 1u);
        const nsStaticText& text = *window->texts[0];
        EXPECT_EQ(text.id.std(), c.id);
        EXPECT_EQ(text.text.std(), c.text);
        EXPECT_NE(text.font, nullptr);
        EXPECT_EQ(text.scale.x, c.scale.x);
        EXPECT_EQ(text.scale.y, c.scale.y);
        EXPECT_FLOAT_EQ(text.color.r, c.color.r);
        EXPECT_FLOAT_EQ(text.color.g, c.color.g);
        EXPECT_FLOAT_EQ(text.color.b, c.color.b);
        EXPECT_FLOAT_EQ(text.color.a, c.color.a);
        EXPECT_EQ(text.align, c.align);
        EXPECT_EQ(text.pos.x, c.pos.x);
        EXPECT_EQ(text.pos.y, c.pos.y);
    }
}

// The quad runs from $pos to $pos plus the size. $size wins over $tex_size, which is used when
// $size is absent; with neither, the size is 0 by 0 and a quad is still drawn. "$size 10" alone
// gives 10 by 0 and does not borrow the height from $tex_size.
TEST_F(MenuWindow, StaticImageSizeAndPlacement) {
    struct Case {
        const char* block;
        TVec2 pos;
        TVec2 size;
    } cases[] = {
        {R"($res { $texture "textures/t.png" $tex_size 64 32 } $pos 100 50)", {100, 50}, {64, 32}},
        {R"($res { $texture "textures/t.png" } $pos 100 50)", {100, 50}, {0, 0}},
        {R"($res { $texture "textures/t.png" $tex_size 64 32 } $size 10)", {0, 0}, {10, 0}},
        {R"($res { $texture "textures/t.png" } $size 30 40 $pos 5)", {5, 0}, {30, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        nsMenuWnd* window = Load(std::string("$image { ") + c.block + " }");
        ASSERT_EQ(window->images.size(), 1u);
        headless::ClearRecords();
        window->Draw();
        const auto& records = headless::Records();
        // Records of other kinds may come before the draw, so the first one of kind kDraw is
        // picked.
        const auto draw = std::find_if(records.begin(), records.end(),
                                       [](const auto& r) { return r.kind == headless::RenderRecord::kDraw; });
        // Has to come before the iterator is used, as end() must not be dereferenced.
        ASSERT_NE(draw, records.end());
        ASSERT_EQ(draw->vertices.size(), 4u);
        EXPECT_EQ(draw->texture, "textures/t.png");
        // Quad order: top-left, bottom-left, bottom-right, top-right.
        EXPECT_FLOAT_EQ(draw->vertices[0].pos.x, c.pos.x);
        EXPECT_FLOAT_EQ(draw->vertices[0].pos.y, c.pos.y);
        // Vertex 2 is the corner opposite vertex 0, so these two fix the whole rectangle. In the
        // first case they are (100, 50) and (100 + 64, 50 + 32) = (164, 82).
        EXPECT_FLOAT_EQ(draw->vertices[2].pos.x, c.pos.x + c.size.x);
        EXPECT_FLOAT_EQ(draw->vertices[2].pos.y, c.pos.y + c.size.y);
        EXPECT_EQ(draw->vertices[0].color, TColor32(255, 255, 255, 255));
    }
}

// Both lookups return the first match in file order and null when there is none. Text ids are
// case-sensitive, and a text without $id can be found by the default "noid". For controls, an
// empty or null type matches any type, while an empty or null id matches nothing here.
TEST_F(MenuWindow, FindTextAndFindControl) {
    nsMenuWnd* window = Load(R"(
        $text { $id "IDT_SCORE" $font "fonts/test.txt" $text "first" }
        $text { $id "IDT_SCORE" $font "fonts/test.txt" $text "second" }
        $text { $font "fonts/test.txt" $text "nameless" }
        $simple_button { $id "ID_DONTSHOW" $style "b" }
        $simple_check { $id "ID_DONTSHOW" $style "c" }
    )");
    ASSERT_NE(window->FindText("IDT_SCORE"), nullptr);
    EXPECT_EQ(window->FindText("IDT_SCORE")->text.std(), "first");
    EXPECT_EQ(window->FindText("noid")->text.std(), "nameless");
    // The cast gives the null the same type as the literals; with a bare nullptr the element type
    // of the list could not be deduced.
    for (const char* miss : {"IDT_TIME", "idt_score", "", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(window->FindText(miss), nullptr) << (miss ? miss : "(null)");
    }

    const struct {
        const char* id;
        const char* type;
        const char* found; // type name of the control found, or null
    } cases[] = {
        {"ID_DONTSHOW", "simple_check", "simple_check"},
        {"ID_DONTSHOW", "simple_button", "simple_button"},
        {"ID_DONTSHOW", "", "simple_button"},
        {"ID_DONTSHOW", nullptr, "simple_button"},
        {"ID_DONTSHOW", "simple_edit", nullptr},
        {"ID_NEW", "", nullptr},
        {"", "simple_check", nullptr},
        {nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // A std::string must not be built from a null pointer, so null ids and types are replaced
        // by a printable word.
        SCOPED_TRACE(std::string(c.id ? c.id : "(null)") + " / " + (c.type ? c.type : "(null)"));
        nsMenuControl* control = window->FindControl(c.id, c.type);
        // Compares found with expected-to-be-found first, so the type name is read only from a
        // control that exists.
        ASSERT_EQ(control != nullptr, c.found != nullptr);
        if (control) {
            EXPECT_EQ(control->typeName.std(), c.found);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Input dispatch, watched through spy controls: a and b overlap (b is later in the file), c stands apart.

class MenuDispatch : public MenuWindow {
  protected:
    // The squares cover x from 0 to 10, 5 to 15 and 50 to 60. The log is cleared last, so that
    // nothing written during loading reaches a test's first Take.
    void SetUp() override {
        MenuWindow::SetUp();
        window = Load(R"(
            $spy { $id "a" $style "s" $pos 0 0 $size 10 10 }
            $spy { $id "b" $style "s" $pos 5 5 $size 10 10 }
            $spy { $id "c" $style "s" $pos 50 0 $size 10 10 }
        )");
        ASSERT_EQ(window->controls.size(), 3u);
        // Borrowed pointers: the window's list holds the controls, so they are good only as long
        // as the window keeps them.
        a = window->controls[0].Get();
        c = window->controls[2].Get();
        MenuLog().clear();
    }
    // The log since the last call.
    static std::vector<std::string> Take() {
        // Copies before clearing, so every check sees just the calls made since the previous one.
        std::vector<std::string> log = MenuLog();
        MenuLog().clear();
        return log;
    }

    nsMenuWnd* window = nullptr;
    nsMenuControl* a = nullptr;
    nsMenuControl* c = nullptr;
};

// The point (7, 7) lies in both a and b. The search for the pointer takes a, the earlier one,
// while drawing in file order puts b on top.
TEST_F(MenuDispatch, OverlappingControlsTheEarlierTakesThePointerTheLaterIsDrawnOver) {
    window->OnMouseMove(7, 7);
    EXPECT_THAT(Take(), ElementsAre("a.Move 7 7", "a.Enter"));
    window->OnMouseDown(7, 7);
    window->OnMouseUp(7, 7);
    EXPECT_THAT(Take(), ElementsAre("a.Down 7 7", "a.Up 7 7"));
    window->Draw();
    EXPECT_THAT(Take(), ElementsAre("a.Draw", "b.Draw", "c.Draw"));
}

// A newly reached control gets Move before Enter, and the one being left gets Leave before either.
// Further moves inside the same control give Move alone.
TEST_F(MenuDispatch, HoverAndLeave) {
    window->OnMouseMove(2, 2);
    EXPECT_THAT(Take(), ElementsAre("a.Move 2 2", "a.Enter"));
    EXPECT_EQ(window->hovered, a);
    window->OnMouseMove(3, 3);
    EXPECT_THAT(Take(), ElementsAre("a.Move 3 3"));
    // Straight onto c in one move: a lets go and c takes the pointer in the same move.
    window->OnMouseMove(55, 5);
    EXPECT_THAT(Take(), ElementsAre("a.Leave", "c.Move 55 5", "c.Enter"));
    EXPECT_EQ(window->hovered, c);
    window->OnMouseMove(56, 5);
    EXPECT_THAT(Take(), ElementsAre("c.Move 56 5"));
    // Off c onto nothing.
    window->OnMouseMove(30, 30);
    EXPECT_THAT(Take(), ElementsAre("c.Leave"));
    EXPECT_EQ(window->hovered, nullptr);
    window->OnMouseMove(55, 5);
    Take();
    window->OnMouseMove(200, 200);
    // The repeated move off everything shows that Leave is sent once, when the hover ends, and not
    // for each move outside.
    window->OnMouseMove(200, 200);
    EXPECT_THAT(Take(), ElementsAre("c.Leave"));
}

// A press goes to the control that an earlier move made hovered; it does not search by its own
// coordinates, even though (2, 2) lies inside a.
TEST_F(MenuDispatch, APressBeforeAnyMoveReachesNoControl) {
    window->OnMouseDown(2, 2);
    window->OnMouseUp(2, 2);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(window->pressed, nullptr);
}

// A press ties the pointer to the control until the release. Moves and the release go to a even at
// (55, 5), which lies inside c.
TEST_F(MenuDispatch, PressDragOffAndRelease) {
    window->OnMouseMove(2, 2);
    window->OnMouseDown(2, 2);
    Take();
    EXPECT_EQ(window->pressed, a);
    EXPECT_EQ(a->pressCount, 1);

    // While pressed the control takes every move, and nothing else is hovered.
    window->OnMouseMove(30, 30);
    window->OnMouseMove(55, 5);
    EXPECT_THAT(Take(), ElementsAre("a.Move 30 30", "a.Move 55 5"));
    window->OnMouseUp(55, 5);
    EXPECT_THAT(Take(), ElementsAre("a.Up 55 5"));
    EXPECT_EQ(window->pressed, nullptr);
    EXPECT_EQ(a->pressCount, 0);
    // The release does not look for a new hover. Control a stays hovered until the next move,
    // which at the same point hands the pointer over to c.
    EXPECT_EQ(window->hovered, a);

    window->OnMouseMove(55, 5);
    EXPECT_THAT(Take(), ElementsAre("a.Leave", "c.Move 55 5", "c.Enter"));
    EXPECT_EQ(window->hovered, c);
}

// Presses are counted, and the control is let go only when the count is back to 0: 2 after two
// presses, 1 after the first release, 0 after the second.
TEST_F(MenuDispatch, TwoPressesNeedTwoReleases) {
    window->OnMouseMove(2, 2);
    window->OnMouseDown(2, 2);
    window->OnMouseDown(2, 2);
    EXPECT_EQ(a->pressCount, 2);
    window->OnMouseUp(2, 2);
    EXPECT_EQ(window->pressed, a);
    EXPECT_EQ(a->pressCount, 1);
    window->OnMouseUp(2, 2);
    EXPECT_EQ(window->pressed, nullptr);
    EXPECT_EQ(a->pressCount, 0);
    EXPECT_THAT(Take(),
                ElementsAre("a.Move 2 2", "a.Enter", "a.Down 2 2", "a.Down 2 2", "a.Up 2 2", "a.Up 2 2"));
    // With nothing pressed, a surplus release is not passed on, though a is still hovered.
    window->OnMouseUp(2, 2);
    EXPECT_THAT(Take(), IsEmpty());
}

// The three key calls are run in three states: nothing hovered, c hovered, c pressed. Only the
// middle one lets them through.
TEST_F(MenuDispatch, KeysGoToTheHoveredControlWhileNothingIsPressed) {
    auto keys = [this] {
        window->OnKeyUp(5);
        window->OnKeyDown(6, 0);
        window->OnChar(97);
    };
    keys();
    EXPECT_THAT(Take(), IsEmpty()) << "nothing hovered";

    window->OnMouseMove(55, 5);
    Take();
    keys();
    EXPECT_THAT(Take(), ElementsAre("c.KeyUp 5", "c.KeyDown 6 0", "c.Char 97"));

    window->OnMouseDown(55, 5);
    Take();
    keys();
    EXPECT_THAT(Take(), IsEmpty()) << "a control is pressed";
}

// Unlike input, Update does not depend on the hover: no move was made, and all three still receive
// the time step.
TEST_F(MenuDispatch, UpdateReachesEveryControlInOrder) {
    window->Update(0.5f);
    EXPECT_THAT(Take(), ElementsAre("a.Update 0.500000", "b.Update 0.500000", "c.Update 0.500000"));
}

} // namespace
