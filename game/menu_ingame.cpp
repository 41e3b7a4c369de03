// The in-game screen: a game from its first click to the score screen.
#include "game/menu_ingame.h"

#include "game/board_draw.h"
#include "game/board_geometry.h"
#include "game/board_resources.h"
#include "game/game_state.h"
#include "game/games_site.h"
#include "game/menu_help.h"
#include "game/menu_score.h"
#include "game/split_time.h"
#include "menu/key_state.h"
#include "menu/menu_control.h"
#include "menu/menu_manager.h"
#include "particles/part_manager.h"

#include <cstring>

nsMenuInGame::nsMenuInGame() : nsMenuWnd("IDM_INGAME") {
    LoadBoardResources(board);
    LoadScoreEffects(scoreEffects);
    // The rules' bursts go where their cells are seen, which differs while cells still fall.
    motion.target = board.feedback;
    board.feedback = &motion;
    refuseSound = TSound::Get("sounds/refuse.ogg", true, -1);
    soundSwitch.Load();
    gScore = 0;
    ResetPlayTime();
}

void nsMenuInGame::StartNewGame() {
    shownScore = 0;
    ResetPlayTime();
    gScore = 0;
    board.Fill();
    motion.Stop();
    hover.BoardChanged(board);
    cursorHover.BoardChanged(board);
    scorePending = false;
    gameOver = false;
    RefreshScoreText();
    RefreshTimeText();
    // Numbers still flying belong to the old game: they vanish without adding their points.
    StopFlyingScores(scoreEffects);
}

bool nsMenuInGame::OnMessage(const char* message) {
    if (message && std::strcmp(message, "open") == 0) {
        StartNewGame();
        return true;
    }
    // Another screen takes the pointer; whatever it does there, this board shows no stale group.
    if (message && std::strcmp(message, "deactivate") == 0) {
        hover.PointerGone();
    }
    return false;
}

void nsMenuInGame::OnMouseDown(float x, float y) {
    // A press is offered to the board even when it also pressed a control.
    nsMenuWnd::OnMouseDown(x, y);
    if (soundSwitch.HitTest(x, y)) {
        ToggleSound();
        return;
    }
    ClickBoard(x, y);
}

void nsMenuInGame::OnKeyDown(int32_t key, int32_t flags) {
    if (pressed || TakesTyping()) {
        nsMenuWnd::OnKeyDown(key, flags);
        return;
    }
    switch (key) {
    case TEvent::kLeft:
    case TEvent::kRight:
    case TEvent::kUp:
    case TEvent::kDown:
        DropKeyFocus();
        cursor.Step(board,
                    key == TEvent::kLeft    ? -1
                    : key == TEvent::kRight ? 1
                                            : 0,
                    key == TEvent::kUp     ? -1
                    : key == TEvent::kDown ? 1
                                           : 0);
        return;
    case TEvent::kHome:
    case TEvent::kEnd:
        DropKeyFocus();
        key == TEvent::kHome ? cursor.Home(board) : cursor.End(board);
        return;
    case TEvent::kEnter:
    case TEvent::kSpace:
        if (cursor.shown) {
            // One press, one move: a held key's repeats remove nothing more.
            if (!gKeyState.IsRepeat()) {
                ClickBoard(cursor.CentreX(), cursor.CentreY());
            }
            return;
        }
        break;
    case TEvent::kTab:
        cursor.Hide();
        break;
    default:
        break;
    }
    nsMenuWnd::OnKeyDown(key, flags);
}

void nsMenuInGame::OnMouseMove(float x, float y) {
    cursor.Hide();
    nsMenuWnd::OnMouseMove(x, y);
    hover.PointerAt(board, x, y);
}

void nsMenuInGame::ClickBoard(float x, float y) {
    if (scorePending || gameOver) {
        return;
    }
    // The presentation looks at the group first: the rules' result stays as it is either way.
    nsCellGroup group;
    int column = 0;
    int row = 0;
    if (CellAt(x, y, column, row)) {
        FindGroup(board, column, row, group);
    }
    if (group.Removable()) {
        motion.BeforeMove(board, group);
    }
    const int32_t removed = board.Click(x, y);
    if (group.Removable()) {
        motion.AfterMove(board);
    }
    if (removed == 0) {
        // A single cell or a pair: the click was seen, but takes nothing.
        if (group.size > 0) {
            motion.Refuse(group);
            if (refuseSound) {
                refuseSound->Play(false);
            }
        }
        return;
    }
    hover.BoardChanged(board);
    cursorHover.BoardChanged(board);
    LaunchScore(scoreEffects, removed * removed, x, y);
    cursor.KeepOnBoard(board);
    if (!board.HasMoves()) {
        scorePending = true;
        gameOver = true;
    }
}

void nsMenuInGame::Update(float frameTime) {
    if (!gameOver) {
        AdvancePlayTime(frameTime);
    }
    RefreshTimeText();
    AdvanceFramePhase(board, frameTime);
    motion.Update(frameTime);
    UpdateFlyingScores(scoreEffects, frameTime);
    cursor.KeepOnBoard(board);
    // The cursor lights its group as the pointer does; searched again only when it reaches another cell.
    if (cursor.shown) {
        cursorHover.PointerAt(board, cursor.CentreX(), cursor.CentreY());
    }
    soundSwitch.Update(frameTime);

    // The score screen waits for the last number, so it always shows the whole score.
    if (scorePending && scoreEffects.IsIdle()) {
        scorePending = false;
        if (nsMenuManager* menus = nsMenuManager::Get()) {
            if (nsMenuWnd* opened = menus->OpenMenu("IDM_SCORE")) {
                if (opened->id == "IDM_SCORE") {
                    static_cast<nsMenuScore*>(opened)->ShowResult(gScore, gPlayTime);
                }
            }
        }
    }
    if (gScore != shownScore) {
        RefreshScoreText();
        shownScore = gScore;
    }
}

void nsMenuInGame::Draw() {
    nsMenuWnd::Draw();
    soundSwitch.Draw();
    nsBoardLook look;
    look.motion = &motion;
    // Once the game is over no click takes a group, so none is lit; while the keys lead, the group lit is
    // the cursor's, never the resting pointer's as well.
    look.hover = (gameOver || scorePending) ? nullptr : cursor.shown ? &cursorHover : &hover;
    look.font = scoreEffects.font;
    DrawBoard(board, look);
    cursor.Draw(board);
    DrawFlyingScores(scoreEffects);
    if (gPartManager) {
        gPartManager->Draw();
    }
}

bool nsMenuInGame::OnControlMessage(nsMenuControl* control, const char* message) {
    if (!control || !message || std::strcmp(message, "button_click") != 0) {
        return false;
    }
    TPlatform* platform = TPlatform::GetInstance();
    if (control->id == "ID_MORE_GAMES") {
        platform->OpenBrowser(GamesSite());
        return true;
    }
    if (control->id == "ID_ONLINE") {
        platform->OpenBrowser(str::format("%s/game.php?game=vorpelund", GamesSite()));
        return true;
    }
    if (control->id == "ID_NEW") {
        StartNewGame();
        if (gShowHelpOnNewGame) {
            if (nsMenuManager* menus = nsMenuManager::Get()) {
                menus->OpenMenu("IDM_HELP");
            }
        }
        return true;
    }
    if (control->id == "ID_EXIT") {
        platform->Exit(0);
        return true;
    }
    return false;
}

void nsMenuInGame::RefreshScoreText() {
    if (nsStaticText* text = FindText("IDT_SCORE")) {
        text->text = str::format("%d", static_cast<int>(gScore));
    }
}

void nsMenuInGame::RefreshTimeText() {
    if (nsStaticText* text = FindText("IDT_TIME")) {
        char buffer[32];
        FormatTime(gPlayTime, buffer, sizeof buffer);
        text->text = buffer;
    }
}
