// Rasterises the game's character set from a TrueType font with FreeType.
#include "tools/font_baker/glyph_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace {

// Turns one font file into glyph bitmaps with their metrics, in ascending code order. RasterGlyphs
// opens FreeType and the face, sets the size once, and then, for each code IsBakedCode lets
// through, has RenderGlyph fill the face's one glyph slot and copies the result out before the
// next load overwrites it. The first failure ends the loop with a message, and glyphs appended
// before it stay in the list.
bool IsBakedCode(int code) {
    return (code >= 32 && code <= 126) || code >= 160;
}

// The glyph's bitmap in face->glyph. The outline is hinted at the face's size before it is magnified, so
// every scale draws the shape the 1x bitmap shows.
bool RenderGlyph(FT_Face face, FT_UInt index, int scale) {
    if (scale == 1) {
        return FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0;
    }
    // An embedded bitmap could not be magnified through the matrix, so only an outline is accepted
    // here.
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return false;
    }
    FT_Matrix magnify;
    // FT_Fixed is 16.16, so a scale of 2 becomes 2 << 16 = 131072.
    magnify.xx = magnify.yy = static_cast<FT_Fixed>(scale) << 16;
    magnify.xy = magnify.yx = 0;
    // This changes the outline alone: the slot's advance stays at 1x, while the bitmap's size,
    // left and top come out in magnified pixels.
    FT_Outline_Transform(&face->glyph->outline, &magnify);
    return FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) == 0;
}

} // namespace

bool RasterGlyphs(const std::string& fontPath, int pixelSize, int scale, std::vector<BakedGlyph>& glyphs,
                  std::string& error) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "FreeType does not start";
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) {
        error = "not a font FreeType can read";
        FT_Done_FreeType(library);
        return false;
    }
    // From here on a failure clears ok instead of returning, so that the face and the library are
    // still released at the end.
    bool ok = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0;
    if (!ok) {
        error = "the font has no outline at " + std::to_string(pixelSize) + " px";
    }
    for (int code = 32; ok && code <= 255; ++code) {
        if (!IsBakedCode(code)) {
            continue;
        }
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
        // Index 0 is the font's missing-character glyph, which would otherwise be baked as if it
        // were the character.
        if (index == 0) {
            error = "the font has no character " + std::to_string(code);
            ok = false;
            break;
        }
        const FT_GlyphSlot slot = face->glyph;
        if (!RenderGlyph(face, index, scale)) {
            error = "character " + std::to_string(code) + " does not render";
            ok = false;
            break;
        }
        const FT_Bitmap& bitmap = slot->bitmap;
        // A glyph without rows, such as the space, passes in whatever mode it has and keeps an
        // empty coverage.
        if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows != 0) {
            error = "character " + std::to_string(code) + " is not an 8-bit coverage bitmap";
            ok = false;
            break;
        }
        BakedGlyph glyph;
        glyph.code = code;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.height = static_cast<int>(bitmap.rows);
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        // Whole-pixel advances keep every pen position, and so every glyph, on the pixel grid.
        glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        glyph.coverage.resize(size_t(glyph.width) * glyph.height);
        for (int row = 0; row < glyph.height; ++row) {
            // Rows lie pitch bytes apart, which can be more than the width, so they are copied one
            // at a time into the tightly packed coverage.
            const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
            std::copy(src, src + glyph.width,
                      glyph.coverage.begin() + static_cast<ptrdiff_t>(row) * glyph.width);
        }
        glyphs.push_back(std::move(glyph));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return ok;
}
