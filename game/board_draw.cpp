// The board's picture: grid lines, one image per cell, and the frame strips added on top.
#include "game/board_draw.h"

#include "game/board.h"
#include "render/draw_lines.h"
#include "render/image_view.h"

namespace {

constexpr TColor kGridColor = {0.5f, 0.5f, 0.5f, 1.0f};
constexpr TColor kWhite = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kRight = nsBoard::kLeft + nsBoard::kCellSize * nsBoard::kColumns;
constexpr float kBottom = nsBoard::kTop + nsBoard::kCellSize * nsBoard::kRows;
// The strips lie just outside the board, one above and one below, so the cells never cover them.
constexpr float kStripHeight = 10.0f;

void DrawGrid() {
    for (int c = 0; c <= nsBoard::kColumns; ++c) {
        const float x = nsBoard::kLeft + nsBoard::kCellSize * float(c);
        DrawLine({x, nsBoard::kTop}, {x, kBottom}, kGridColor);
    }
    for (int r = 0; r <= nsBoard::kRows; ++r) {
        const float y = nsBoard::kTop + nsBoard::kCellSize * float(r);
        DrawLine({nsBoard::kLeft, y}, {kRight, y}, kGridColor);
    }
}

void DrawCells(nsBoard& board) {
    for (int r = 0; r < nsBoard::kRows; ++r) {
        for (int c = 0; c < nsBoard::kColumns; ++c) {
            const int32_t kind = board.At(c, r).kind;
            if (kind < 0 || kind >= board.KindCount()) {
                continue;
            }
            // The 32 by 32 image is scaled down to the 25 by 25 cell.
            nsImageView& view = board.cellViews[kind];
            view.pos = {nsBoard::kLeft + nsBoard::kCellSize * float(c),
                        nsBoard::kTop + nsBoard::kCellSize * float(r)};
            view.origin = {0.0f, 0.0f};
            view.size = {nsBoard::kCellSize, nsBoard::kCellSize};
            view.color = kWhite;
            view.angle = 0.0f;
            view.Draw();
        }
    }
}

void DrawStrip(const TTextureRef& texture, float y, float u0) {
    nsImageView strip;
    strip.texture = texture;
    strip.pos = {nsBoard::kLeft, y};
    strip.size = {kRight - nsBoard::kLeft, kStripHeight};
    strip.color = kWhite;
    strip.hasTexRect = true;
    strip.uv0 = {u0, 0.0f};
    strip.uv1 = {u0 + 1.0f, 1.0f};
    strip.Draw();
}

} // namespace

void DrawBoard(nsBoard& board) {
    DrawGrid();
    DrawCells(board);

    // Both textures are added onto the picture, repeating beyond 0 to 1, sliding opposite ways.
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->SetBlendMode(TRenderer::kBlendAdd);
    renderer->SetTextureMapMode(TRenderer::kMapRepeat, TRenderer::kMapRepeat);
    const float phase = board.framePhase;
    DrawStrip(board.frameTexture, nsBoard::kTop - kStripHeight, phase);
    DrawStrip(board.frameTexture, kBottom, phase);
    DrawStrip(board.frameTexture1, nsBoard::kTop - kStripHeight, -phase);
    DrawStrip(board.frameTexture1, kBottom, -phase);
    renderer->SetTextureMapMode(TRenderer::kMapClamp, TRenderer::kMapClamp);
    renderer->SetBlendMode(TRenderer::kBlendNormal);
}

void AdvanceFramePhase(nsBoard& board, float frameTime) {
    board.framePhase += 0.2f * frameTime;
    // A phase of exactly 1 stays: it shows the same picture as 0.
    if (board.framePhase > 1.0f) {
        board.framePhase -= 1.0f;
    }
}
