// The board's textures, cell images, blast sound and removal bursts.
#include "game/board_resources.h"

#include "game/board.h"

void LoadBoardResources(nsBoard& board) {
    board.frameTexture = TTexture::Get("textures/hud_frame.png", 0);
    board.frameTexture1 = TTexture::Get("textures/hud_frame1.png", 0);

    // The order of the views gives the kinds their images, and their count is the number of kinds.
    const TVec2 cellSize = {32.0f, 32.0f};
    board.cellViews.clear();
    board.cellViews.emplace_back(TVec2{64.0f, 0.0f}, cellSize);
    board.cellViews.emplace_back(TVec2{0.0f, 32.0f}, cellSize);
    board.cellViews.emplace_back(TVec2{32.0f, 32.0f}, cellSize);

    board.removal.blastSound = TSound::Get("sounds/blast.ogg", true, -1);
    // A missing effect file leaves its description empty: those bursts show nothing.
    LoadPartDesc("scripts/part_exp1.txt", board.removal.first);
    LoadPartDesc("scripts/part_exp2.txt", board.removal.second);

    board.Fill();
}
