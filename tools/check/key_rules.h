// What the game's loaders read from each kind of data file: the keys and blocks of every level.
#pragma once

#include <vector>

enum class nsValueKind {
    kString, // a quoted string
    kWord,   // a quoted string, one of a few words; the first word is what anything else counts as
    kNumber, // one number
    kPair,   // two numbers
    kColour, // red green blue and, optionally, alpha, each 0 to 1
};

struct nsKeyRule {
    const char* name = "";
    nsValueKind kind = nsValueKind::kNumber;
    bool repeats = false; // every occurrence is read (size_key, tex)
    std::vector<const char*> words = {};
};

struct nsBlockRule {
    const char* name = "";
    std::vector<nsKeyRule> keys;
    std::vector<const nsBlockRule*> blocks;
    bool repeats = false; // every block of the name is read, not only the first
    // The loader looks for this block by its name: such a search steps over a block whose "$" touches the
    // "}" of a block of another name. Blocks met by a walk over every block of the level are seen.
    bool searchedByName = true;
};

const nsBlockRule& ParticleFileRule();
const nsBlockRule& FontFileRule();
const nsBlockRule& StyleFileRule();
const nsBlockRule& MenuFileRule();
