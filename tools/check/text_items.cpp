// Walking one level of a configuration text with the reader's own rules for markers, blocks and braces.
#include "tools/check/text_items.h"

#include <algorithm>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

size_t SkipBlank(const std::string& text, size_t p, size_t end) {
    while (p < end && IsBlank(text[p])) {
        ++p;
    }
    return p;
}

size_t TokenEnd(const std::string& text, size_t p, size_t end) {
    while (p < end && !IsBlank(text[p])) {
        ++p;
    }
    return p;
}

// The brace closing the one at open, counting every brace between; npos when the level ends first.
size_t MatchingBrace(const std::string& text, size_t open, size_t end) {
    int depth = 1;
    for (size_t p = open + 1; p < end; ++p) {
        if (text[p] == '{') {
            ++depth;
        } else if (text[p] == '}' && --depth == 0) {
            return p;
        }
    }
    return std::string::npos;
}

bool HasText(const std::string& text, size_t begin, size_t end) {
    for (size_t p = begin; p < end; ++p) {
        if (!IsBlank(text[p])) {
            return true;
        }
    }
    return false;
}

} // namespace

size_t StringValueEnd(const std::string& text, const nsTextItem& key, size_t end) {
    const size_t open = SkipBlank(text, key.tokenEnd, end);
    if (open >= end || text[open] != '"') {
        return std::string::npos;
    }
    const size_t close = text.find('"', open + 1);
    return close < end ? close + 1 : std::string::npos;
}

nsLevelItems ListItems(const std::string& text, size_t begin, size_t end) {
    nsLevelItems level;
    size_t p = begin;
    // Where unread text could start: after the last block's brace, or the level's start.
    size_t strayFrom = begin;
    std::string lastBlockName;
    size_t lastBlockEnd = std::string::npos;
    while (p < end) {
        const size_t marker = text.find('$', p);
        if (marker == std::string::npos || marker >= end) {
            break;
        }
        if (strayFrom != std::string::npos && HasText(text, strayFrom, marker)) {
            level.stray.push_back({strayFrom, marker});
        }
        strayFrom = std::string::npos;

        nsTextItem item;
        item.marker = marker;
        item.tokenEnd = TokenEnd(text, marker, end);
        item.name = text.substr(marker + 1, item.tokenEnd - marker - 1);
        const size_t next = SkipBlank(text, item.tokenEnd, end);
        if (next < end && text[next] == '{') {
            // The reader takes the first brace at or after the marker, even one inside the name's token.
            const size_t open = text.find('{', marker);
            const size_t close = MatchingBrace(text, open, end);
            item.block = true;
            item.begin = open + 1;
            item.closed = close != std::string::npos;
            item.end = item.closed ? close : end;
            item.afterOtherBlock = lastBlockEnd == marker && lastBlockName != item.name;
            level.items.push_back(item);
            lastBlockName = item.name;
            p = item.closed ? close + 1 : end;
            lastBlockEnd = p;
            strayFrom = p;
            continue;
        }
        item.begin = item.tokenEnd;
        item.end = end;
        const size_t stringEnd = StringValueEnd(text, item, end);
        level.items.push_back(item);
        p = stringEnd != std::string::npos ? stringEnd : marker + 1;
    }
    if (strayFrom != std::string::npos && HasText(text, strayFrom, end)) {
        level.stray.push_back({strayFrom, end});
    }
    // A key's value reaches to the next item, but never back into its own token.
    for (size_t i = 0; i + 1 < level.items.size(); ++i) {
        nsTextItem& item = level.items[i];
        if (!item.block) {
            item.end = std::max(item.begin, level.items[i + 1].marker);
        }
    }
    return level;
}
