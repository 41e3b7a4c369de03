// The board's rules: filling, the group search, removal, falling and closing up the columns.
#include "game/board.h"

#include "game/board_geometry.h"
#include "game/removal_feedback.h"

void nsBoard::Fill() {
    // Only the fill reads the clock: each game gets its own board.
    FillFromSeed(TPlatform::Timer());
}

void nsBoard::FillFromSeed(uint32_t seed) {
    // The generator lives only for the fill; nothing else draws from it.
    TRandom random;
    random.Seed(seed);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            nsCell& cell = cells[row][column];
            cell.visited = false;
            cell.marked = false;
            cell.kind = random.RandRange(0, KindCount() - 1);
        }
    }
}

int32_t nsBoard::Click(float x, float y) {
    int column = 0;
    int row = 0;
    if (!CellAt(x, y, column, row)) {
        return 0;
    }
    const uint32_t c = static_cast<uint32_t>(column);
    const uint32_t r = static_cast<uint32_t>(row);

    ClearMarks();
    const int32_t count = CountGroup(c, r, cells[r][c].kind);
    if (count < kMinGroup) {
        return 0;
    }
    RemoveMarked();
    Collapse();
    return count;
}

void nsBoard::Restore(const nsCell (&kept)[kRows][kColumns]) {
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            cells[row][column] = nsCell();
            cells[row][column].kind = kept[row][column].kind;
        }
    }
}

bool nsBoard::HasMoves() {
    // A connected group of three or more always has a cell with two neighbours of its kind (the middle of
    // any three in a row of the group), and such a cell is in a group of at least three: one pass over
    // the cells answers exactly what a search from every cell would.
    ClearMarks();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int32_t kind = cells[row][column].kind;
            // Only the kinds the board deals in count, as in a search per kind.
            if (kind < 0 || kind >= KindCount()) {
                continue;
            }
            const int same = (column + 1 < kColumns && cells[row][column + 1].kind == kind) +
                             (column > 0 && cells[row][column - 1].kind == kind) +
                             (row + 1 < kRows && cells[row + 1][column].kind == kind) +
                             (row > 0 && cells[row - 1][column].kind == kind);
            if (same >= 2) {
                return true;
            }
        }
    }
    return false;
}

int32_t nsBoard::CountGroup(uint32_t column, uint32_t row, int32_t kind) {
    // Unsigned: a step left of column 0 or above row 0 wraps and fails here too.
    if (column >= uint32_t(kColumns) || row >= uint32_t(kRows)) {
        return 0;
    }
    nsCell& cell = cells[row][column];
    if (cell.IsEmpty() || cell.visited) {
        return 0;
    }
    cell.visited = true;
    cell.marked = cell.kind == kind;
    if (!cell.marked) {
        return 0;
    }
    return 1 + CountGroup(column + 1, row, kind) + CountGroup(column - 1, row, kind) +
           CountGroup(column, row + 1, kind) + CountGroup(column, row - 1, kind);
}

void nsBoard::ClearMarks() {
    for (auto& row : cells) {
        for (nsCell& cell : row) {
            cell.visited = false;
            cell.marked = false;
        }
    }
}

void nsBoard::RemoveMarked() {
    if (feedback) {
        feedback->OnRemovalBegin();
    }
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            nsCell& cell = cells[row][column];
            if (!cell.marked) {
                continue;
            }
            cell = nsCell();
            if (feedback) {
                feedback->OnCellRemoved(column, row, BurstPoint(column, row));
            }
        }
    }
    if (feedback) {
        feedback->OnRemovalEnd();
    }
}

void nsBoard::Collapse() {
    for (int column = 0; column < kColumns; ++column) {
        DropColumn(column);
    }
    // Repeating for one column closes a gap of several empty columns at once.
    for (int column = 0; column < kColumns; ++column) {
        while (ColumnGap(column)) {
            ShiftLeft(column);
        }
    }
}

void nsBoard::DropColumn(int column) {
    for (int row = kRows - 1; row >= 0; --row) {
        for (;;) {
            if (!cells[row][column].IsEmpty()) {
                break;
            }
            bool filledAbove = false;
            for (int above = row - 1; above >= 0 && !filledAbove; --above) {
                filledAbove = !cells[above][column].IsEmpty();
            }
            if (!filledAbove) {
                break;
            }
            // Everything above row moves down one; the top cell empties, its flags as they were.
            for (int k = row; k > 0; --k) {
                cells[k][column] = cells[k - 1][column];
            }
            cells[0][column].kind = nsCell::kEmpty;
        }
    }
}

bool nsBoard::ColumnGap(int column) const {
    if (column >= kColumns - 1) {
        return false;
    }
    for (int row = 0; row < kRows; ++row) {
        if (!cells[row][column].IsEmpty()) {
            return false;
        }
    }
    for (int right = column + 1; right < kColumns; ++right) {
        for (int row = 0; row < kRows; ++row) {
            if (!cells[row][right].IsEmpty()) {
                return true;
            }
        }
    }
    return false;
}

void nsBoard::ShiftLeft(int column) {
    for (auto& row : cells) {
        for (int c = column; c < kColumns - 1; ++c) {
            row[c] = row[c + 1];
        }
        row[kColumns - 1].kind = nsCell::kEmpty;
    }
}
