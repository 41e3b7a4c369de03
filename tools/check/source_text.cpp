// Loading a data file for checking, and the map from the reader's text back to the original lines.
#include "tools/check/source_text.h"

#include "app/pflib.h"
#include "config/parse_file.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Loads a data file, removes its comments and keeps the way back to the original lines. Load
// passes the bytes to SetText, which cuts them at a zero byte, strips them with
// StripCommentsMapped and then builds the line table and the list of glued tokens. LineOf goes
// back in two steps, from stripped offset to original offset and from there to a line.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The first occurrence of word at or after from outside double quotes, the quote flag counted from from.
long FindOutsideQuotes(const std::string& text, size_t from, const char* word) {
    const size_t length = std::strlen(word);
    bool quoted = false;
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == '"') {
            quoted = !quoted;
        } else if (!quoted && text.compare(i, length, word) == 0) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

} // namespace

void StripCommentsMapped(const std::string& input, std::string& output, std::vector<size_t>& origin) {
    output = input;
    origin.resize(input.size());
    for (size_t i = 0; i < origin.size(); ++i) {
        origin[i] = i;
    }
    const char* kinds[3][2] = {{"//", "\n"}, {"/*", "*/"}, {";", "\n"}};
    for (const auto& kind : kinds) {
        for (;;) {
            const long open = FindOutsideQuotes(output, 0, kind[0]);
            if (open < 0) {
                break;
            }
            const long close = FindOutsideQuotes(output, size_t(open) + std::strlen(kind[0]), kind[1]);
            if (close < 0) {
                // An opener without a closer stays in the text and ends the search for its kind;
                // the next kind still gets its turn.
                break;
            }
            const size_t count = size_t(close) + std::strlen(kind[1]) - size_t(open);
            output.erase(size_t(open), count);
            // Both are cut alike to keep one origin per character. For "5// note", newline, "7"
            // the opener is at 1 and the newline at 8, so 8 characters go, leaving "57" with
            // origins 0 and 9.
            origin.erase(origin.begin() + open, origin.begin() + open + long(count));
        }
    }
}

bool nsSourceText::Load(const char* name) {
    mLoaded = false;
    // The game's own file loading: what it cannot read, the game does not see either.
    std::unique_ptr<nsFile> file(nsFile::Load(name));
    if (!file) {
        return false;
    }
    SetText(std::string(file->data, size_t(file->size)));
    return true;
}

void nsSourceText::SetText(const std::string& original) {
    const size_t zero = original.find('\0');
    mZeroByte = zero != std::string::npos;
    mOriginal = mZeroByte ? original.substr(0, zero) : original;
    StripCommentsMapped(mOriginal, mStripped, mOrigin);

    mLineStarts.assign(1, 0);
    for (size_t i = 0; i < mOriginal.size(); ++i) {
        if (mOriginal[i] == '\n') {
            mLineStarts.push_back(i + 1);
        }
    }
    // The text now ends just before the zero byte, so the number of lines begun is that byte's
    // line.
    mZeroLine = mZeroByte ? int(mLineStarts.size()) : 0;
    mGlued.clear();
    for (size_t i = 1; i < mStripped.size(); ++i) {
        // A jump in the origins marks a cut: in "57" above, 9 is not 0 + 1, so offset 1 is listed.
        // A blank on either side still parts the tokens.
        if (mOrigin[i] != mOrigin[i - 1] + 1 && !IsBlank(mStripped[i]) && !IsBlank(mStripped[i - 1])) {
            mGlued.push_back({i});
        }
    }
    mLoaded = true;
}

int nsSourceText::LineOf(size_t strippedOffset) const {
    size_t original = mOriginal.size();
    if (strippedOffset < mOrigin.size()) {
        original = mOrigin[strippedOffset];
    } else if (!mOrigin.empty()) {
        original = mOrigin.back();
    }
    const auto next = std::upper_bound(mLineStarts.begin(), mLineStarts.end(), original);
    return int(next - mLineStarts.begin());
}
