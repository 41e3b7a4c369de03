// Muting: the M key from any screen (a held key switches once), the speaker in the panel on a click, and
// the speaker showing the state, lit for a moment after each switch.
#include "game_run.h"

#include "game/menu_ingame.h"
#include "menu/menu_manager.h"
#include "menu/menu_sound_switch.h"

#include <gtest/gtest.h>

namespace {

// The speaker as the shipped in-game menu file places it, and its middle.
nsMenuSoundSwitch* Speaker() {
    return static_cast<nsMenuSoundSwitch*>(InGame()->FindControl("ID_SOUND", nsMenuSoundSwitch::kTypeName));
}
constexpr int kSpeakerX = 590 + 12, kSpeakerY = 84 + 12;

void Key(GameRun& run, int32_t type, int32_t key) {
    run.Event(type, 0, 0, key);
}

TEST(SoundSwitch, MMutesAndUnmutesFromAnyScreenAndAHeldKeySwitchesOnce) {
    GameRun run;
    run.Do([] {
        ASSERT_EQ(TopId(), "IDM_HELP");
        EXPECT_FALSE(TSound::IsMuted()) << "every run starts with sound on";
    });
    Key(run, TEvent::kKeyDown, 'M');
    // Key repeats while M is held.
    Key(run, TEvent::kKeyDown, 'M');
    Key(run, TEvent::kKeyDown, 'M');
    run.Do([] { EXPECT_TRUE(TSound::IsMuted()) << "muted once, with the help on top"; });
    Key(run, TEvent::kKeyUp, 'M');
    run.Do([] {
        nsMenuManager::Get()->CloseMenu();
        EXPECT_EQ(TopId(), "IDM_INGAME");
    });
    for (const int32_t other :
         {int32_t('N'), int32_t(TEvent::kEscape), int32_t(TEvent::kF11), int32_t('m')}) {
        Key(run, TEvent::kKeyDown, other);
        Key(run, TEvent::kKeyUp, other);
    }
    run.Do([] { EXPECT_TRUE(TSound::IsMuted()) << "only M switches"; });
    Key(run, TEvent::kKeyDown, 'M');
    Key(run, TEvent::kKeyUp, 'M');
    run.Do([] { EXPECT_FALSE(TSound::IsMuted()); });
    run.Run();
}

TEST(SoundSwitch, AClickOnTheSpeakerSwitchesWithoutTouchingTheBoardAndItLightsUp) {
    GameRun run;
    std::string board;
    float resting = 0.0f;
    run.Do([&] {
        nsMenuManager::Get()->CloseMenu();
        board = BoardRows();
        ASSERT_NE(Speaker(), nullptr) << "the in-game menu file places the speaker";
        EXPECT_EQ(Speaker()->pos.x, 590.0f);
        EXPECT_EQ(Speaker()->pos.y, 84.0f);
    });
    run.Frames(120);
    run.Do([&] {
        resting = Speaker()->GetAlpha();
        EXPECT_LT(resting, 1.0f);
        EXPECT_FALSE(Speaker()->ShowsMuted());
    });
    run.Click(kSpeakerX, kSpeakerY);
    run.Frames(2);
    run.Do([&] {
        EXPECT_TRUE(TSound::IsMuted());
        EXPECT_TRUE(Speaker()->ShowsMuted());
        EXPECT_FLOAT_EQ(Speaker()->GetAlpha(), 1.0f) << "lit after the switch";
        EXPECT_EQ(BoardRows(), board);
    });
    // Under the pointer it stays a little brighter; away from it, it fades back to rest.
    run.Event(TEvent::kMouseMove, kSpeakerX - 40, kSpeakerY);
    run.Frames(120);
    run.Do([&] { EXPECT_FLOAT_EQ(Speaker()->GetAlpha(), resting) << "back to rest"; });
    run.Click(kSpeakerX, kSpeakerY);
    run.Click(kSpeakerX + 30, kSpeakerY);
    run.Frames(2);
    run.Do([] {
        EXPECT_FALSE(TSound::IsMuted()) << "a second click unmutes; beside the speaker nothing switches";
        EXPECT_FALSE(Speaker()->ShowsMuted());
    });
    run.Run();
}

TEST(SoundSwitch, TabReachesTheSpeakerAndEnterSwitches) {
    GameRun run;
    size_t controls = 0;
    run.Do([&] {
        nsMenuManager::Get()->CloseMenu();
        controls = InGame()->focusOrder.size();
        EXPECT_GE(controls, 5u) << "four buttons and the speaker";
    });
    // One round of Tab over the panel's controls: the speaker gets the focus once.
    int focused = 0;
    for (int i = 0; i < 5; ++i) {
        Key(run, TEvent::kKeyDown, TEvent::kTab);
        Key(run, TEvent::kKeyUp, TEvent::kTab);
        run.Do([&] { focused += InGame()->hovered == Speaker() && InGame()->keyFocus; });
    }
    run.Do([&] {
        EXPECT_EQ(focused, 1) << "Tab reaches the speaker once a round";
        // On to it for the keys below.
        for (size_t i = 0; i < controls && InGame()->hovered != Speaker(); ++i) {
            InGame()->MoveFocus(1);
        }
        ASSERT_EQ(InGame()->hovered, Speaker());
        EXPECT_FALSE(TSound::IsMuted());
    });
    Key(run, TEvent::kKeyDown, TEvent::kEnter);
    Key(run, TEvent::kKeyUp, TEvent::kEnter);
    run.Frames(2);
    run.Do([] {
        EXPECT_TRUE(TSound::IsMuted()) << "Enter on the focused speaker mutes";
        EXPECT_TRUE(Speaker()->ShowsMuted());
    });
    Key(run, TEvent::kKeyDown, TEvent::kSpace);
    Key(run, TEvent::kKeyUp, TEvent::kSpace);
    run.Frames(2);
    run.Do([] { EXPECT_FALSE(TSound::IsMuted()) << "and Space unmutes"; });
    run.Run();
}

} // namespace
