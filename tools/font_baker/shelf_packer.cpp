// Places glyph bitmaps on shelves of a font texture.
#include "tools/font_baker/shelf_packer.h"

#include <algorithm>

int PackGlyphs(std::vector<BakedGlyph>& glyphs, int textureWidth, int padding) {
    std::vector<BakedGlyph*> order;
    for (BakedGlyph& glyph : glyphs) {
        order.push_back(&glyph);
    }
    // Tallest first fills each shelf evenly; the code breaks ties so the texture is the same every bake.
    std::stable_sort(order.begin(), order.end(), [](const BakedGlyph* a, const BakedGlyph* b) {
        return a->height != b->height ? a->height > b->height : a->code < b->code;
    });
    int x = padding;
    int y = padding;
    int shelfHeight = 0;
    for (BakedGlyph* glyph : order) {
        if (glyph->width + 2 * padding > textureWidth) {
            return -1;
        }
        if (x + glyph->width + padding > textureWidth) {
            x = padding;
            y += shelfHeight + padding;
            shelfHeight = 0;
        }
        glyph->x = x;
        glyph->y = y;
        x += glyph->width + padding;
        shelfHeight = std::max(shelfHeight, glyph->height);
    }
    return y + shelfHeight + padding;
}
