// The menu manager: control types, the style file, window registration and the menu stack's messages.
#include "menu/menu_button.h"
#include "menu/menu_button_style.h"
#include "menu/menu_check.h"
#include "menu/menu_check_style.h"
#include "menu/menu_edit.h"
#include "menu/menu_edit_style.h"
#include "menu/menu_manager.h"
#include "pflib/headless/headless.h"
#include "tests/menu/menu_fixture.h"

#include <gmock/gmock.h>

#include <memory>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using MenuManager = MenuTest;

TEST_F(MenuManager, CreateKeepsOneInstanceAndDestroyClearsIt) {
    nsMenuManager* first = nsMenuManager::Get();
    ASSERT_NE(first, nullptr);
    // Creating again reports success but leaves the living instance in place, so pointers taken
    // earlier stay valid.
    EXPECT_TRUE(nsMenuManager::Create());
    EXPECT_EQ(nsMenuManager::Get(), first);
    nsMenuManager::Destroy();
    EXPECT_EQ(nsMenuManager::Get(), nullptr);
    nsMenuManager::Destroy(); // a second time is harmless
}

TEST_F(MenuManager, TypesAreRegisteredInOrder) {
    std::vector<std::string> names;
    for (const nsMenuControlType& type : nsMenuManager::Get()->types) {
        names.push_back(type.name.std());
    }
    // The match is exact in number and order, so a new built-in type has to be added here at the
    // place where it is registered.
    EXPECT_THAT(names, ElementsAre("simple_button", "simple_check", "simple_edit"));
}

// Each row asks the manager for a control and a style of one type name. Names match exactly: an
// unregistered name, a different capital, an empty name and null all give null for both.
TEST_F(MenuManager, CreateControlAndStyleByTypeName) {
    struct Case {
        const char* type;
        bool made;
        bool (*isControlClass)(nsMenuControl*);
        bool (*isStyleClass)(nsMenuCtrlStyle*);
    } cases[] = {
        {"simple_button", true, [](nsMenuControl* c) { return dynamic_cast<nsMenuButton*>(c) != nullptr; },
         [](nsMenuCtrlStyle* s) {
             // A cast to the button style alone would also accept a class derived from it, so the
             // second cast makes sure that the plain button style was made.
             return dynamic_cast<nsMenuButtonStyle*>(s) && !dynamic_cast<nsMenuCheckStyle*>(s);
         }},
        {"simple_check", true, [](nsMenuControl* c) { return dynamic_cast<nsMenuCheck*>(c) != nullptr; },
         [](nsMenuCtrlStyle* s) { return dynamic_cast<nsMenuCheckStyle*>(s) != nullptr; }},
        {"simple_edit", true, [](nsMenuControl* c) { return dynamic_cast<nsMenuEdit*>(c) != nullptr; },
         [](nsMenuCtrlStyle* s) { return dynamic_cast<nsMenuEditStyle*>(s) != nullptr; }},
        {"text", false, nullptr, nullptr},
        {"Simple_button", false, nullptr, nullptr},
        {"", false, nullptr, nullptr},
        {nullptr, false, nullptr, nullptr},
    };
    nsMenuManager* menus = nsMenuManager::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type ? c.type : "(null)");
        // The caller owns what the manager creates, so the smart pointers free both objects at the
        // end of each row.
        std::unique_ptr<nsMenuControl> control(menus->CreateControl(c.type));
        std::unique_ptr<nsMenuCtrlStyle> style(menus->CreateStyle(c.type));
        // These two must be ASSERTs: they end the test before a null control or style is
        // dereferenced below.
        ASSERT_EQ(control != nullptr, c.made);
        ASSERT_EQ(style != nullptr, c.made);
        // Rows that expect nothing have null check functions, which must not be called.
        if (c.made) {
            EXPECT_TRUE(c.isControlClass(control.get()));
            EXPECT_TRUE(c.isStyleClass(style.get()));
            EXPECT_EQ(control->typeName.std(), c.type);
            EXPECT_EQ(style->typeName.std(), c.type);
        }
    }
}

// A second registration under a taken name is given edit factories, yet a button still comes out.
// The lookup goes by the earliest entry, so a built-in type cannot be replaced by registering its
// name again.
TEST_F(MenuManager, AmongEqualTypeNamesTheFirstRegisteredWins) {
    nsMenuManager* menus = nsMenuManager::Get();
    menus->RegisterControlType(
        "simple_button", []() -> nsMenuControl* { return new nsMenuEdit(); },
        []() -> nsMenuCtrlStyle* { return new nsMenuEditStyle(); });
    std::unique_ptr<nsMenuControl> control(menus->CreateControl("simple_button"));
    EXPECT_NE(dynamic_cast<nsMenuButton*>(control.get()), nullptr);
}

TEST_F(MenuManager, ControlStartsAsBaseControlUntilTheManagerStampsIt) {
    // This button is built directly and not through CreateControl, so it still has the default
    // names.
    nsMenuButton button;
    EXPECT_EQ(button.typeName.std(), "base_ctrl");
    EXPECT_EQ(button.id.std(), "noid");
}

// ---------------------------------------------------------------------------------------------------------
// The style file

std::vector<std::string> StyleIds() {
    // Gives "type/id" for each style the manager kept, in list order, so that one comparison shows
    // what was kept and in which order.
    std::vector<std::string> ids;
    for (const auto& style : nsMenuManager::Get()->styles) {
        ids.push_back(style->typeName.std() + "/" + style->id.std());
    }
    return ids;
}

// The unknown block holds a nested block of its own. The skip has to pass over both closing
// braces, or the edit style after it would be lost or misread.
TEST_F(MenuManager, UnknownBlockBetweenTwoStylesIsSkipped) {
    ASSERT_TRUE(LoadStyles(R"(
        $simple_button { $id "one" $font "fonts/test.txt" $img_up { $tex_size 10 10 } }
        $fancy_slider { $id "mid" $font "fonts/test.txt" $img_up { $tex_size 10 10 } }
        $simple_edit { $id "two" $font "fonts/test.txt" $img_up { $tex_size 10 10 } }
    )"));
    EXPECT_THAT(StyleIds(), ElementsAre("simple_button/one", "simple_edit/two"));
}

// Each of the first six blocks lacks one required part: the font, a font file that exists, or the
// up image. An over or check image does not stand in for the up image. Only the last block has
// everything, and the load as a whole still succeeds.
TEST_F(MenuManager, FailingStylesAreDroppedAndLaterBlocksStillRead) {
    ASSERT_TRUE(LoadStyles(R"(
        $simple_button { $id "no_font" $img_up { $tex_size 10 10 } }
        $simple_button { $id "bad_font" $font "fonts/missing.txt" $img_up { $tex_size 10 10 } }
        $simple_button { $id "no_up" $font "fonts/test.txt" $img_over { $tex_size 10 10 } }
        $simple_check { $id "check_without_up" $font "fonts/test.txt" $img_check { $tex_size 10 10 } }
        $simple_edit { $id "edit_without_up" $font "fonts/test.txt" $img_over { $tex_size 10 10 } }
        $simple_edit { $id "edit_no_font" $img_up { $tex_size 10 10 } }
        $simple_check { $id "good" $font "fonts/test.txt" $img_up { $tex_size 10 10 } }
    )"));
    EXPECT_THAT(StyleIds(), ElementsAre("simple_check/good"));
}

TEST_F(MenuManager, MissingOrEmptyStyleFileGivesNoStyles) {
    // SetUp writes no style file, so this call finds none; the next one finds a file of zero
    // length. Both count as failure.
    EXPECT_FALSE(nsMenuManager::Get()->LoadStyles());
    EXPECT_FALSE(LoadStyles(""));
    EXPECT_THAT(StyleIds(), IsEmpty());
    // A file without blocks is read, and holds no style.
    EXPECT_TRUE(LoadStyles("$id \"loose\""));
    EXPECT_THAT(StyleIds(), IsEmpty());
}

// Three styles share the id "same" across two types, so looking up by id alone or by type alone
// would return the wrong one.
TEST_F(MenuManager, FindStyleMatchesTypeAndIdTogether) {
    ASSERT_TRUE(LoadStyles(R"(
        $simple_button { $id "same" $font "fonts/test.txt" $img_up { $tex_size 10 10 } }
        $simple_check { $id "same" $font "fonts/test.txt" $img_up { $tex_size 12 12 } }
        $simple_button { $id "same" $font "fonts/test.txt" $img_up { $tex_size 99 99 } }
        $simple_edit { $font "fonts/test.txt" $img_up { $tex_size 10 10 } }
    )"));
    nsMenuManager* menus = nsMenuManager::Get();
    nsMenuCtrlStyle* button = menus->FindStyle("simple_button", "same");
    nsMenuCtrlStyle* check = menus->FindStyle("simple_check", "same");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(button, menus->styles[0].Get()) << "the earlier of two equal styles wins";
    EXPECT_EQ(check, menus->styles[1].Get());
    EXPECT_NE(menus->FindStyle("simple_edit", "none"), nullptr) << "a style without id is named none";

    const struct {
        const char* type;
        const char* id;
    } misses[] = {{"simple_edit", "same"}, {"simple_button", "Same"}, {"", "same"},
                  {nullptr, "same"},       {"simple_button", ""},     {"simple_button", nullptr}};
    // The first pair joins a type and an id that both exist, but not in one style. Case matters,
    // and an empty or null id finds nothing; it does not stand for "none".
    for (const auto& miss : misses) {
        EXPECT_EQ(menus->FindStyle(miss.type, miss.id), nullptr)
            << (miss.type ? miss.type : "(null)") << " / " << (miss.id ? miss.id : "(null)");
    }
}

// ---------------------------------------------------------------------------------------------------------
// Windows and the stack

TEST_F(MenuManager, LoadMenuTakesTheWindowInEveryCase) {
    // Each LogWnd adds one to this counter when destroyed, which shows at which call the manager
    // frees a window it was given.
    int destroyed = 0;
    EXPECT_FALSE(nsMenuManager::Get()->LoadMenu("scripts/missing.txt", new LogWnd("A", &destroyed)));
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(LoadMenu("", new LogWnd("B", &destroyed)));
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(nsMenuManager::Get()->LoadMenu(nullptr, new LogWnd("C", &destroyed)));
    EXPECT_EQ(destroyed, 3);
    EXPECT_TRUE(nsMenuManager::Get()->windows.empty());

    // A file with a single loose key is enough to register a window, whereas the empty file above
    // was refused.
    ASSERT_TRUE(LoadMenu("$loose 1", new LogWnd("D", &destroyed)));
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(LastWindow()->id.std(), "D");
    // The manager is destroyed here rather than left to TearDown: window D points at the local
    // counter, which is gone by the time TearDown runs.
    nsMenuManager::Destroy();
    EXPECT_EQ(destroyed, 4);
}

// Starts each test with A as windows[0], B as windows[1] and nothing on the stack.
class MenuStack : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        ASSERT_TRUE(LoadMenu("$loose 1", "A"));
        ASSERT_TRUE(LoadMenu("$loose 1", "B"));
        // Its file is missing: the id is never registered.
        EXPECT_FALSE(nsMenuManager::Get()->LoadMenu("scripts/missing.txt", new LogWnd("C")));
    }
    // Lists the stack from bottom to top, so the last id is the top window, and a window opened
    // twice appears twice.
    static std::vector<std::string> StackIds() {
        std::vector<std::string> ids;
        for (nsMenuWnd* window : nsMenuManager::Get()->stack) {
            ids.push_back(window->id.std());
        }
        return ids;
    }
};

// The "top=" part pins the order of events. Opening pushes first: the old top is deactivated while
// the new window is already on top, then the new one gets open and activate. Closing pops first:
// the leaving window gets deactivate and close with the window below already on top, and then that
// window gets activate. So closing B over A logs "B:deactivate top=A", "B:close top=A",
// "A:activate top=A".
TEST_F(MenuStack, MessagesOfOpeningAndClosing) {
    struct Case {
        const char* name;
        std::vector<const char*> ops; // a window id to open, or nullptr to close
        std::vector<std::string> log;
        std::vector<std::string> stack;
    } cases[] = {
        {"open on an empty stack", {"A"}, {"A:open top=A", "A:activate top=A"}, {"A"}},
        {"open over another window",
         {"A", "B"},
         {"A:open top=A", "A:activate top=A", "A:deactivate top=B", "B:open top=B", "B:activate top=B"},
         {"A", "B"}},
        {"the same window twice",
         {"A", "A"},
         {"A:open top=A", "A:activate top=A", "A:deactivate top=A", "A:open top=A", "A:activate top=A"},
         {"A", "A"}},
        {"close over another window",
         {"A", "B", nullptr},
         {"A:open top=A", "A:activate top=A", "A:deactivate top=B", "B:open top=B", "B:activate top=B",
          "B:deactivate top=A", "B:close top=A", "A:activate top=A"},
         {"A"}},
        {"close the only window",
         {"A", nullptr},
         {"A:open top=A", "A:activate top=A", "A:deactivate top=none", "A:close top=none"},
         {}},
        {"a window opened twice needs two closes",
         {"A", "A", nullptr},
         {"A:open top=A", "A:activate top=A", "A:deactivate top=A", "A:open top=A", "A:activate top=A",
          "A:deactivate top=A", "A:close top=A", "A:activate top=A"},
         {"A"}},
        {"close on an empty stack", {nullptr}, {}, {}},
        {"failed, empty and unknown ids", {"C", "", "a", "nope"}, {}, {}},
        {"a closed window opens again",
         {"B", nullptr, "B"},
         {"B:open top=B", "B:activate top=B", "B:deactivate top=none", "B:close top=none", "B:open top=B",
          "B:activate top=B"},
         {"B"}},
    };
    nsMenuManager* menus = nsMenuManager::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing what the previous row left open sends messages too, so the log can be cleared
        // only after this loop. The windows stay registered for the next row.
        while (!menus->stack.empty()) {
            menus->CloseMenu();
        }
        MenuLog().clear();
        for (const char* op : c.ops) {
            if (op) {
                nsMenuWnd* opened = menus->OpenMenu(op);
                // Only A and B were registered in SetUp; other ids must return null and leave both
                // the log and the stack as they were.
                const bool registered = std::string(op) == "A" || std::string(op) == "B";
                EXPECT_EQ(opened != nullptr, registered) << op;
                if (opened) {
                    EXPECT_EQ(opened->id.std(), op);
                }
            } else {
                menus->CloseMenu();
            }
        }
        EXPECT_EQ(MenuLog(), c.log);
        EXPECT_EQ(StackIds(), c.stack);
        // An empty string stands for "no top window" on both sides, so an empty stack can be
        // compared without touching a null pointer.
        EXPECT_EQ(menus->GetTopMenu() ? menus->GetTopMenu()->id.std() : "",
                  c.stack.empty() ? "" : c.stack.back());
    }
    EXPECT_EQ(menus->OpenMenu(nullptr), nullptr);
}

TEST_F(MenuStack, TwoWindowsWithOneIdOpenTheFirst) {
    // This second A becomes windows[2], behind the A and B from SetUp; opening by id must still
    // find windows[0].
    ASSERT_TRUE(LoadMenu("$loose 1", "A"));
    EXPECT_EQ(nsMenuManager::Get()->OpenMenu("A"), nsMenuManager::Get()->windows[0].Get());
}

// Three screens as the game has them: "G" below with its own backdrop, and "S" and "H" that share
// another, as the score and help screens do, each with a dialog panel over it.
class MenuPictures : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        TPlatform::GetInstance()->SetDisplay(640, 480, false);
        // The textures must be in the folder before the menus that name them are loaded.
        for (const char* name : {"textures/g.png", "textures/d.png", "textures/p.png"}) {
            mFolder->Copy(name, "tests/menu/fixtures/white64.png");
        }
        // The panel text follows the backdrop in each file, which makes the backdrop images[0] and
        // the panel images[1].
        const std::string panel = "$image { $res { $texture \"textures/p.png\" } $pos 130 80 $size 380 320 }";
        const char* const files[][2] = {
            {"G", "textures/g.png"}, {"S", "textures/d.png"}, {"H", "textures/d.png"}};
        for (const auto& file : files) {
            // The backdrop uses only columns 16 to 32 and rows 0 to 32 of a 64x64 picture. Its
            // texture coordinates therefore differ from those of a whole picture, and a later test
            // can tell whether they survive letting go.
            ASSERT_TRUE(LoadMenu("$image { $res { $texture \"" + std::string(file[1]) +
                                     "\" $tex_pos 16 0 $tex_size 16 32 } $pos 0 0 $size 640 480 }" + panel,
                                 file[0]));
        }
    }
    // Windows are numbered in load order, 0 for G, 1 for S and 2 for H, so Image(2, 1) is the
    // panel of H.
    static nsStaticImage& Image(int window, int image = 0) {
        return *nsMenuManager::Get()->windows[window]->images[image];
    }
    // "g" and "d" for the backdrops some window still holds, in that order.
    static std::string LiveBackdrops() {
        std::string live;
        for (const char* name : {"textures/g.png", "textures/d.png"}) {
            for (const nsSmartPtr<nsMenuWnd>& window : nsMenuManager::Get()->windows) {
                const TTextureRef& texture = window->images[0]->view.texture;
                if (texture && texture->GetName() == str(name)) {
                    // "textures/" has nine characters, so index 9 is the letter of the file name,
                    // 'g' or 'd'.
                    live += name[9];
                    // One holder is enough: S and H share "d", and without the break it would be
                    // listed twice.
                    break;
                }
            }
        }
        return live;
    }
};

// Closing a screen lets go of the backdrops of windows that are no longer on the stack. With G and
// H open, closing H leaves "g": S shares the backdrop and was never opened, yet drops it as well.
// With S still below H, or H pushed twice, "d" stays. Until something is closed, all backdrops are
// held as read.
TEST_F(MenuPictures, HeldWhileOnTheStackLetGoOnceOff) {
    struct Case {
        const char* name;
        std::vector<const char*> ops; // a window id to open, or nullptr to close
        std::string live;
    } cases[] = {
        {"as read, before any screen closed", {}, "gd"},
        {"the game at start, the help over it", {"G", "H"}, "gd"},
        {"the help closed: the backdrop goes, the screen never opened too", {"G", "H", nullptr}, "g"},
        {"the help opened again", {"G", "H", nullptr, "H"}, "gd"},
        {"the help over the score screen, closed", {"G", "S", "H", nullptr}, "gd"},
        {"a window pushed twice, closed once", {"G", "H", "H", nullptr}, "gd"},
        {"closed and opened in one go", {"G", "S", nullptr, "H"}, "gd"},
        {"everything closed", {"G", "H", nullptr, nullptr}, ""},
    };
    nsMenuManager* menus = nsMenuManager::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings each row back to the state just after loading, whatever the previous row let go.
        for (const nsSmartPtr<nsMenuWnd>& window : menus->windows) {
            window->HoldPictures();
        }
        // The stack is emptied by hand because CloseMenu would let go of the pictures just taken.
        while (!menus->stack.empty()) {
            menus->stack.pop_back();
        }
        for (const char* op : c.ops) {
            // Both branches of the conditional must be void, hence the cast that discards the
            // window OpenMenu returns.
            op ? (void)menus->OpenMenu(op) : menus->CloseMenu();
        }
        EXPECT_EQ(LiveBackdrops(), c.live);
        // A panel is small: reading it again would cost more than it holds.
        EXPECT_TRUE(Image(1, 1).view.texture && Image(2, 1).view.texture);
    }
    // Nothing else holds the backdrop: letting go of it frees it, taking it again reads it anew.
    menus->OpenMenu("G");
    menus->OpenMenu("H");
    // A weak pointer watches the texture without keeping it alive; a strong copy here would itself
    // prevent the release being tested.
    const std::weak_ptr<TTexture> backdrop = Image(2).view.texture;
    const int before = headless::LiveTextures();
    menus->CloseMenu();
    EXPECT_TRUE(backdrop.expired());
    // Exactly one texture goes: G is still on the stack and keeps its backdrop, and the panels are
    // not let go.
    EXPECT_EQ(headless::LiveTextures(), before - 1);
    menus->OpenMenu("H");
    EXPECT_EQ(headless::LiveTextures(), before);
}

TEST_F(MenuPictures, ALetGoPictureIsDrawnAsReadOrNotAtAll) {
    nsStaticImage& help = Image(2);
    // Copies, not references, because the view they come from is what may change below.
    const TVec2 uv0 = help.view.uv0;
    const TVec2 uv1 = help.view.uv1;
    nsMenuManager::Get()->OpenMenu("H");
    // Closing H drops its backdrop, which gives the draw below a picture that has been let go.
    nsMenuManager::Get()->CloseMenu();
    ASSERT_FALSE(help.view.texture);

    // Drawn without being opened, as a test or tool may: the picture is taken again.
    headless::ClearRecords();
    help.Draw();
    ASSERT_TRUE(help.view.texture);
    EXPECT_THAT(DrawnTextures(), ElementsAre("textures/d.png"));
    // Taking the picture again must restore the same part of the texture, not the whole of it.
    EXPECT_EQ(help.view.uv0.x, uv0.x);
    EXPECT_EQ(help.view.uv1.y, uv1.y);

    // Its file went while it was let go: nothing is drawn rather than a blank quad over the screen,
    // until the file is back.
    help.LetGo();
    // S shares the texture, so it has to let go too; otherwise the texture could stay alive in
    // memory and the missing file would go unnoticed.
    Image(1).LetGo();
    mFolder->Remove("textures/d.png");
    headless::ClearRecords();
    nsMenuManager::Get()->OpenMenu("H");
    nsMenuManager::Get()->GetTopMenu()->Draw();
    // The window still opens and draws its panel; only the backdrop is left out.
    EXPECT_THAT(DrawnTextures(), ElementsAre("textures/p.png"));
    mFolder->Copy("textures/d.png", "tests/menu/fixtures/white64.png");
    headless::ClearRecords();
    // The window is not reopened: drawing alone tries the file again, so the earlier failure is
    // not remembered. The backdrop comes before the panel, as in the menu file.
    nsMenuManager::Get()->GetTopMenu()->Draw();
    EXPECT_THAT(DrawnTextures(), ElementsAre("textures/d.png", "textures/p.png"));
}

TEST_F(MenuStack, DestroyingTheManagerSendsNoMessage) {
    nsMenuManager::Get()->OpenMenu("A");
    nsMenuManager::Get()->OpenMenu("B");
    // Opening A and B has logged messages, so the log is emptied to leave only what destruction
    // might send. Two open windows would show up as deactivate or close entries if the manager
    // closed them on its way out.
    MenuLog().clear();
    nsMenuManager::Destroy();
    EXPECT_THAT(MenuLog(), IsEmpty());
}

} // namespace
