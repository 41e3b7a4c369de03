// The board's picture: grid lines, one image per cell, the lit group under the pointer, and the frame
// strips added on top.
#include "game/board_draw.h"

#include "game/board.h"
#include "game/board_geometry.h"
#include "game/board_hover.h"
#include "game/board_motion.h"
#include "game/worth_preview.h"
#include "render/draw_lines.h"
#include "render/image_view.h"

namespace {

constexpr TColor kGridColor = {0.5f, 0.5f, 0.5f, 1.0f};
constexpr TColor kWhite = {1.0f, 1.0f, 1.0f, 1.0f};
// Under a lit cell: a faint plate that joins the group into one shape.
constexpr TColor kGroupPlate = {0.55f, 0.65f, 0.85f, 0.16f};
// Added over a lit cell's own image: brighter, the same colours and shape.
constexpr TColor kGroupGlow = {0.32f, 0.32f, 0.32f, 1.0f};
// A lit cell is drawn this much larger on every side: it seems to rise a little.
constexpr float kLift = 1.0f;

// The strips lie just outside the board, one above and one below, so the cells never cover them.
constexpr float kStripHeight = 10.0f;

// On the cell edges; the engine lands each line on the pixels just right of or below its edge.
void DrawGrid() {
    for (int c = 0; c <= nsBoard::kColumns; ++c) {
        const float x = CellCorner(c, 0).x;
        DrawLine({x, nsBoard::kTop}, {x, kBoardBottom}, kGridColor);
    }
    for (int r = 0; r <= nsBoard::kRows; ++r) {
        const float y = CellCorner(0, r).y;
        DrawLine({nsBoard::kLeft, y}, {kBoardRight, y}, kGridColor);
    }
}

// Where the cell is seen: its place, unless it moves.
TVec2 SeenCorner(const nsBoardLook& look, int column, int row) {
    if (look.motion && (look.motion->Moving() || look.motion->Shaking())) {
        return look.motion->DrawnAt(column, row);
    }
    return CellCorner(column, row);
}

bool Lit(const nsBoardLook& look, int column, int row) {
    return look.hover && look.hover->Highlights(column, row);
}

void DrawGroupPlates(nsBoard& board, const nsBoardLook& look) {
    nsImageView plate;
    for (int r = 0; r < nsBoard::kRows; ++r) {
        for (int c = 0; c < nsBoard::kColumns; ++c) {
            if (Lit(look, c, r) && !board.At(c, r).IsEmpty()) {
                plate.DrawAt({nsBoard::kCellSize, nsBoard::kCellSize}, kGroupPlate, SeenCorner(look, c, r),
                             0.0f);
            }
        }
    }
}

// Row by row from the top, each row from left to right; lit cells drawn lifted, then lit once more.
void DrawCells(nsBoard& board, const nsBoardLook& look, bool glow) {
    for (int r = 0; r < nsBoard::kRows; ++r) {
        for (int c = 0; c < nsBoard::kColumns; ++c) {
            const int32_t kind = board.At(c, r).kind;
            if (kind < 0 || kind >= board.KindCount()) {
                continue;
            }
            const bool lit = Lit(look, c, r);
            if (glow && !lit) {
                continue;
            }
            // The 32 by 32 image is scaled down to the 25 by 25 cell.
            TVec2 at = SeenCorner(look, c, r);
            float size = nsBoard::kCellSize;
            TColor color = kWhite;
            if (lit) {
                at = {at.x - kLift, at.y - kLift};
                size += 2.0f * kLift;
                color = glow ? kGroupGlow : kWhite;
            } else if (look.motion && look.motion->Shaking()) {
                const float dim = 1.0f - look.motion->Dim(c, r);
                color = {dim, dim, dim, 1.0f};
            }
            if (look.motion && look.motion->Rewinding()) {
                // Cells coming back in a rewind fade in.
                color.a *= look.motion->Shown(c, r);
            }
            board.cellViews[kind].DrawAt({size, size}, color, at, 0.0f);
        }
    }
}

void DrawStrip(const TTextureRef& texture, float y, float u0) {
    nsImageView strip;
    strip.texture = texture;
    strip.pos = {nsBoard::kLeft, y};
    strip.size = {kBoardRight - nsBoard::kLeft, kStripHeight};
    strip.color = kWhite;
    strip.hasTexRect = true;
    strip.uv0 = {u0, 0.0f};
    strip.uv1 = {u0 + 1.0f, 1.0f};
    strip.Draw();
}

} // namespace

void DrawBoard(nsBoard& board, const nsBoardLook& look) {
    TRenderer* renderer = TRenderer::GetInstance();
    DrawGrid();
    const bool lit = look.hover && look.hover->Worth() > 0;
    if (lit) {
        DrawGroupPlates(board, look);
    }
    DrawCells(board, look, false);
    if (lit) {
        renderer->SetBlendMode(TRenderer::kBlendAdd);
        DrawCells(board, look, true);
        renderer->SetBlendMode(TRenderer::kBlendNormal);
    }

    // Both textures are added onto the picture, repeating beyond 0 to 1, sliding opposite ways.
    renderer->SetBlendMode(TRenderer::kBlendAdd);
    renderer->SetTextureMapMode(TRenderer::kMapRepeat, TRenderer::kMapRepeat);
    const float phase = board.framePhase;
    DrawStrip(board.frameTexture, nsBoard::kTop - kStripHeight, phase);
    DrawStrip(board.frameTexture, kBoardBottom, phase);
    DrawStrip(board.frameTexture1, nsBoard::kTop - kStripHeight, -phase);
    DrawStrip(board.frameTexture1, kBoardBottom, -phase);
    renderer->SetTextureMapMode(TRenderer::kMapClamp, TRenderer::kMapClamp);
    renderer->SetBlendMode(TRenderer::kBlendNormal);

    if (look.hover) {
        DrawWorthPreview(look.font, look.hover->Worth(), look.hover->Pointer());
    }
}

void AdvanceFramePhase(nsBoard& board, float frameTime) {
    board.framePhase += 0.2f * frameTime;
    // A phase of exactly 1 stays: it shows the same picture as 0.
    if (board.framePhase > 1.0f) {
        board.framePhase -= 1.0f;
    }
}
