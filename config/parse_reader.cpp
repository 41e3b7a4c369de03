// The configuration reader: plain linear scans over the current block's text.
#include "config/parse_reader.h"

#include "config/comment_strip.h"
#include "config/scan_float.h"

#include <cstring>
#include <new>

namespace {

// ---------------------------------------------------------------------------------------------------------
// Tokens and searches. Every scan stops at the terminating zero, so malformed text cannot lead a search
// out of its buffer.

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

const char* SkipSpace(const char* p) {
    while (IsSpace(*p)) {
        ++p;
    }
    return p;
}

const char* TokenEnd(const char* p) {
    while (*p && !IsSpace(*p)) {
        ++p;
    }
    return p;
}

// The token at p is the marker followed by exactly name.
bool TokenMatches(const char* p, char marker, const char* name) {
    if (*p != marker) {
        return false;
    }
    const size_t length = std::strlen(name);
    return static_cast<size_t>(TokenEnd(p) - p) == length + 1 && std::strncmp(p + 1, name, length) == 0;
}

// A marker begins a block when the token after its own starts with a brace.
bool IsBlockHeader(const char* p) {
    return *SkipSpace(TokenEnd(p)) == '{';
}

// The brace that closes the block opened at open, counting every brace in between; null when the text
// ends first.
const char* MatchingBrace(const char* open) {
    int depth = 1;
    for (const char* p = open + 1; *p; ++p) {
        if (*p == '{') {
            ++depth;
        } else if (*p == '}' && --depth == 0) {
            return p;
        }
    }
    return nullptr;
}

// Just after the brace that closes the first block opened at or after p, or the end of the text.
const char* SkipBlock(const char* p) {
    const char* open = std::strchr(p, '{');
    const char* close = open ? MatchingBrace(open) : nullptr;
    return close ? close + 1 : p + std::strlen(p);
}

const char* FindBlock(const char* p, char marker, const char* name) {
    const bool named = name && *name;
    while ((p = std::strchr(p, marker)) != nullptr) {
        if (IsBlockHeader(p)) {
            if (!named || TokenMatches(p, marker, name)) {
                return p;
            }
            // Skipping a block of another name also steps over the character after its brace.
            p = SkipBlock(p);
            if (*p == '\0') {
                return nullptr;
            }
        }
        ++p;
    }
    return nullptr;
}

// Keys of nested blocks are skipped with their block, so only the current level's keys are found.
const char* FindKey(const char* p, char marker, const char* name) {
    while ((p = std::strchr(p, marker)) != nullptr) {
        if (IsBlockHeader(p)) {
            p = SkipBlock(p);
            continue;
        }
        if (TokenMatches(p, marker, name)) {
            return p;
        }
        ++p;
    }
    return nullptr;
}

void CopyName(char* out, const char* name, size_t length) {
    if (length > static_cast<size_t>(kParseNameMax)) {
        length = kParseNameMax;
    }
    std::memcpy(out, name, length);
    out[length] = '\0';
}

// Fills level from the block header at p: its name and a copy of its inside. False for a block with
// nothing between its braces, or when memory runs out.
bool ReadLevel(const char* header, ParseLevel& level) {
    const char* brace = std::strchr(header, '{');
    const char* close = MatchingBrace(brace);
    // An unclosed block's inside runs to the end of the text.
    const char* contentEnd = close ? close : brace + std::strlen(brace);
    const size_t length = static_cast<size_t>(contentEnd - (brace + 1));
    if (length == 0) {
        return false;
    }
    char* content = new (std::nothrow) char[length + 1];
    if (!content) {
        return false;
    }
    std::memcpy(content, brace + 1, length);
    content[length] = '\0';
    level.content = content;
    CopyName(level.name, header + 1, static_cast<size_t>(TokenEnd(header) - header - 1));
    level.header = header;
    return true;
}

const char* CurrentText(const nsParseReader* reader) {
    return reader->current.content ? reader->current.content : reader->text;
}

// Scans the selected key's numbers into out; returns how many were read. The key's own token is matched
// as plain characters, so nothing in a name can act as a scan directive.
int ScanNumbers(const nsParseReader* reader, float* out, int count) {
    const char* p = reader->key;
    if (*p != reader->marker) {
        return 0;
    }
    ++p;
    const size_t length = std::strlen(reader->keyName);
    if (std::strncmp(p, reader->keyName, length) != 0) {
        return 0;
    }
    p += length;
    int scanned = 0;
    while (scanned < count && (p = ScanFloat(p, &out[scanned])) != nullptr) {
        ++scanned;
    }
    return scanned;
}

bool IsString(const char* value, const char* word) {
    return value && std::strcmp(value, word) == 0;
}

// Replaces each '$' and up to three digits after it by the character of that code; a '$' without digits
// is dropped. Always searches again from the start, so a code of 36 gives a '$' that is expanded too.
void ExpandCharCodes(char* text) {
    char* p = nullptr;
    while ((p = std::strchr(text, '$')) != nullptr) {
        int digits = 0;
        int code = 0;
        while (digits < 3 && p[1 + digits] >= '0' && p[1 + digits] <= '9') {
            code = code * 10 + (p[1 + digits] - '0');
            ++digits;
        }
        const char* rest = p + 1 + digits;
        if (digits > 0) {
            *p++ = static_cast<char>(code & 0xff);
        }
        std::memmove(p, rest, std::strlen(rest) + 1);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Creation and levels.

nsParseReader* CreateReader(char* text) {
    if (!text || !*text) {
        return nullptr;
    }
    nsParseReader* reader = new (std::nothrow) nsParseReader;
    if (!reader) {
        return nullptr;
    }
    StripComments(text);
    reader->text = text;
    return reader;
}

void FreeReader(nsParseReader* reader) {
    if (!reader) {
        return;
    }
    delete[] reader->current.content;
    for (int i = 1; i <= reader->depth; ++i) {
        delete[] reader->levels[i].content;
    }
    delete reader;
}

bool EnterBlock(nsParseReader* reader, const char* name) {
    if (!reader || !reader->text || reader->depth >= kParseMaxDepth) {
        return false;
    }
    const char* header = FindBlock(CurrentText(reader), reader->marker, name);
    ParseLevel level;
    if (!header || !ReadLevel(header, level)) {
        return false;
    }
    level.anyName = (name == nullptr);
    ++reader->depth;
    reader->levels[reader->depth] = reader->current;
    reader->current = level;
    reader->key = nullptr;
    return true;
}

bool NextBlock(nsParseReader* reader) {
    if (!reader || !reader->text || !reader->current.content || !reader->current.header) {
        return false;
    }
    // The sibling search starts right at the end of the current block: a '$' just after its brace counts.
    const char* after = SkipBlock(reader->current.header);
    const char* header =
        FindBlock(after, reader->marker, reader->current.anyName ? nullptr : reader->current.name);
    ParseLevel level;
    if (!header || !ReadLevel(header, level)) {
        return false;
    }
    level.anyName = reader->current.anyName;
    delete[] reader->current.content;
    reader->current = level;
    reader->key = nullptr;
    return true;
}

void LeaveBlock(nsParseReader* reader) {
    if (!reader) {
        return;
    }
    if (reader->current.content) {
        delete[] reader->current.content;
        reader->current = reader->levels[reader->depth];
        reader->levels[reader->depth] = ParseLevel();
        --reader->depth;
    }
    reader->key = nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Keys and values.

bool SelectKey(nsParseReader* reader, const char* name) {
    if (!reader || !reader->text || !name || !*name) {
        return false;
    }
    reader->key = FindKey(CurrentText(reader), reader->marker, name);
    CopyName(reader->keyName, name, std::strlen(name));
    return reader->key != nullptr;
}

bool NextKey(nsParseReader* reader) {
    if (!reader || !reader->key || !reader->keyName[0]) {
        return false;
    }
    reader->key = FindKey(reader->key + 1, reader->marker, reader->keyName);
    return reader->key != nullptr;
}

float GetFloat(nsParseReader* reader) {
    // A key with no number after it (a string, or nothing) reads as 0, like a missing key.
    float value = 0.0f;
    if (reader && reader->key) {
        ScanNumbers(reader, &value, 1);
    }
    return value;
}

namespace {

// Scans up to count numbers and stores those read where an output is given; the rest keep their values.
bool GetNumbers(nsParseReader* reader, float* const* outputs, int count) {
    if (!reader || !reader->key) {
        return false;
    }
    float values[4] = {};
    const int scanned = ScanNumbers(reader, values, count);
    for (int i = 0; i < scanned; ++i) {
        if (outputs[i]) {
            *outputs[i] = values[i];
        }
    }
    return true;
}

bool ReadNumbers(nsParseReader* reader, const char* name, float* const* outputs, int count,
                 const float* def) {
    if (reader && name && SelectKey(reader, name) && GetNumbers(reader, outputs, count)) {
        return true;
    }
    for (int i = 0; i < count; ++i) {
        if (outputs[i]) {
            *outputs[i] = def ? def[i] : 0.0f;
        }
    }
    return false;
}

} // namespace

bool GetVector2(nsParseReader* reader, float* x, float* y) {
    float* const outputs[] = {x, y};
    return GetNumbers(reader, outputs, 2);
}

bool GetColor(nsParseReader* reader, float* r, float* g, float* b, float* a) {
    float* const outputs[] = {r, g, b, a};
    return GetNumbers(reader, outputs, 4);
}

const char* GetString(nsParseReader* reader) {
    if (!reader || !reader->key) {
        return nullptr;
    }
    const char* value = SkipSpace(TokenEnd(reader->key));
    if (*value != '"') {
        return nullptr;
    }
    const char* close = std::strchr(value + 1, '"');
    if (!close) {
        return nullptr;
    }
    size_t length = static_cast<size_t>(close - (value + 1));
    if (length > static_cast<size_t>(kParseStringMax)) {
        length = kParseStringMax;
    }
    std::memcpy(reader->stringBuffer, value + 1, length);
    reader->stringBuffer[length] = '\0';
    ExpandCharCodes(reader->stringBuffer);
    return reader->stringBuffer;
}

float ReadFloat(nsParseReader* reader, const char* name, float def) {
    if (!reader || !name || !SelectKey(reader, name)) {
        return def;
    }
    return GetFloat(reader);
}

bool ReadVector2(nsParseReader* reader, const char* name, float* x, float* y, const float* def) {
    float* const outputs[] = {x, y};
    return ReadNumbers(reader, name, outputs, 2, def);
}

bool ReadColor(nsParseReader* reader, const char* name, float* r, float* g, float* b, float* a,
               const float* def) {
    float* const outputs[] = {r, g, b, a};
    return ReadNumbers(reader, name, outputs, 4, def);
}

int ReadHAlign(nsParseReader* reader) {
    const char* value = SelectKey(reader, "h_align") ? GetString(reader) : nullptr;
    if (IsString(value, "center")) {
        return kAlignHCenter;
    }
    if (IsString(value, "right")) {
        return kAlignRight;
    }
    return kAlignLeft;
}

int ReadVAlign(nsParseReader* reader) {
    const char* value = SelectKey(reader, "v_align") ? GetString(reader) : nullptr;
    if (IsString(value, "center")) {
        return kAlignVCenter;
    }
    if (IsString(value, "top")) {
        return kAlignTop;
    }
    return kAlignBottom;
}
