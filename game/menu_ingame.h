// The in-game screen: the board, the flying scores, the score and clock texts, and the panel's buttons.
#pragma once

#include "game/board.h"
#include "game/board_view.h"
#include "game/move_history.h"
#include "game/score_effects.h"
#include "menu/menu_wnd.h"

#include <cstdint>

class nsMenuInGame : public nsMenuWnd {
  public:
    // Loads the board's and the flying scores' resources; the menu file is read afterwards.
    nsMenuInGame();
    // Releases the score effects, then the board, then the window's items.
    ~nsMenuInGame() override = default;

    // The window's own press handling first; then the board takes the click unless the game is over.
    void OnMouseDown(float x, float y) override;
    // The arrows, Home and End move the board cursor; Space and Enter click its cell's middle. The
    // window's own keys otherwise, and all of them while an edit field is focused; but Space presses no
    // New game or Exit while a game is under way.
    void OnKeyDown(int32_t key, int32_t flags) override;
    // The pointer takes over from the board cursor, which hides; the board follows the pointer.
    void OnMouseMove(float x, float y) override;
    // What a press at the window point does to the board: the move, its flying points, the end.
    void ClickBoard(float x, float y);
    // Runs the clock and the flying numbers, and opens the score screen once the last number landed.
    // The screen's controls get no update.
    void Update(float frameTime) override;
    void Draw() override;
    // "open" starts a new game.
    bool OnMessage(const char* message) override;
    bool OnControlMessage(nsMenuControl* control, const char* message) override;

    // A move was made and its game's score not yet shown: New game or Exit would throw it away.
    bool GameUnderWay() const;
    // "ID_NEW" and "ID_EXIT": the buttons that end the game on the board.
    static bool EndsTheGame(const nsMenuControl* control);
    // Takes back the last move: the board as before it, its points off the score, a game it ended under
    // way again. False when there is no move to take back.
    bool Undo();
    // Makes the move taken back last again, exactly; false when there is none.
    bool Redo();
    bool CanUndo() const { return history.CanUndo(); }

    void StartNewGame();
    void RefreshScoreText();
    void RefreshTimeText();

  private:
    // Sends the move's points flying, and ends the game when the move left no group; the record that
    // carries the points, null when they landed at once.
    const nsFlyingScore* LaunchMoveScore(const nsMove& move);
    // The panel's undo button is dimmed while there is nothing to undo.
    void ShowUndoState();
    // Where credited points taken back leave the score: beside its digits as they are drawn now.
    TVec2 BesideTheScore();
    static constexpr float kBesideTheScore = 12.0f;

  public:
    // Declared in this order so that destruction releases the score effects before the board.
    nsBoard board;
    // The game is over and the score screen has not been opened yet.
    bool scorePending = false;
    // The clock stands and board clicks are ignored.
    bool gameOver = false;
    nsScoreEffects scoreEffects;
    // The score last written into the score text.
    int32_t shownScore = 0;
    // The play time's whole second last written into the clock text; -1 before any.
    int64_t shownSecond = -1;
    // Presentation only: the lit groups, the keys' cursor, where the cells are seen, the refusal.
    nsBoardView view{board};
    // The moves of this game, for undo and redo.
    nsMoveHistory history;
};
