// The loaders' own walk over the top-level blocks of a file, with the place of each block it visits.
#pragma once

#include "config/parse_reader.h"

#include <cstddef>
#include <functional>

// Enters the first top-level block named name (any name for null) and moves on with NextBlock, as the game's
// loaders do, calling visit with the reader on the block and the block's offset in the reader's text (the
// text with comments removed). The reader is back at the top level afterwards.
inline void WalkTopBlocks(nsParseReader* reader, const char* name,
                          const std::function<void(nsParseReader*, size_t)>& visit) {
    if (!reader || reader->depth != 0 || !EnterBlock(reader, name)) {
        return;
    }
    do {
        visit(reader, size_t(reader->current.header - reader->text));
    } while (NextBlock(reader));
    LeaveBlock(reader);
}
