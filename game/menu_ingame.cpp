// The in-game screen: a game from its first click to the score screen.
#include "game/menu_ingame.h"

#include "config/parse_reader.h"
#include "game/board_resources.h"
#include "game/game_state.h"
#include "game/games_site.h"
#include "game/menu_help.h"
#include "game/menu_score.h"
#include "game/split_time.h"
#include "menu/key_state.h"
#include "menu/menu_button.h"
#include "menu/menu_control.h"
#include "menu/menu_manager.h"
#include "menu/menu_sound_switch.h"
#include "particles/part_manager.h"
#include "render/text_draw.h"

#include <cstring>

nsMenuInGame::nsMenuInGame() : nsMenuWnd("IDM_INGAME") {
    LoadBoardResources(board);
    LoadScoreEffects(scoreEffects);
    view.Load();
    gScore = 0;
    ResetPlayTime();
}

void nsMenuInGame::StartNewGame() {
    shownScore = 0;
    shownSecond = -1;
    ResetPlayTime();
    gScore = 0;
    board.Fill();
    view.NewGame();
    history.Clear();
    ShowUndoState();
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
        view.PointerGone();
    }
    return false;
}

void nsMenuInGame::OnMouseDown(float x, float y) {
    // A press is offered to the board even when it also pressed a control.
    nsMenuWnd::OnMouseDown(x, y);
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
        view.StepCursor(key == TEvent::kLeft    ? -1
                        : key == TEvent::kRight ? 1
                                                : 0,
                        key == TEvent::kUp     ? -1
                        : key == TEvent::kDown ? 1
                                               : 0);
        return;
    case TEvent::kHome:
    case TEvent::kEnd:
        DropKeyFocus();
        key == TEvent::kHome ? view.CursorHome() : view.CursorEnd();
        return;
    case TEvent::kEnter:
    case TEvent::kSpace:
        if (view.CursorShown()) {
            // One press, one move: a held key's repeats remove nothing more.
            if (!gKeyState.IsRepeat()) {
                const TVec2 point = view.CursorPoint();
                ClickBoard(point.x, point.y);
            }
            return;
        }
        // Space clears groups: it never ends or throws away a game under way; Enter does.
        if (key == TEvent::kSpace && hovered && EndsTheGame(hovered) && GameUnderWay()) {
            return;
        }
        break;
    case TEvent::kTab:
        view.HideCursor();
        break;
    default:
        break;
    }
    nsMenuWnd::OnKeyDown(key, flags);
}

bool nsMenuInGame::GameUnderWay() const {
    if (gameOver && !scorePending) {
        return false;
    }
    return gScore != 0 || !scoreEffects.IsIdle();
}

bool nsMenuInGame::EndsTheGame(const nsMenuControl* control) {
    return control && (control->id == "ID_NEW" || control->id == "ID_EXIT");
}

void nsMenuInGame::OnMouseMove(float x, float y) {
    nsMenuWnd::OnMouseMove(x, y);
    view.PointerAt(x, y);
}

void nsMenuInGame::ClickBoard(float x, float y) {
    if (scorePending || gameOver) {
        return;
    }
    history.Keep(board);
    const int32_t removed = view.Click(x, y);
    if (removed == 0) {
        return;
    }
    nsMove& move = history.Made({x, y}, removed * removed);
    move.number = LaunchMoveScore(move);
    ShowUndoState();
}

const nsFlyingScore* nsMenuInGame::LaunchMoveScore(const nsMove& move) {
    // With all numbers in flight, the points land at once: no record carries them.
    const bool flies = scoreEffects.free != nullptr;
    LaunchScore(scoreEffects, move.points, move.point.x, move.point.y);
    if (!board.HasMoves()) {
        scorePending = true;
        gameOver = true;
    }
    return flies ? scoreEffects.active : nullptr;
}

TVec2 nsMenuInGame::BesideTheScore() {
    const nsStaticText* score = FindText("IDT_SCORE");
    if (!score || !score->font) {
        return {kScoreTargetX, kScoreTargetY};
    }
    // Just left of the digits, so that the number leaving them never covers them.
    const float width = MeasureText(score->font, score->text.c_str()).x * score->scale.x;
    const int horizontal = score->align & kAlignHCenter;
    const float left = horizontal == kAlignRight     ? score->pos.x - width
                       : horizontal == kAlignHCenter ? score->pos.x - 0.5f * width
                                                     : score->pos.x;
    return {left - kBesideTheScore, score->pos.y};
}

void nsMenuInGame::ShowUndoState() {
    if (nsMenuButton* undo = dynamic_cast<nsMenuButton*>(FindControl("ID_UNDO", "simple_button"))) {
        undo->dimmed = !history.CanUndo();
    }
}

bool nsMenuInGame::Undo() {
    nsMove* move = history.Undo();
    if (!move) {
        return false;
    }
    board.Restore(move->before);
    // A number still in flight is called back and never credited; points already credited come off,
    // and are seen leaving the score.
    TVec2 pointsFrom;
    if (!RecallScore(scoreEffects, move->number, pointsFrom)) {
        pointsFrom = BesideTheScore();
        gScore -= move->points;
    }
    move->number = nullptr;
    view.Rewind(move->point, move->points, pointsFrom);
    ShowUndoState();
    // A game the move had ended is under way again: the clock runs, the score screen goes.
    gameOver = false;
    scorePending = false;
    if (nsMenuManager* menus = nsMenuManager::Get()) {
        nsMenuWnd* top = menus->GetTopMenu();
        if (top && top->id == "IDM_SCORE") {
            menus->CloseMenu();
        }
    }
    return true;
}

bool nsMenuInGame::Redo() {
    if (scorePending || gameOver || !history.CanRedo()) {
        return false;
    }
    // The board is as it was before the move: the same click takes the same group.
    nsMove* move = history.Redo();
    if (view.Click(move->point.x, move->point.y) == 0) {
        history.Undo();
        return false;
    }
    move->number = LaunchMoveScore(*move);
    ShowUndoState();
    return true;
}

void nsMenuInGame::Update(float frameTime) {
    if (!gameOver) {
        AdvancePlayTime(frameTime);
    }
    RefreshTimeText();
    view.Update(frameTime);
    UpdateFlyingScores(scoreEffects, frameTime);
    // The speaker alone of the controls follows the sound's state, whichever way it was switched.
    for (const nsSmartPtr<nsMenuControl>& control : controls) {
        if (control->typeName == nsMenuSoundSwitch::kTypeName) {
            control->Update(frameTime);
        }
    }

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
    // Once the game is over no click takes a group, so none is lit.
    view.Draw(scoreEffects.font, !(gameOver || scorePending));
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
    if (control->id == "ID_UNDO") {
        Undo();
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
    // Called every frame, but the clock shows whole seconds: the text is written when one ticks over.
    int32_t h = 0;
    int32_t m = 0;
    int32_t s = 0;
    SplitTime(gPlayTime, h, m, s);
    const int64_t second = int64_t(h) * 3600 + m * 60 + s;
    if (second == shownSecond) {
        return;
    }
    if (nsStaticText* text = FindText("IDT_TIME")) {
        char buffer[32];
        FormatTime(gPlayTime, buffer, sizeof buffer);
        text->text = buffer;
        shownSecond = second;
    }
}
