// The restarting comment removal that the one-pass removal is checked against.
#include "tests/config/reference_strip.h"

#include <cstring>

namespace {

// Removes comments by finding an opener outside double quotes, cutting through its closer and
// searching again from the first character. Quote state is counted afresh from the given start,
// and -1 means not found.
long FindOutsideQuotes(const std::string& text, size_t from, const char* word) {
    bool quoted = false;
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == '"') {
            quoted = !quoted;
        } else if (!quoted && text.compare(i, std::strlen(word), word) == 0) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

} // namespace

std::string ReferenceStrip(std::string text) {
    const char* kinds[3][2] = {{"//", "\n"}, {"/*", "*/"}, {";", "\n"}};
    for (const auto& kind : kinds) {
        for (;;) {
            // Each kind is finished before the next begins; an opener without a closer ends its
            // kind and stays in the text.
            const long open = FindOutsideQuotes(text, 0, kind[0]);
            if (open < 0) {
                break;
            }
            const long close = FindOutsideQuotes(text, open + std::strlen(kind[0]), kind[1]);
            if (close < 0) {
                break;
            }
            text.erase(open, close + std::strlen(kind[1]) - open);
        }
    }
    return text;
}
