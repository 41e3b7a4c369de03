// Reads a font description file: its textures, then one glyph per accepted "char" block.
#include "render/font_loader.h"

#include "config/parse_file.h"
#include "render/font_manager.h"

#include <algorithm>

namespace {

// A character's numbers as the file gives them, in pixels. A later block of the same code that lacks
// a key keeps these, not the values already turned into texture coordinates and pen offsets.
struct RawChar {
    TVec2 coord;
    TVec2 size;
    TVec2 offs;
};

// Truncated toward zero into 0..limit-1, or -1. The range is checked on the float: a cast of a value
// far out of range would be undefined.
int ToIndex(float value, int limit) {
    if (!(value > -1.0f && value < static_cast<float>(limit))) {
        return -1;
    }
    return static_cast<int>(value);
}

void ReadVector(nsParseReader* reader, const char* name, TVec2& value) {
    if (SelectKey(reader, name)) {
        GetVector2(reader, &value.x, &value.y);
    }
}

} // namespace

bool LoadFont(nsFont* font, const char* name) {
    if (!font) {
        return false;
    }
    NormalizeFontName(name, font->name);
    nsParseFile file;
    nsParseReader* reader = file.Open(name);
    if (!reader) {
        return false;
    }
    // Version 0 files give "offs" as extra advance and the character's bottom above the pen line.
    const bool legacyOffsets = ReadFloat(reader, "version", 0.0f) == 0.0f;

    // Textures that do not load are left out, so later ones move down an index.
    if (EnterBlock(reader, "textures")) {
        for (bool more = SelectKey(reader, "tex"); more; more = NextKey(reader)) {
            const char* texName = GetString(reader);
            if (!texName) {
                continue;
            }
            TTextureRef texture = TTexture::Get(texName, 0);
            if (texture) {
                font->textures.push_back(texture);
            }
        }
        LeaveBlock(reader);
    }
    if (font->textures.empty()) {
        return false;
    }
    if (!EnterBlock(reader, "chars_data")) {
        return false;
    }
    if (!EnterBlock(reader, "char")) {
        return false;
    }

    RawChar raw[256];
    const int textureCount = static_cast<int>(font->textures.size());
    int accepted = 0;
    float top = 0.0f;
    float bottom = 0.0f;
    do {
        SelectKey(reader, "code");
        const int code = ToIndex(GetFloat(reader), 256);
        SelectKey(reader, "tex_id");
        const int texId = ToIndex(GetFloat(reader), textureCount);
        if (code < 0 || texId < 0) {
            continue;
        }
        nsGlyph& glyph = font->glyphs[code];
        RawChar& chr = raw[code];
        glyph.texture = font->textures[size_t(texId)];
        ReadVector(reader, "coord", chr.coord);
        ReadVector(reader, "size", chr.size);
        ReadVector(reader, "offs", chr.offs);
        glyph.step = ReadFloat(reader, "step", 0.0f);

        const float w = static_cast<float>(std::max(glyph.texture->GetWidth(), 1u));
        const float h = static_cast<float>(std::max(glyph.texture->GetHeight(), 1u));
        glyph.size = chr.size;
        glyph.offs = chr.offs;
        glyph.uvSize = {chr.size.x / w, chr.size.y / h};
        glyph.uvPos = {chr.coord.x / w, chr.coord.y / h};
        if (legacyOffsets) {
            glyph.step = chr.offs.x + chr.size.x;
            glyph.offs = {0.0f, chr.offs.y + chr.size.y};
        }

        // Screen y grows downward: the top lies offs.y above the pen line.
        const float charTop = -glyph.offs.y;
        const float charBottom = glyph.size.y - glyph.offs.y;
        if (accepted == 0) {
            top = charTop;
            bottom = charBottom;
        } else {
            top = std::min(top, charTop);
            bottom = std::max(bottom, charBottom);
        }
        ++accepted;
    } while (accepted < 256 && NextBlock(reader));

    if (accepted == 0) {
        return false;
    }
    font->lineHeight = bottom - top;
    font->descent = bottom;
    return true;
}
