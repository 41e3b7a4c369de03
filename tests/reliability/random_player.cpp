// The random player's choices, and the event source that hands them to the game frame by frame.
#include "tests/reliability/random_player.h"

#include "app/game_main.h"
#include "game/board.h"
#include "game/game_state.h"
#include "game/menu_ingame.h"
#include "menu/menu_button.h"
#include "menu/menu_check.h"
#include "menu/menu_control.h"
#include "menu/menu_edit.h"
#include "menu/menu_manager.h"
#include "menu/menu_wnd.h"
#include "pflib/headless/headless.h"
#include "tests/support/player_click.h"

#include <vector>

namespace {

nsMenuWnd* TopWindow() {
    nsMenuManager* menus = nsMenuManager::Get();
    return menus ? menus->GetTopMenu() : nullptr;
}

nsMenuInGame* InGameOnTop() {
    nsMenuWnd* top = TopWindow();
    return top && top->id == "IDM_INGAME" ? static_cast<nsMenuInGame*>(top) : nullptr;
}

const nsMenuArea* AreaOf(const nsMenuControl* control) {
    if (const auto* button = dynamic_cast<const nsMenuButton*>(control)) {
        return &button->area;
    }
    if (const auto* check = dynamic_cast<const nsMenuCheck*>(control)) {
        return &check->area;
    }
    if (const auto* edit = dynamic_cast<const nsMenuEdit*>(control)) {
        return &edit->area;
    }
    return nullptr;
}

// Keys the controls know, and others.
constexpr int32_t kKeys[] = {TEvent::kBackspace,
                             TEvent::kTab,
                             TEvent::kEnter,
                             TEvent::kEscape,
                             TEvent::kLeft,
                             TEvent::kUp,
                             TEvent::kRight,
                             TEvent::kDown,
                             TEvent::kDelete,
                             TEvent::kF11,
                             TEvent::kSpace,
                             TEvent::kHome,
                             TEvent::kEnd,
                             TEvent::kF1,
                             0,
                             -1};

} // namespace

void nsRandomPlayer::Push(int32_t type, int32_t x, int32_t y, int32_t key, uint32_t dtMs) {
    mSteps.push_back(MakeEventStep(type, x, y, key, dtMs));
}

void nsRandomPlayer::PlanFrames(int count) {
    for (int i = 0; i < count; ++i) {
        // Mostly a steady 60 Hz; now and then no time at all, a stall, or a long pause.
        const int32_t roll = Below(100);
        const uint32_t dt = roll < 80   ? 16
                            : roll < 88 ? 0
                            : roll < 95 ? uint32_t(Below(200))
                            : roll < 99 ? 1000
                                        : 20000;
        Push(TEvent::kFrame, 0, 0, 0, dt);
    }
}

void nsRandomPlayer::PlanClick(int32_t x, int32_t y) {
    PlayerClick(x, y, [this](int32_t type, int32_t px, int32_t py) { Push(type, px, py); });
}

void nsRandomPlayer::PlanBoardClick() {
    nsMenuInGame* screen = InGameOnTop();
    int column = Below(nsBoard::kColumns);
    int row = Below(nsBoard::kRows);
    // Mostly on a cell that is there, so that games move on to their end.
    if (screen && Below(10) < 8) {
        std::vector<std::pair<int, int>> filled;
        for (int c = 0; c < nsBoard::kColumns; ++c) {
            for (int r = 0; r < nsBoard::kRows; ++r) {
                if (!screen->board.At(c, r).IsEmpty()) {
                    filled.emplace_back(c, r);
                }
            }
        }
        if (!filled.empty()) {
            const auto& cell = filled[size_t(Below(int32_t(filled.size())))];
            column = cell.first;
            row = cell.second;
        }
    }
    ++mMoves;
    PlanClick(25 + 25 * column + Below(25), 15 + 25 * row + Below(25));
}

bool nsRandomPlayer::PlanControlClick() {
    nsMenuWnd* top = TopWindow();
    if (!top || top->controls.empty()) {
        return false;
    }
    const nsMenuControl* control = top->controls[size_t(Below(int32_t(top->controls.size())))].Get();
    const nsMenuArea* area = AreaOf(control);
    if (!area || (control->id == "ID_EXIT" && !exitAllowed)) {
        return false;
    }
    // New games now and then only, so that most games are played to their end and the score screen comes;
    // a game that has ended is soon followed by a new one, as a player would do.
    const nsMenuInGame* screen = InGameOnTop();
    const bool ended = screen && screen->gameOver;
    if (control->id == "ID_NEW" && Below(ended ? 2 : 25) != 0) {
        return false;
    }
    const int32_t w = int32_t(area->right - area->left) + 1;
    const int32_t h = int32_t(area->bottom - area->top) + 1;
    const int32_t x = int32_t(control->pos.x + area->left) + Below(w > 0 ? w : 1);
    const int32_t y = int32_t(control->pos.y + area->top) + Below(h > 0 ? h : 1);
    mNewGames += control->id == "ID_NEW" ? 1 : 0;
    PlanClick(x, y);
    return true;
}

void nsRandomPlayer::Plan() {
    const nsMenuInGame* screen = InGameOnTop();
    const int32_t roll = screen && screen->gameOver ? 40 + Below(60) : Below(100);
    if (roll < 35) {
        PlanBoardClick();
    } else if (roll < 50) {
        if (!PlanControlClick()) {
            PlanBoardClick();
        }
    } else if (roll < 62) {
        for (int i = Below(6); i >= 0; --i) {
            Push(TEvent::kMouseMove, Below(700) - 30, Below(540) - 30);
        }
    } else if (roll < 72) {
        const int32_t key = Below(4) == 0 ? Below(256) : kKeys[Below(int32_t(std::size(kKeys)))];
        Push(TEvent::kKeyDown, 0, 0, key);
        Push(TEvent::kChar, 0, 0, Below(4) == 0 ? Below(65536) - 32768 : Below(256));
        Push(TEvent::kKeyUp, 0, 0, key);
    } else if (roll < 76) {
        // A press dragged away, two presses before their releases, a release without a press. Presses and
        // releases pair up as a real mouse pairs them; the window counts presses until they are released.
        const int32_t x = Below(640);
        const int32_t y = Below(480);
        const bool twice = Below(2) == 0;
        Push(TEvent::kMouseDown, x, y);
        if (twice) {
            Push(TEvent::kMouseDown, x, y);
        }
        Push(TEvent::kMouseMove, Below(640), Below(480));
        Push(TEvent::kMouseUp, Below(640), Below(480));
        if (twice) {
            Push(TEvent::kMouseUp, x, y);
        }
        if (Below(3) == 0) {
            Push(TEvent::kMouseUp, Below(640), Below(480));
        }
    } else if (roll < 78) {
        // Events the game does not know: they only go to the engine.
        constexpr int32_t kUnknown[] = {0, 1, 2, 9, 10, 14, 99, -5};
        Push(kUnknown[Below(int32_t(std::size(kUnknown)))], Below(640), Below(480), Below(256));
    } else {
        PlanFrames(1 + Below(30));
    }
}

bool nsRandomPlayer::NextEvent(TEvent& event, uint32_t& atMs) {
    if (checkEveryFrame && mBroken.empty()) {
        mBroken = mInvariants.Check();
    }
    if (!mBroken.empty() || mFramesLeft == 0) {
        return false;
    }
    const std::string top = TopWindow() ? TopWindow()->id.std() : "";
    if (top != mTopBefore && !top.empty() && top != "IDM_INGAME") {
        ++mScreensOpened;
    }
    mTopBefore = top;
    if (mSteps.empty()) {
        Plan();
    }
    // The headless engine notes every sound it was asked for; a long game would pile them up.
    if (mFramesPlayed % 4096 == 0) {
        headless::ClearSounds();
        headless::ClearRecords();
    }
    const Step step = mSteps.front();
    mSteps.pop_front();
    mClockMs += step.dtMs;
    atMs = mClockMs;
    event = step.event;
    // A press goes to the hovered control wherever the pointer is, so a release can come down on "Exit"
    // through any path; unless exiting is allowed, it is let go off the button instead.
    nsMenuWnd* topNow = TopWindow();
    if (!exitAllowed && event.type == TEvent::kMouseUp && topNow && topNow->pressed &&
        topNow->pressed->id == "ID_EXIT" && topNow->pressed->HitTest(float(event.x), float(event.y))) {
        event.x = -100;
        event.y = -100;
    }
    // Keys press the focused control too: one that would press "Exit" is made a key nobody knows.
    if (!exitAllowed && event.type == TEvent::kKeyDown &&
        (event.key == TEvent::kEnter || event.key == TEvent::kSpace) && topNow && !topNow->pressed &&
        topNow->hovered && topNow->hovered->id == "ID_EXIT") {
        event.key = 0;
    }
    --mFramesLeft;
    ++mFramesPlayed;
    return true;
}

void nsRandomPlayer::Play() {
    headless::SetTime(mClockMs);
    headless::SetEventSource([this](TEvent& event, bool& timed, uint32_t& atMs) {
        timed = true;
        return NextEvent(event, atMs);
    });
    GameMain(TPlatform::GetInstance(), "");
    headless::SetEventSource(nullptr);
}
