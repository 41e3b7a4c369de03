// The cursor over one configuration text: nested $name blocks and keys with numbers and strings.
//
// The text, as data files are written:
//   $name 1 2.5 -3e2        a key with numbers ('.' is the decimal point in every locale)
//   $name "text $34q$34"    a key with a string; $ and up to three digits is a character code
//   $name { ... }           a block; the brace must stand apart from the name
//   // to the line end, /* to */, ; to the line end: comments (not inside double quotes)
// Names are cut to 63 characters, strings to 255; a reader is inside at most 15 blocks at once. Put
// whitespace after a closing brace: a block search steps over the character that follows it.
//
// A reader never reports errors in words: every operation answers with true/false, a null result or a
// default value, and the caller decides what a missing item means. Malformed text (an unclosed block, an
// unclosed string, a marker at the very end) never makes a search read past the terminating zero.
#pragma once

#include <cstdint>

// Longest item name kept; longer names are cut.
constexpr int kParseNameMax = 63;
// Deepest nesting a reader can be inside at once.
constexpr int kParseMaxDepth = 15;
// Longest string value GetString hands back; longer strings are cut.
constexpr int kParseStringMax = 255;

// Horizontal alignment flags (bits 2-3) and vertical ones (bits 0-1); callers or one of each.
constexpr int kAlignLeft = 4;
constexpr int kAlignRight = 8;
constexpr int kAlignHCenter = 12;
constexpr int kAlignBottom = 1;
constexpr int kAlignTop = 2;
constexpr int kAlignVCenter = 3;

// One block the reader is in (or the root, where every field is empty).
struct ParseLevel {
    char* content = nullptr;           // owned zero-terminated copy of the block's inside; null at the root
    char name[kParseNameMax + 1] = {}; // the block's own name, cut to 63 characters
    const char* header = nullptr;      // the block's $name token inside the parent's text
    bool anyName = false;              // entered without a name: NextBlock takes siblings of any name
};

struct nsParseReader {
    char* text = nullptr;                  // root text after comment removal; not owned
    ParseLevel levels[kParseMaxDepth + 1]; // saved levels; levels[depth] is the parent of current
    int depth = 0;                         // 0 at the root
    ParseLevel current;                    // the block searches run in
    const char* key = nullptr;             // the selected key's marker in the current text, or null
    char keyName[kParseNameMax + 1] = {};  // the name last given to SelectKey, cut to 63 characters
    char marker = '$';
    // Holds the latest GetString result of this reader; copy it before the next GetString.
    char stringBuffer[kParseStringMax + 1] = {};
};

// A new reader at the root of text, or null when text is null or empty or memory runs out. Removes the
// comments from text in place; text must outlive the reader and stay unchanged.
nsParseReader* CreateReader(char* text);
// Frees the reader and every block copy it holds; the text is not freed. Null is ignored.
void FreeReader(nsParseReader* reader);

// Enters the first block of the current text named name (null or empty: of any name). True when entered;
// on false nothing changed. At most kParseMaxDepth blocks deep; a block written "{}" cannot be entered.
bool EnterBlock(nsParseReader* reader, const char* name);
// Replaces the current block by its next sibling (of any name when it was entered with null, else of the
// same name). On false the current block stays current. Never at the root.
bool NextBlock(nsParseReader* reader);
// Goes back to the parent of the current block; nothing at the root. Clears the selected key either way.
void LeaveBlock(nsParseReader* reader);

// Selects the first key of that name in the current block (keys inside nested blocks are not seen).
// A null or empty name is refused and leaves the selection as it was; a miss leaves no key selected.
bool SelectKey(nsParseReader* reader, const char* name);
// Moves the selection to the next key of the selected name; a miss leaves no key selected.
bool NextKey(nsParseReader* reader);

// The selected key's first number; 0 when no key is selected or no number follows the key.
float GetFloat(nsParseReader* reader);
// The selected key's first two / four numbers. False only when no key is selected; outputs that receive
// no number keep their previous contents. Null outputs are skipped.
bool GetVector2(nsParseReader* reader, float* x, float* y);
bool GetColor(nsParseReader* reader, float* r, float* g, float* b, float* a);
// The selected key's string value with $nnn character codes expanded, or null when no key is selected or
// its value is not a closed string. Points into the reader: valid until its next GetString or FreeReader.
const char* GetString(nsParseReader* reader);

// SelectKey and GetFloat in one; def when the key is missing.
float ReadFloat(nsParseReader* reader, const char* name, float def);
// SelectKey and GetVector2 / GetColor in one. On a miss the outputs take def (two / four floats) or zeros
// and the result is false. A present key whose numbers do not scan still gives true.
bool ReadVector2(nsParseReader* reader, const char* name, float* x, float* y, const float* def);
bool ReadColor(nsParseReader* reader, const char* name, float* r, float* g, float* b, float* a,
               const float* def);

// The "h_align" string of the current block: "center" 12, "right" 8, anything else or none 4 (left).
int ReadHAlign(nsParseReader* reader);
// The "v_align" string of the current block: "center" 3, "top" 2, anything else or none 1 (bottom).
int ReadVAlign(nsParseReader* reader);
