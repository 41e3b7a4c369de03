// Playing scripts in-process and reading the runner's dumps.
#include "replay_fixture.h"

#include "game/board.h"
#include "tools/replay/replay_run.h"

#include <gtest/gtest.h>

#include <sstream>

// Turns script text into parsed game states and turns boards back into new script lines. PlayText
// parses and runs a script, and ParseDumps reads the printed text into GameDump values.
// LargestGroup picks a move from a dump's board, CellX and CellY give its pixel, and ClickAt
// writes the lines that play it. Tests chain these to extend a script move by move.
int GameDump::EmptyCells() const {
    int count = 0;
    for (const std::string& row : board) {
        for (char cell : row) {
            count += cell == '.';
        }
    }
    return count;
}

std::string PlayText(const std::string& script) {
    std::istringstream in(script);
    std::vector<std::string> errors;
    const replay::Script parsed = replay::ParseScript(in, "test", errors);
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    std::ostringstream out;
    std::ostringstream err;
    replay::PlayScript(parsed, VORPELUND_DATA_DIR, out, err);
    EXPECT_EQ(err.str(), "");
    return out.str();
}

std::vector<GameDump> Play(const std::string& script) {
    return ParseDumps(PlayText(script));
}

namespace {

// "word VALUE" on the next line; the value, or "" (and a failure) when the line is another.
std::string Field(std::istream& in, const std::string& word) {
    std::string line;
    std::getline(in, line);
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // this a prefix test.
    if (line.rfind(word + " ", 0) != 0) {
        ADD_FAILURE() << "expected \"" << word << " ...\", got \"" << line << "\"";
        return "";
    }
    return line.substr(word.size() + 1);
}

} // namespace

std::vector<GameDump> ParseDumps(const std::string& text) {
    std::vector<GameDump> dumps;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        GameDump dump;
        EXPECT_EQ(line, "board");
        // The row count is tested before the read, so the line after the last row stays in the
        // stream for the score. Text that ends early stops the loop.
        for (int row = 0; row < nsBoard::kRows && std::getline(in, line); ++row) {
            EXPECT_EQ(line.size(), size_t(nsBoard::kColumns)) << "row " << row << ": " << line;
            EXPECT_EQ(line.find_first_not_of(".abc"), std::string::npos) << "row " << row << ": " << line;
            dump.board.push_back(line);
        }
        // Field gives "" for a wrong line, and the leading 0 keeps stoi from throwing on it; "012"
        // still reads as 12. The fields must be read in the order they were printed.
        dump.score = std::stoi("0" + Field(in, "score"));
        dump.time = Field(in, "time");
        dump.top = Field(in, "top");
        dump.flying = std::stoi("0" + Field(in, "flying"));
        std::getline(in, line);
        EXPECT_EQ(line, "end");
        dumps.push_back(dump);
        // After a mismatch the reader may be out of step with the text, so going on would only
        // pile up misleading failures.
        if (::testing::Test::HasFailure()) {
            break;
        }
    }
    return dumps;
}

namespace {

int Flood(const std::vector<std::string>& board, std::vector<std::string>& seen, int column, int row,
          char kind) {
    // The bounds are tested first, so the indexing after them stays inside the board.
    if (row < 0 || row >= int(board.size()) || column < 0 || column >= int(board[row].size()) ||
        seen[row][column] || board[row][column] != kind) {
        return 0;
    }
    // Marked before the recursion, or two neighbours would call each other without end. Only the
    // four sides join: three cells in an L count 1 + 1 + 1 = 3, while a diagonal touch adds
    // nothing.
    seen[row][column] = 1;
    return 1 + Flood(board, seen, column + 1, row, kind) + Flood(board, seen, column - 1, row, kind) +
           Flood(board, seen, column, row + 1, kind) + Flood(board, seen, column, row - 1, kind);
}

} // namespace

Move LargestGroup(const std::vector<std::string>& board) {
    std::vector<std::string> seen(board.size(), std::string(nsBoard::kColumns, '\0'));
    Move best;
    for (int row = 0; row < int(board.size()); ++row) {
        for (int column = 0; column < int(board[row].size()); ++column) {
            // Flood has marked the whole group, so each group is measured once, from its first
            // cell in reading order.
            if (board[row][column] == '.' || seen[row][column]) {
                continue;
            }
            const int size = Flood(board, seen, column, row, board[row][column]);
            // The strict comparison keeps the earlier group on a tie. If no group reaches
            // kMinGroup, best keeps its size of 0, which callers read as no move left.
            if (size >= nsBoard::kMinGroup && size > best.size) {
                best = {column, row, size};
            }
        }
    }
    return best;
}

int CellX(int column) {
    return int(nsBoard::kLeft + nsBoard::kCellSize * column + nsBoard::kCellSize / 2);
}

int CellY(int row) {
    return int(nsBoard::kTop + nsBoard::kCellSize * row + nsBoard::kCellSize / 2);
}

std::string ClickAt(unsigned long long ms, int x, int y) {
    std::ostringstream lines;
    // With ms = 2000 the lines fall at 2000, 2020, 2040 and 2060, so the press comes 40 ms after
    // the given time.
    lines << ms << " move " << x - 1 << " " << y << "\n"
          << ms + 20 << " move " << x << " " << y << "\n"
          << ms + 40 << " down " << x << " " << y << "\n"
          << ms + 60 << " up " << x << " " << y << "\n";
    return lines.str();
}
