// The keys and blocks of one level of a configuration text, found the way the reader's searches find them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One "$name value" key or "$name { ... }" block; offsets are into the stripped text.
struct nsTextItem {
    bool block = false;
    std::string name;
    size_t marker = 0;
    size_t tokenEnd = 0; // just after the "$name" token
    // Keys: where the value may lie, up to the next item. Blocks: the inside of the braces.
    size_t begin = 0;
    size_t end = 0;
    bool closed = true;           // blocks: the closing brace was found
    bool afterOtherBlock = false; // blocks: the header touches the "}" of a block of another name
};

// What lies between items that the reader never reads (e.g. a key written without its "$").
struct nsStrayText {
    size_t begin = 0;
    size_t end = 0;
};

struct nsLevelItems {
    std::vector<nsTextItem> items;
    std::vector<nsStrayText> stray;
};

// Lists the items of text[begin, end) in file order. Markers inside a key's quoted string value are not
// taken as items. Keys are found anywhere a "$" stands, as the reader finds them, also inside a token.
nsLevelItems ListItems(const std::string& text, size_t begin, size_t end);

// Offset just after the closing quote of a key's string value, or npos when the value does not start with a
// quote or the string is not closed before end.
size_t StringValueEnd(const std::string& text, const nsTextItem& key, size_t end);
