// One cell of the board: its kind and the scratch flags of the group search.
#pragma once

#include <cstdint>

struct nsCell {
    // Scratch flags of CountGroup; they mean nothing between operations.
    bool visited = false;
    bool marked = false;
    // kEmpty, or 0 to the board's kind count minus 1.
    int32_t kind = kEmpty;

    static constexpr int32_t kEmpty = -1;

    bool IsEmpty() const { return kind == kEmpty; }
};
