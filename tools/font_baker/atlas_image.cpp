// Draws the glyphs' coverage into a font texture at 1x or at a whole multiple of it.
#include "tools/font_baker/atlas_image.h"

#include <algorithm>

std::vector<uint8_t> AtlasImage(const std::vector<BakedGlyph>& boxes, const std::vector<BakedGlyph>& ink,
                                int scale, int width, int height) {
    const size_t texWidth = size_t(width) * size_t(scale);
    const size_t texHeight = size_t(height) * size_t(scale);
    // White everywhere, coverage in alpha: the colour of each text tints the glyphs.
    std::vector<uint8_t> rgba(texWidth * texHeight * 4, 0);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    }
    const size_t count = std::min(boxes.size(), ink.size());
    for (size_t i = 0; i < count; ++i) {
        const BakedGlyph& box = boxes[i];
        const BakedGlyph& glyph = ink[i];
        const int boxLeft = box.x * scale;
        const int boxTop = box.y * scale;
        const int boxRight = boxLeft + box.width * scale;
        const int boxBottom = boxTop + box.height * scale;
        // The glyph's top-left in the texture: the box's, moved by how far this bitmap's corner lies from
        // the magnified 1x corner (both measured from the pen).
        const int left = boxLeft + glyph.left - box.left * scale;
        const int top = boxTop + box.top * scale - glyph.top;
        for (int row = 0; row < glyph.height; ++row) {
            const int y = top + row;
            if (y < boxTop || y >= boxBottom) {
                continue;
            }
            for (int col = 0; col < glyph.width; ++col) {
                const int x = left + col;
                if (x < boxLeft || x >= boxRight) {
                    continue;
                }
                rgba[(size_t(y) * texWidth + size_t(x)) * 4 + 3] =
                    glyph.coverage[size_t(row) * size_t(glyph.width) + size_t(col)];
            }
        }
    }
    return rgba;
}
