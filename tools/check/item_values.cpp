// Reading key values for the checker with the game's own reader and number scanner.
#include "tools/check/item_values.h"

#include "config/parse_reader.h"
#include "config/scan_float.h"

#include <cstdio>
#include <cstring>

// Turns items found in the stripped text into values, lookups and message text. Strings go through
// a game reader opened over the key's own slice, and numbers through the game's scanner, so the
// game's rules decide what counts. FirstItem and AllItems return pointers into a level listed by
// TopItems or ItemsOf, so that level must outlive them and stay unchanged.
std::optional<std::string> ItemString(const nsSourceText& source, const nsTextItem& key) {
    if (key.block || key.name.empty()) {
        return std::nullopt;
    }
    // The reader itself over just this key: the same quote and character code rules as in the game.
    std::string text = source.Stripped().substr(key.marker, key.end - key.marker);
    // The reader works on a local copy that ends with this key, so a value without its closing
    // quote can not run on into the next key. The copy must stay alive until FreeReader.
    nsParseReader* reader = CreateReader(text.data());
    std::optional<std::string> value;
    if (reader && SelectKey(reader, key.name.c_str())) {
        if (const char* found = GetString(reader)) {
            // Copied into a string of its own, so the result does not depend on the reader freed
            // below.
            value = found;
        }
    }
    FreeReader(reader);
    return value;
}

std::vector<float> ItemNumbers(const nsSourceText& source, const nsTextItem& key, int max) {
    const std::string value = source.Stripped().substr(key.tokenEnd, key.end - key.tokenEnd);
    std::vector<float> numbers;
    const char* p = value.c_str();
    float number = 0.0f;
    // The count is tested first, so nothing is scanned once max is reached: "0.5 10 3" with max 2
    // gives 0.5 and 10, and the 3 is not looked at.
    while (int(numbers.size()) < max && (p = ScanFloat(p, &number)) != nullptr) {
        numbers.push_back(number);
    }
    return numbers;
}

const nsTextItem* FirstItem(const nsLevelItems& level, const char* name, bool block) {
    for (const nsTextItem& item : level.items) {
        if (item.block == block && item.name == name) {
            return &item;
        }
    }
    return nullptr;
}

std::vector<const nsTextItem*> AllItems(const nsLevelItems& level, const char* name, bool block) {
    std::vector<const nsTextItem*> found;
    for (const nsTextItem& item : level.items) {
        if (item.block == block && item.name == name) {
            found.push_back(&item);
        }
    }
    return found;
}

nsLevelItems ItemsOf(const nsSourceText& source, const nsTextItem& block) {
    return ListItems(source.Stripped(), block.begin, block.end);
}

nsLevelItems TopItems(const nsSourceText& source) {
    return ListItems(source.Stripped(), 0, source.Stripped().size());
}

std::string CharName(unsigned char c) {
    // 65 gives 'A', while 10 gives "character 10".
    if (c >= 32 && c < 127) {
        return std::string("'") + char(c) + "'";
    }
    return "character " + std::to_string(int(c));
}

std::string Quote(const std::string& text, size_t maxLength) {
    // Leading and trailing blanks say nothing; the first line is enough to find the place.
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) {
        return "\"\"";
    }
    size_t end = text.find_last_not_of(" \t\r\n") + 1;
    const size_t lineEnd = text.find('\n', begin);
    bool cut = false;
    // The end is already trimmed, so a newline that only trails the text is no cut. For "ab",
    // newline, "cd" the quotation ends after "ab" and is marked with dots.
    if (lineEnd != std::string::npos && lineEnd < end) {
        end = lineEnd;
        cut = true;
    }
    // The limit counts bytes of the text, before codes are written out: one unprintable byte
    // counts once but takes four characters in the message.
    if (end - begin > maxLength) {
        end = begin + maxLength;
        cut = true;
    }
    std::string out = "\"";
    for (size_t i = begin; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\t' || c == '\r') {
            out += ' ';
        } else if (c < 32 || c >= 127) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", c);
            out += code;
        } else {
            out += char(c);
        }
    }
    // The size test protects the opening quote.
    while (out.size() > 1 && out.back() == ' ') {
        out.pop_back();
    }
    return out + (cut ? "...\"" : "\"");
}

std::string NumberText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}
