// The board: 16 columns by 18 rows of cells, and the rules of a move.
#pragma once

#include "app/pflib.h"
#include "game/cell.h"
#include "game/removal_effects.h"
#include "render/image_view.h"

#include <cstdint>
#include <vector>

class nsBoard {
  public:
    static constexpr int kColumns = 16;
    static constexpr int kRows = 18;
    static constexpr int kCellCount = kColumns * kRows;
    static constexpr float kCellSize = 25.0f;
    // Top-left corner of cell (0, 0) in window pixels.
    static constexpr float kLeft = 25.0f;
    static constexpr float kTop = 15.0f;
    static constexpr int kMinGroup = 3;

    nsBoard() = default;
    nsBoard(const nsBoard&) = delete;
    nsBoard& operator=(const nsBoard&) = delete;

    // A new board of random kinds, seeded from the platform timer: boards filled within one millisecond
    // are the same.
    void Fill();
    // The same, from a given seed.
    void FillFromSeed(uint32_t seed);

    // Removes the group under the window point when it has at least three cells; returns its size, else
    // 0 and the board is unchanged.
    int32_t Click(float x, float y);
    // Whether some group of three or more is left.
    bool HasMoves();

    // Depth-first search from (column, row) for cells of kind: marks them and returns how many there are.
    // Neighbours of another kind end up visited but not marked. Outside the board counts 0.
    int32_t CountGroup(uint32_t column, uint32_t row, int32_t kind);
    void ClearMarks();
    // Empties every marked cell and tells the feedback, if any.
    void RemoveMarked();
    // Lets the cells fall, then closes the empty columns up to the left.
    void Collapse();
    void DropColumn(int column);
    // Whether the column is empty while some column to its right is not.
    bool ColumnGap(int column) const;
    void ShiftLeft(int column);

    // Puts back cells kept before a move (an undo): their kinds, the search flags clear.
    void Restore(const nsCell (&kept)[kRows][kColumns]);

    // One kind per cell view.
    int32_t KindCount() const { return static_cast<int32_t>(cellViews.size()); }
    nsCell& At(int column, int row) { return cells[row][column]; }
    const nsCell& At(int column, int row) const { return cells[row][column]; }

    // Presentation (board_resources.h, board_draw.h). The frame phase runs from 0 to 1.
    TTextureRef frameTexture;
    TTextureRef frameTexture1;
    float framePhase = 0.0f;
    std::vector<nsImageView> cellViews;

    // Row by row: cells[row][column].
    nsCell cells[kRows][kColumns];

    // The blast sound and the two removal bursts (board_resources.h loads them).
    nsRemovalEffects removal;
    // Told about every removal: the board's own removal effects, unless a test listens instead; null
    // leaves removals silent.
    IRemovalFeedback* feedback = &removal;
};
