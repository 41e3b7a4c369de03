// The font description check: its textures, its characters, and the real loader's verdict.
#include "tools/check/check_font.h"

#include "render/font.h"
#include "render/font_loader.h"
#include "render/font_manager.h"
#include "tools/check/check_layout.h"
#include "tools/check/item_values.h"
#include "tools/check/source_text.h"

#include <memory>
#include <vector>

namespace {

// The loader's truncation into 0..limit-1, or -1.
int ToIndex(float value, int limit) {
    // The range is tested before the cast because converting an out-of-range float to int is
    // undefined. The negated form also turns NaN into -1. With limit 256, -0.5 gives 0, 255.9
    // gives 255 and 256 gives -1.
    if (!(value > -1.0f && value < static_cast<float>(limit))) {
        return -1;
    }
    return static_cast<int>(value);
}

// Tells an absent key from one without a number: the first gives the caller's default, the second
// 0.
float FirstNumber(const nsSourceText& source, const nsLevelItems& level, const char* name, float absent) {
    const nsTextItem* key = FirstItem(level, name, false);
    if (!key) {
        return absent;
    }
    const std::vector<float> numbers = ItemNumbers(source, *key, 1);
    return numbers.empty() ? 0.0f : numbers[0];
}

// A component without a number keeps the value the caller put in: a lone number changes x and
// leaves y. The result tells only that the key exists, not that it held numbers.
bool Pair(const nsSourceText& source, const nsLevelItems& level, const char* name, TVec2& out) {
    const nsTextItem* key = FirstItem(level, name, false);
    if (!key) {
        return false;
    }
    const std::vector<float> numbers = ItemNumbers(source, *key, 2);
    if (numbers.size() > 0) {
        out.x = numbers[0];
    }
    if (numbers.size() > 1) {
        out.y = numbers[1];
    }
    return true;
}

} // namespace

// Failed fonts are remembered as well, so their faults are not reported again. The returned
// reference stays valid while further fonts are added, because map entries do not move.
const nsFontFacts& nsFontCheck::Check(const std::string& name) {
    auto known = mFonts.find(name);
    if (known == mFonts.end()) {
        known = mFonts.emplace(name, Examine(name)).first;
    }
    return known->second;
}

// Reads the description itself to tie faults to lines, then asks LoadFont whether the font really
// loads. A fault noted on the way is provisional: it explains a refusal and is dropped when the
// loader accepts the file.
nsFontFacts nsFontCheck::Examine(const std::string& name) {
    nsFontFacts facts;
    nsSourceText source;
    if (!source.Load(name.c_str())) {
        // Not added to the report here: the caller gets the fault and can report it with what the
        // missing font costs.
        facts.fault = "the file is missing";
        return facts;
    }
    if (source.Stripped().empty()) {
        facts.fault = "the file is empty";
        mReport.Add(name, 0, "the file is empty: the font does not load");
        return facts;
    }
    CheckLayout(source, FontFileRule(), name, mReport);
    const nsLevelItems top = TopItems(source);

    // Textures: those that fail drop out of the list, and later ones move down an index.
    std::vector<TTextureRef> textures;
    if (const nsTextItem* block = FirstItem(top, "textures", true)) {
        const nsLevelItems inside = ItemsOf(source, *block);
        for (const nsTextItem* tex : AllItems(inside, "tex", false)) {
            if (const std::optional<std::string> texName = ItemString(source, *tex)) {
                if (TTextureRef texture = mAssets.Texture(*texName, {name, source.LineOf(tex->marker), ""})) {
                    // Only loaded textures take an index. If the second of three fails, the third
                    // becomes index 1 and a "$tex_id" of 2 names nothing.
                    textures.push_back(texture);
                }
            }
        }
    }
    const nsTextItem* chars = FirstItem(top, "chars_data", true);
    // Textures come first, so a file lacking both is described by its textures. Without any, the
    // characters are skipped, as each would fail on its texture index.
    if (textures.empty()) {
        facts.fault = "none of its textures loads";
    } else if (!chars) {
        facts.fault = "it has no \"$chars_data\" block";
    }

    // Characters, as the loader takes them: each accepted block replaces an earlier one of its code.
    if (chars && !textures.empty()) {
        std::map<int, int> lineOfCode;
        int accepted = 0;
        const nsLevelItems inside = ItemsOf(source, *chars);
        for (const nsTextItem* block : AllItems(inside, "char", true)) {
            const int line = source.LineOf(block->marker);
            // The limit counts accepted blocks, not distinct codes: a repeated code uses up a
            // place, a block left out does not. It is tested before the block is read, so whatever
            // follows the 256th accepted one ends the loop.
            if (accepted == 256) {
                mReport.Add(name, line,
                            "more than 256 characters: the game reads no \"$char\" block from here on");
                break;
            }
            const nsLevelItems keys = ItemsOf(source, *block);
            // A block without "$code" counts as character 0, and one without "$tex_id" uses the
            // first loaded texture.
            const float codeValue = FirstNumber(source, keys, "code", 0.0f);
            const float texValue = FirstNumber(source, keys, "tex_id", 0.0f);
            const int code = ToIndex(codeValue, 256);
            const int texId = ToIndex(texValue, int(textures.size()));
            if (code < 0) {
                mReport.Add(name, line,
                            "character code " + NumberText(codeValue) +
                                " is outside 0 to 255: the character is left out");
                continue;
            }
            if (texId < 0) {
                mReport.Add(name, line,
                            "\"$tex_id\" " + NumberText(texValue) +
                                " names no loaded texture (the font has " + std::to_string(textures.size()) +
                                ", counted from 0): " + CharName(static_cast<unsigned char>(code)) +
                                " is left out");
                continue;
            }
            ++accepted;
            const auto earlier = lineOfCode.find(code);
            if (earlier != lineOfCode.end()) {
                mReport.Add(name, line,
                            CharName(static_cast<unsigned char>(code)) +
                                " is given again: this block replaces the one on line " +
                                std::to_string(earlier->second));
            }
            lineOfCode[code] = line;
            TVec2 coord;
            TVec2 size;
            Pair(source, keys, "coord", coord);
            Pair(source, keys, "size", size);
            const TTextureRef& texture = textures[size_t(texId)];
            const float w = float(texture->GetWidth());
            const float h = float(texture->GetHeight());
            // Touching the edge is allowed: on a texture 256 wide, x 240 with width 16 ends at 256
            // and passes, while width 17 is reported. The character still counts as accepted.
            if (coord.x < 0.0f || coord.y < 0.0f || coord.x + size.x > w || coord.y + size.y > h) {
                mReport.Add(name, line,
                            CharName(static_cast<unsigned char>(code)) + " at " + NumberText(coord.x) + " " +
                                NumberText(coord.y) + " size " + NumberText(size.x) + " " +
                                NumberText(size.y) + " reaches outside its texture \"" +
                                texture->GetName().std() + "\" (" + std::to_string(texture->GetWidth()) +
                                " by " + std::to_string(texture->GetHeight()) + ")");
            }
        }
        // Covers both an empty block and one whose characters were all left out.
        if (accepted == 0) {
            facts.fault = "it has no usable \"$char\" block";
        }
    }

    // The real loader has the last word on what the game gets.
    auto font = std::make_unique<nsFont>();
    facts.loads = LoadFont(font.get(), name.c_str());
    if (facts.loads) {
        facts.fault.clear();
    } else {
        // The loader may refuse a file for a cause the steps above did not find; the general
        // wording keeps the fault from being empty when loads is false.
        if (facts.fault.empty()) {
            facts.fault = "the game's loader refuses it";
        }
        mReport.Add(name, 0, facts.fault + ": the font does not load");
    }
    return facts;
}

void CheckCharacters(const nsFont* font, const std::string& fontName, const std::string& text,
                     const std::string& what, const std::string& file, int line, nsCheckReport& report) {
    if (!font) {
        return;
    }
    bool missing[256] = {};
    std::string listed;
    for (const char c : text) {
        // Plain char may be signed: byte 0xE9 would then be -23 and index before the arrays, while
        // the cast gives 233.
        const auto code = static_cast<unsigned char>(c);
        // The flag lists each missing character once, in order of first use, however often the
        // text repeats it.
        if (!font->glyphs[code].texture && !missing[code]) {
            missing[code] = true;
            listed += (listed.empty() ? "" : ", ") + CharName(code);
        }
    }
    if (!listed.empty()) {
        report.Add(file, line,
                   what + " uses characters the font \"" + fontName + "\" does not have: " + listed +
                       " (they are not drawn)");
    }
}
