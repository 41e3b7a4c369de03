// Walks a whole configuration text through every reader operation: shared by the tests and the fuzzer.
#pragma once

#include "config/parse_reader.h"

#include <string>

// Enters every block of any name down to the depth limit, moves through the siblings, and reads every
// key named in each block with every getter. Returns a short digest of what was read, so two walks of
// the same text can be compared. Work is bounded however large the text is.
std::string WalkReader(nsParseReader* reader);
