// A complete walk of a reader: every block, every key, every getter.
#include "tests/config/reader_walk.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Keeps a hostile text from turning the walk into minutes of work.
constexpr int kMaxNamesPerBlock = 64;
// Limits the moves on one level, and again those of each named search from the root.
constexpr int kMaxSiblings = 64;
constexpr int kMaxKeyRepeats = 8;
constexpr int kMaxBlockVisits = 500;
// Characters the key searches may scan in all: each search runs over the whole current text.
constexpr size_t kMaxScanned = 250000;

// One object is handed by reference through the whole recursion, so the limits hold for the walk
// and not for each level.
struct WalkBudget {
    int visits = 0;
    size_t scanned = 0;
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The names after every marker of the current text, in order, without repeats.
std::vector<std::string> NamesInCurrentText(const nsParseReader* reader) {
    // A block's content is null at the root, where the whole text is the current one.
    const char* text = reader->current.content ? reader->current.content : reader->text;
    std::vector<std::string> names;
    // The search goes on one character after the marker, not after the name, so a marker inside a
    // name starts another: "$a$b" gives "a$b" and "b".
    for (const char* p = std::strchr(text, reader->marker); p && names.size() < kMaxNamesPerBlock;
         p = std::strchr(p + 1, reader->marker)) {
        const char* end = p + 1;
        while (*end && !IsSpace(*end)) {
            ++end;
        }
        // May be empty, as for a lone marker. SelectKey refuses such a name, while EnterBlock
        // takes it as the first block found.
        std::string name(p + 1, end);
        bool seen = false;
        for (const std::string& other : names) {
            seen = seen || other == name;
        }
        if (!seen) {
            names.push_back(name);
        }
    }
    return names;
}

void Append(std::string& digest, const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    digest += buffer;
}

void ReadKeys(nsParseReader* reader, const std::vector<std::string>& names, std::string& digest,
              WalkBudget& budget) {
    const size_t length = std::strlen(reader->current.content ? reader->current.content : reader->text);
    for (const std::string& name : names) {
        if (budget.scanned > kMaxScanned) {
            digest += " <budget>";
            break;
        }
        // Charged ahead at the worst case: eight repeats and the four lookups by name. A text of
        // 1000 characters costs 12000 a name, so 21 names bring the sum to 252000 and the next one
        // is stopped.
        budget.scanned += length * (kMaxKeyRepeats + 4);
        if (!SelectKey(reader, name.c_str())) {
            continue;
        }
        for (int repeat = 0; repeat < kMaxKeyRepeats; ++repeat) {
            // Set again for each repeat, so an output that was not scanned shows up as -1 in the
            // digest.
            float v[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
            Append(digest, " %g", GetFloat(reader));
            GetVector2(reader, &v[0], &v[1]);
            GetColor(reader, &v[0], &v[1], &v[2], &v[3]);
            for (float f : v) {
                Append(digest, ",%g", f);
            }
            if (const char* s = GetString(reader)) {
                if (std::strlen(s) > static_cast<size_t>(kParseStringMax)) {
                    digest += "<too long>";
                }
                digest += " \"" + std::string(s) + "\"";
            }
            // Comes after the getters because it moves the selection they read from.
            if (!NextKey(reader)) {
                break;
            }
        }
        float v[4] = {};
        const float def[4] = {1.0f, 2.0f, 3.0f, 4.0f};
        Append(digest, " r%g", ReadFloat(reader, name.c_str(), 9.0f));
        // These two results stay out of the digest; the calls are made for the reading they do.
        ReadVector2(reader, name.c_str(), &v[0], &v[1], def);
        ReadColor(reader, name.c_str(), &v[0], &v[1], &v[2], &v[3], nullptr);
    }
    Append(digest, " h%g", ReadHAlign(reader));
    Append(digest, " v%g", ReadVAlign(reader));
}

void WalkLevel(nsParseReader* reader, std::string& digest, WalkBudget& budget) {
    ReadKeys(reader, NamesInCurrentText(reader), digest, budget);
    // Keys are read first, so a level without blocks, or one past the limit, is still covered
    // before the return.
    if (budget.visits >= kMaxBlockVisits || !EnterBlock(reader, nullptr)) {
        return;
    }
    for (int sibling = 0; sibling < kMaxSiblings; ++sibling) {
        ++budget.visits;
        digest += " {" + std::string(reader->current.name);
        // The depth of this recursion is bounded by EnterBlock, which refuses to go deeper at its
        // limit.
        WalkLevel(reader, digest, budget);
        digest += " }";
        if (budget.visits >= kMaxBlockVisits || !NextBlock(reader)) {
            break;
        }
    }
    // Pairs with the one successful EnterBlock above. Every way out of the loop reaches it, so the
    // reader ends on the level where it started.
    LeaveBlock(reader);
}

} // namespace

std::string WalkReader(nsParseReader* reader) {
    std::string digest;
    if (!reader) {
        return digest;
    }
    WalkBudget budget;
    WalkLevel(reader, digest, budget);
    // The named searches too, from the root: each name once as a block.
    for (const std::string& name : NamesInCurrentText(reader)) {
        if (EnterBlock(reader, name.c_str())) {
            digest += " [" + name;
            for (int sibling = 0; sibling < kMaxSiblings && NextBlock(reader); ++sibling) {
                digest += "+";
            }
            LeaveBlock(reader);
            digest += "]";
        }
    }
    // If no block is found the reader stays at the root, where LeaveBlock does not move it.
    EnterBlock(reader, "");
    LeaveBlock(reader);
    return digest;
}
