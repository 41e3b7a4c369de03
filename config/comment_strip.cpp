// Comment removal: one pass per kind, compacting the text as it goes.
#include "config/comment_strip.h"

#include <cstring>

namespace {

struct CommentKind {
    const char* opener;
    const char* closer;
};

// The order matters: a "//" line is gone before a "/*" inside it could open a block comment.
constexpr CommentKind kKinds[] = {{"//", "\n"}, {"/*", "*/"}, {";", "\n"}};

// Openers and closers are one or two characters: a plain loop beats the library calls per character.
bool StartsWith(const char* text, const char* word) {
    for (; *word; ++word, ++text) {
        if (*text != *word) {
            return false;
        }
    }
    return true;
}

// The first closer at or after text outside double quotes, the quote flag counted from text on.
const char* FindCloser(const char* text, const char* closer) {
    const char stops[] = {'"', closer[0], '\0'};
    bool quoted = false;
    for (const char* p = text;;) {
        // Runs that can hold neither a quote nor the closer go by in one library call.
        p += std::strcspn(p, quoted ? "\"" : stops);
        if (*p == '\0') {
            return nullptr;
        }
        if (*p == '"') {
            quoted = !quoted;
        } else if (StartsWith(p, closer)) {
            return p;
        }
        ++p;
    }
}

// Removing each comment and searching again from the start of the text gives the same result as going
// on from the cut, since the text before the cut is unchanged and held no opener: only an opener formed
// by the last kept character and the first one after the cut is new. So the text is compacted in one
// pass: out is the end of what is kept, in the next unread character.
void StripKind(char* text, const CommentKind& kind) {
    const size_t openerLength = std::strlen(kind.opener);
    const size_t closerLength = std::strlen(kind.closer);
    char* out = text;
    const char* in = text;
    bool quoted = false;
    bool justCut = false;
    const char stops[] = {'"', kind.opener[0], '\0'};
    while (*in) {
        if (!justCut) {
            const size_t run = std::strcspn(in, quoted ? "\"" : stops);
            if (run > 0) {
                if (out != in) {
                    std::memmove(out, in, run);
                }
                out += run;
                in += run;
                continue;
            }
        }
        // An opener formed across the cut: its first character is the last one kept.
        const bool straddles =
            justCut && openerLength == 2 && out > text && out[-1] == kind.opener[0] && *in == kind.opener[1];
        justCut = false;
        const char* body = nullptr;
        if (straddles) {
            body = in + 1;
        } else if (*in == '"') {
            quoted = !quoted;
        } else if (!quoted && StartsWith(in, kind.opener)) {
            body = in + openerLength;
        }
        if (body) {
            const char* closer = FindCloser(body, kind.closer);
            if (!closer) {
                break;
            }
            if (straddles) {
                --out;
            }
            in = closer + closerLength;
            // The flag was clear at the opener, and the text before it is unchanged.
            quoted = false;
            justCut = true;
            continue;
        }
        *out++ = *in++;
    }
    if (out != in) {
        std::memmove(out, in, std::strlen(in) + 1);
    }
}

} // namespace

void StripComments(char* text) {
    if (!text) {
        return;
    }
    for (const CommentKind& kind : kKinds) {
        StripKind(text, kind);
    }
}
