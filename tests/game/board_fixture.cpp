// Text form of hand-written boards for the board tests.
#include "tests/game/board_fixture.h"

namespace boardtest {

void GiveKinds(nsBoard& board) {
    // A board with its real cell images keeps them.
    if (board.cellViews.empty()) {
        board.cellViews.resize(3);
    }
}

void SetRows(nsBoard& board, const std::vector<std::string>& rows) {
    GiveKinds(board);
    for (auto& row : board.cells) {
        for (nsCell& cell : row) {
            cell = nsCell();
        }
    }
    // The last line must land on the bottom row: two lines on 18 rows give top = 16 and fill rows
    // 16 and 17. A caller may pass at most kRows lines, or top turns negative.
    const int top = nsBoard::kRows - int(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        for (size_t c = 0; c < rows[i].size() && c < size_t(nsBoard::kColumns); ++c) {
            const char ch = rows[i][c];
            board.At(int(c), top + int(i)).kind = ch == '.' ? nsCell::kEmpty : ch - '0';
        }
    }
}

std::vector<std::string> GetRows(const nsBoard& board) {
    std::vector<std::string> rows;
    for (int r = 0; r < nsBoard::kRows; ++r) {
        std::string line;
        for (int c = 0; c < nsBoard::kColumns; ++c) {
            const nsCell& cell = board.At(c, r);
            line += cell.IsEmpty() ? '.' : char('0' + cell.kind);
        }
        // For a line of dots only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
        // whole line is erased.
        line.erase(line.find_last_not_of('.') + 1);
        // Blank rows above the highest cell are dropped; one further down would stay as an empty
        // string.
        if (!line.empty() || !rows.empty()) {
            rows.push_back(line);
        }
    }
    return rows;
}

} // namespace boardtest
