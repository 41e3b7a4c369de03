// The menu manager: control types, the style file, window registration and the menu stack's messages.
#include "menu/menu_button.h"
#include "menu/menu_button_style.h"
#include "menu/menu_check.h"
#include "menu/menu_check_style.h"
#include "menu/menu_edit.h"
#include "menu/menu_edit_style.h"
#include "menu/menu_manager.h"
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
    EXPECT_THAT(names, ElementsAre("simple_button", "simple_check", "simple_edit"));
}

TEST_F(MenuManager, CreateControlAndStyleByTypeName) {
    struct Case {
        const char* type;
        bool made;
        bool (*isControlClass)(nsMenuControl*);
        bool (*isStyleClass)(nsMenuCtrlStyle*);
    } cases[] = {
        {"simple_button", true, [](nsMenuControl* c) { return dynamic_cast<nsMenuButton*>(c) != nullptr; },
         [](nsMenuCtrlStyle* s) {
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
        std::unique_ptr<nsMenuControl> control(menus->CreateControl(c.type));
        std::unique_ptr<nsMenuCtrlStyle> style(menus->CreateStyle(c.type));
        ASSERT_EQ(control != nullptr, c.made);
        ASSERT_EQ(style != nullptr, c.made);
        if (c.made) {
            EXPECT_TRUE(c.isControlClass(control.get()));
            EXPECT_TRUE(c.isStyleClass(style.get()));
            EXPECT_EQ(control->typeName.std(), c.type);
            EXPECT_EQ(style->typeName.std(), c.type);
        }
    }
}

TEST_F(MenuManager, AmongEqualTypeNamesTheFirstRegisteredWins) {
    nsMenuManager* menus = nsMenuManager::Get();
    menus->RegisterControlType(
        "simple_button", []() -> nsMenuControl* { return new nsMenuEdit(); },
        []() -> nsMenuCtrlStyle* { return new nsMenuEditStyle(); });
    std::unique_ptr<nsMenuControl> control(menus->CreateControl("simple_button"));
    EXPECT_NE(dynamic_cast<nsMenuButton*>(control.get()), nullptr);
}

TEST_F(MenuManager, ControlStartsAsBaseControlUntilTheManagerStampsIt) {
    nsMenuButton button;
    EXPECT_EQ(button.typeName.std(), "base_ctrl");
    EXPECT_EQ(button.id.std(), "noid");
}

// ---------------------------------------------------------------------------------------------------------
// The style file

std::vector<std::string> StyleIds() {
    std::vector<std::string> ids;
    for (const auto& style : nsMenuManager::Get()->styles) {
        ids.push_back(style->typeName.std() + "/" + style->id.std());
    }
    return ids;
}

TEST_F(MenuManager, UnknownBlockBetweenTwoStylesIsSkipped) {
    ASSERT_TRUE(LoadStyles(R"(
        $simple_button { $id "one" $font "fonts/test.txt" $img_up { $tex_size 10 10 } }
        $fancy_slider { $id "mid" $font "fonts/test.txt" $img_up { $tex_size 10 10 } }
        $simple_edit { $id "two" $font "fonts/test.txt" $img_up { $tex_size 10 10 } }
    )"));
    EXPECT_THAT(StyleIds(), ElementsAre("simple_button/one", "simple_edit/two"));
}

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
    EXPECT_FALSE(nsMenuManager::Get()->LoadStyles());
    EXPECT_FALSE(LoadStyles(""));
    EXPECT_THAT(StyleIds(), IsEmpty());
    // A file without blocks is read, and holds no style.
    EXPECT_TRUE(LoadStyles("$id \"loose\""));
    EXPECT_THAT(StyleIds(), IsEmpty());
}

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
    for (const auto& miss : misses) {
        EXPECT_EQ(menus->FindStyle(miss.type, miss.id), nullptr)
            << (miss.type ? miss.type : "(null)") << " / " << (miss.id ? miss.id : "(null)");
    }
}

// ---------------------------------------------------------------------------------------------------------
// Windows and the stack

TEST_F(MenuManager, LoadMenuTakesTheWindowInEveryCase) {
    int destroyed = 0;
    EXPECT_FALSE(nsMenuManager::Get()->LoadMenu("scripts/missing.txt", new LogWnd("A", &destroyed)));
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(LoadMenu("", new LogWnd("B", &destroyed)));
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(nsMenuManager::Get()->LoadMenu(nullptr, new LogWnd("C", &destroyed)));
    EXPECT_EQ(destroyed, 3);
    EXPECT_TRUE(nsMenuManager::Get()->windows.empty());

    ASSERT_TRUE(LoadMenu("$loose 1", new LogWnd("D", &destroyed)));
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(LastWindow()->id.std(), "D");
    nsMenuManager::Destroy();
    EXPECT_EQ(destroyed, 4);
}

class MenuStack : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        ASSERT_TRUE(LoadMenu("$loose 1", "A"));
        ASSERT_TRUE(LoadMenu("$loose 1", "B"));
        // Its file is missing: the id is never registered.
        EXPECT_FALSE(nsMenuManager::Get()->LoadMenu("scripts/missing.txt", new LogWnd("C")));
    }
    static std::vector<std::string> StackIds() {
        std::vector<std::string> ids;
        for (nsMenuWnd* window : nsMenuManager::Get()->stack) {
            ids.push_back(window->id.std());
        }
        return ids;
    }
};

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
        while (!menus->stack.empty()) {
            menus->CloseMenu();
        }
        MenuLog().clear();
        for (const char* op : c.ops) {
            if (op) {
                nsMenuWnd* opened = menus->OpenMenu(op);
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
        EXPECT_EQ(menus->GetTopMenu() ? menus->GetTopMenu()->id.std() : "",
                  c.stack.empty() ? "" : c.stack.back());
    }
    EXPECT_EQ(menus->OpenMenu(nullptr), nullptr);
}

TEST_F(MenuStack, TwoWindowsWithOneIdOpenTheFirst) {
    ASSERT_TRUE(LoadMenu("$loose 1", "A"));
    EXPECT_EQ(nsMenuManager::Get()->OpenMenu("A"), nsMenuManager::Get()->windows[0].Get());
}

TEST_F(MenuStack, DestroyingTheManagerSendsNoMessage) {
    nsMenuManager::Get()->OpenMenu("A");
    nsMenuManager::Get()->OpenMenu("B");
    MenuLog().clear();
    nsMenuManager::Destroy();
    EXPECT_THAT(MenuLog(), IsEmpty());
}

} // namespace
