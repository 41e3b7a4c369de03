// Muting: the M key from any screen (a held key switches once), the speaker in the panel on a click, and
// the speaker showing the state, lit for a moment after each switch.
#include "game_run.h"

#include "game/menu_ingame.h"
#include "menu/menu_manager.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSpeakerX = int(nsSoundSwitch::kLeft) + 12, kSpeakerY = int(nsSoundSwitch::kTop) + 12;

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
    });
    run.Frames(120);
    run.Do([&] {
        resting = InGame()->soundSwitch.GetAlpha();
        EXPECT_LT(resting, 1.0f);
        EXPECT_FALSE(InGame()->soundSwitch.ShowsMuted());
    });
    run.Click(kSpeakerX, kSpeakerY);
    run.Frames(2);
    run.Do([&] {
        EXPECT_TRUE(TSound::IsMuted());
        EXPECT_TRUE(InGame()->soundSwitch.ShowsMuted());
        EXPECT_FLOAT_EQ(InGame()->soundSwitch.GetAlpha(), 1.0f) << "lit after the switch";
        EXPECT_EQ(BoardRows(), board);
    });
    run.Frames(120);
    run.Do([&] { EXPECT_FLOAT_EQ(InGame()->soundSwitch.GetAlpha(), resting) << "back to rest"; });
    run.Click(kSpeakerX, kSpeakerY);
    run.Click(kSpeakerX + 30, kSpeakerY);
    run.Frames(2);
    run.Do([] {
        EXPECT_FALSE(TSound::IsMuted()) << "a second click unmutes; beside the speaker nothing switches";
        EXPECT_FALSE(InGame()->soundSwitch.ShowsMuted());
    });
    run.Run();
}

} // namespace
