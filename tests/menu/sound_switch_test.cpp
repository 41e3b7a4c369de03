// The speaker as a control of a menu file: placed, drawn, clicked and reached by Tab where its file puts
// it, and switching all sound.
#include "menu/key_state.h"
#include "menu/menu_manager.h"
#include "menu/menu_sound_switch.h"
#include "pflib/headless/headless.h"
#include "tests/menu/menu_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks a sound switch that is placed by menu text like any other control: where it is drawn, how
// clicks and keys toggle the global mute, and when it is absent. Screen builds a window with a
// button and the speaker, Speaker fetches the control, and Click and DrawnAt drive and observe it
// through the window. The mute flag and the key state are shared by the whole program, so the
// fixture resets them around each test. The two pictures are 24 by 24 cells side by side in one
// texture, and that size is what the position checks rely on.
const char* const kSpeakerStyle = R"(
$sound_switch {
    $id "speaker"
    $img_on { $texture "textures/t.png" $tex_pos 0 0 $tex_size 24 24 }
    $img_off { $texture "textures/t.png" $tex_pos 24 0 $tex_size 24 24 }
}
)";

class SoundSwitchControl : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        gKeyState.Clear();
        TSound::SetMuted(false);
        RegisterSoundSwitch(*nsMenuManager::Get());
        ASSERT_TRUE(LoadStyles(std::string(kStyles) + kSpeakerStyle));
    }
    // Undone here as well, so a test that stops while muted does not pass its state on to tests
    // outside this fixture.
    void TearDown() override {
        TSound::SetMuted(false);
        gKeyState.Clear();
        MenuTest::TearDown();
    }

    // A window with a button and the speaker at (x, y).
    nsMenuWnd* Screen(int x, int y, const std::string& style = "speaker") {
        const std::string file = "$simple_button { $id \"ID_NEW\" $style \"b\" $pos 100 100 $text \"a\" }\n"
                                 "$sound_switch { $id \"ID_SOUND\" $style \"" +
                                 style + "\" $pos " + std::to_string(x) + " " + std::to_string(y) + " }\n";
        EXPECT_TRUE(LoadMenu(file, "W"));
        return LastWindow();
    }
    // The cast yields null both when no control is found and when it is of another class, so
    // callers assert on the result before using it.
    static nsMenuSoundSwitch* Speaker(nsMenuWnd* window) {
        return dynamic_cast<nsMenuSoundSwitch*>(window->FindControl("ID_SOUND", "sound_switch"));
    }
    // The moves must come before the press, since a press reaches only a control that is already
    // hovered. For (312, 212) the pointer passes (311, 212) first.
    static void Click(nsMenuWnd* window, float x, float y) {
        window->OnMouseMove(x - 1.0f, y);
        window->OnMouseMove(x, y);
        window->OnMouseDown(x, y);
        window->OnMouseUp(x, y);
    }
    // The corners of the speaker's quad, as drawn by the window.
    static bool DrawnAt(nsMenuWnd* window, float x, float y) {
        headless::ClearRecords();
        window->Draw();
        for (const headless::RenderRecord& record : headless::Records()) {
            // Vertices 0 and 2 are opposite corners. For a speaker at (590, 84) they must be (590,
            // 84) and (614, 108); exact comparison works because whole numbers of this size have
            // exact float values.
            if (record.kind == headless::RenderRecord::kDraw && record.vertices.size() == 4 &&
                record.vertices[0].pos.x == x && record.vertices[0].pos.y == y &&
                record.vertices[2].pos.x == x + 24.0f && record.vertices[2].pos.y == y + 24.0f) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(SoundSwitchControl, IsDrawnAndClickedWhereItsFilePutsIt) {
    struct Place {
        int x, y;
    };
    for (const Place& place : {Place{590, 84}, Place{300, 200}, Place{12, 440}}) {
        SCOPED_TRACE(::testing::Message() << "at " << place.x << ", " << place.y);
        // Each round starts with sound on, even if an expectation failed in the round before and
        // left it muted.
        TSound::SetMuted(false);
        nsMenuWnd* window = Screen(place.x, place.y);
        nsMenuSoundSwitch* speaker = Speaker(window);
        ASSERT_NE(speaker, nullptr);
        EXPECT_TRUE(DrawnAt(window, float(place.x), float(place.y)));

        // Beside it nothing switches; on it, a click mutes, and the next unmutes.
        Click(window, float(place.x) + 40.0f, float(place.y) + 12.0f);
        // An offset of 40 is well past the 24 pixel width, so this click must leave the sound on.
        EXPECT_FALSE(TSound::IsMuted());
        Click(window, float(place.x) + 12.0f, float(place.y) + 12.0f);
        EXPECT_TRUE(TSound::IsMuted());
        // One frame is run before the control's own view of the mute state and its alpha are read.
        speaker->Update(0.016f);
        EXPECT_TRUE(speaker->ShowsMuted());
        EXPECT_FLOAT_EQ(speaker->GetAlpha(), 1.0f) << "lit after the switch";
        // Offset 23 is the last pixel of 24, counted from 0: x = 613 for the speaker at 590.
        Click(window, float(place.x) + 23.0f, float(place.y) + 23.0f);
        EXPECT_FALSE(TSound::IsMuted()) << "its last pixel still counts";
        // Empties the window stack so the next place does not start on top of this round's window.
        nsMenuManager::Get()->stack.clear();
    }
}

// The speaker at y = 40 comes before the button at y = 100 although the button is first in the
// text, so Tab follows the position on screen and not the file order. Tab moves the same hovered
// pointer that the mouse uses, with keyFocus set, and wraps after the last control.
TEST_F(SoundSwitchControl, TabReachesItAndEnterSwitches) {
    nsMenuWnd* window = Screen(300, 40);
    nsMenuSoundSwitch* speaker = Speaker(window);
    ASSERT_NE(speaker, nullptr);
    // Reading order: the speaker above the button comes first.
    ASSERT_EQ(window->focusOrder.size(), 2u);
    window->OnKeyDown(TEvent::kTab, 0);
    EXPECT_EQ(window->hovered, speaker);
    EXPECT_TRUE(window->keyFocus);
    window->OnKeyDown(TEvent::kTab, 0);
    EXPECT_EQ(window->hovered, window->FindControl("ID_NEW"));
    window->OnKeyDown(TEvent::kTab, 0);
    EXPECT_EQ(window->hovered, speaker) << "round again";

    // Down and up together make one activation. Enter mutes and Space then unmutes, so each key
    // shows its own effect.
    window->OnKeyDown(TEvent::kEnter, 0);
    window->OnKeyUp(TEvent::kEnter);
    EXPECT_TRUE(TSound::IsMuted());
    window->OnKeyDown(TEvent::kSpace, 0);
    window->OnKeyUp(TEvent::kSpace);
    EXPECT_FALSE(TSound::IsMuted());
}

// Two different outcomes: when $img_on names a texture that cannot be loaded, the control exists
// but takes neither focus nor clicks; when the style has no $img_on at all, the control is not
// created.
TEST_F(SoundSwitchControl, WithoutItsPictureItIsNotThere) {
    // Adds to the styles loaded in SetUp; the button in Screen still needs its "b".
    ASSERT_TRUE(LoadStyles(R"($sound_switch { $id "ghost" $img_on { $texture "textures/none.png" } })"));
    nsMenuWnd* window = Screen(300, 200, "ghost");
    nsMenuSoundSwitch* speaker = Speaker(window);
    ASSERT_NE(speaker, nullptr);
    ASSERT_EQ(window->focusOrder.size(), 1u) << "no focus for what is not seen: the button alone";
    EXPECT_EQ(window->focusOrder[0], window->FindControl("ID_NEW"));
    // The middle of the 24 by 24 square the speaker would fill at (300, 200).
    Click(window, 312.0f, 212.0f);
    EXPECT_FALSE(TSound::IsMuted());
    // And a style without its first image drops the control.
    ASSERT_TRUE(LoadStyles(R"($sound_switch { $id "quiet" $img_off { $texture "textures/t.png" } })"));
    EXPECT_TRUE(LoadMenu("$sound_switch { $id \"ID_SOUND\" $style \"quiet\" }\n", "V"));
    EXPECT_EQ(LastWindow()->FindControl("ID_SOUND"), nullptr);
}

} // namespace
