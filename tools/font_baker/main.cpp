// font_baker: bakes a TrueType font into the game's bitmap font (a PNG texture and its description).
//
// Usage: font_baker <font.ttf> <pixel size> <data folder> <name>
// writes <data folder>/<name>.png and <data folder>/<name>.txt, which names the texture as "<name>.png".
#include "tools/font_baker/font_file_writer.h"
#include "tools/font_baker/glyph_raster.h"
#include "tools/font_baker/png_writer.h"
#include "tools/font_baker/shelf_packer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Transparent pixels around every glyph, so that filtering never reaches a neighbour.
constexpr int kPadding = 1;

int Fail(const std::string& file, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), message.c_str());
    return 1;
}

int NextPowerOfTwo(int value) {
    int result = 1;
    while (result < value) {
        result *= 2;
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: font_baker <font.ttf> <pixel size> <data folder> <name>\n");
        return 2;
    }
    const std::string fontPath = argv[1];
    char* end = nullptr;
    const long pixelSize = std::strtol(argv[2], &end, 10);
    if (*end != '\0' || pixelSize < 4 || pixelSize > 256) {
        return Fail(argv[2], "the pixel size must be a whole number from 4 to 256");
    }
    const std::filesystem::path dataFolder = argv[3];
    const std::string name = argv[4];

    std::vector<BakedGlyph> glyphs;
    std::string error;
    if (!RasterGlyphs(fontPath, static_cast<int>(pixelSize), glyphs, error)) {
        return Fail(fontPath, error);
    }

    // The narrowest power-of-two square-ish texture that holds every glyph.
    int width = 64;
    int used = PackGlyphs(glyphs, width, kPadding);
    while (used < 0 || used > width) {
        width *= 2;
        if (width > 4096) {
            return Fail(fontPath, "the glyphs do not fit a 4096 pixel texture");
        }
        used = PackGlyphs(glyphs, width, kPadding);
    }
    const int height = NextPowerOfTwo(used);

    // White everywhere, coverage in alpha: the colour of each text tints the glyphs.
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 0);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    }
    for (const BakedGlyph& glyph : glyphs) {
        for (int row = 0; row < glyph.height; ++row) {
            for (int col = 0; col < glyph.width; ++col) {
                const size_t pixel = (size_t(glyph.y + row) * size_t(width) + size_t(glyph.x + col)) * 4;
                rgba[pixel + 3] = glyph.coverage[size_t(row) * size_t(glyph.width) + size_t(col)];
            }
        }
    }

    const std::filesystem::path texturePath = dataFolder / (name + ".png");
    const std::filesystem::path fontFilePath = dataFolder / (name + ".txt");
    std::error_code made;
    std::filesystem::create_directories(texturePath.parent_path(), made);
    if (made) {
        return Fail(texturePath.parent_path().string(), made.message());
    }
    if (!WritePng(texturePath.string(), width, height, rgba, error)) {
        return Fail(texturePath.string(), error);
    }
    const std::string source = std::filesystem::path(fontPath).filename().string();
    if (!WriteFontFile(fontFilePath.string(), name + ".png", source, static_cast<int>(pixelSize), glyphs,
                       error)) {
        return Fail(fontFilePath.string(), error);
    }
    return 0;
}
