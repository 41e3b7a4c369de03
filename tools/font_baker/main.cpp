// font_baker: bakes a TrueType font into the game's bitmap font (a PNG texture and its description).
//
// Usage: font_baker <font.ttf> <pixel size> <data folder> <name> [scale...] [--chars=CHARACTERS]
// writes <data folder>/<name>.png and <data folder>/<name>.txt, which names the texture as "<name>.png",
// and for each scale k <data folder>/<name>@kx.png: the same layout k times larger, for sharp text on
// larger windows. The description is the same with or without scales. --chars keeps only the characters
// given (a font for numbers alone stays small at large sizes); all of Latin-1 otherwise.
#include "tools/font_baker/atlas_image.h"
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
    if (argc < 5) {
        std::fprintf(stderr, "usage: font_baker <font.ttf> <pixel size> <data folder> <name> [scale...] "
                             "[--chars=CHARACTERS]\n");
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
    std::vector<int> scales;
    std::string chars;
    for (int arg = 5; arg < argc; ++arg) {
        const std::string option = argv[arg];
        if (option.rfind("--chars=", 0) == 0) {
            chars = option.substr(8);
            if (chars.empty()) {
                return Fail(option, "no characters given");
            }
            continue;
        }
        const long scale = std::strtol(argv[arg], &end, 10);
        if (*end != '\0' || scale < 2 || scale > 4) {
            return Fail(argv[arg], "a scale must be a whole number from 2 to 4");
        }
        scales.push_back(static_cast<int>(scale));
    }

    // Only the characters asked for, when any were; the same choice for every scale keeps the layouts one.
    auto keepAsked = [&chars](std::vector<BakedGlyph>& baked) {
        if (!chars.empty()) {
            std::erase_if(baked, [&chars](const BakedGlyph& glyph) {
                return chars.find(char(static_cast<unsigned char>(glyph.code))) == std::string::npos;
            });
        }
    };
    std::vector<BakedGlyph> glyphs;
    std::string error;
    if (!RasterGlyphs(fontPath, static_cast<int>(pixelSize), 1, glyphs, error)) {
        return Fail(fontPath, error);
    }
    keepAsked(glyphs);
    if (glyphs.empty()) {
        return Fail(fontPath, "none of the characters asked for is in the font");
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

    const std::filesystem::path texturePath = dataFolder / (name + ".png");
    const std::filesystem::path fontFilePath = dataFolder / (name + ".txt");
    std::error_code made;
    std::filesystem::create_directories(texturePath.parent_path(), made);
    if (made) {
        return Fail(texturePath.parent_path().string(), made.message());
    }
    if (!WritePng(texturePath.string(), width, height, AtlasImage(glyphs, glyphs, 1, width, height), error)) {
        return Fail(texturePath.string(), error);
    }
    for (const int scale : scales) {
        std::vector<BakedGlyph> ink;
        if (!RasterGlyphs(fontPath, static_cast<int>(pixelSize), scale, ink, error)) {
            return Fail(fontPath, error);
        }
        keepAsked(ink);
        const std::filesystem::path variantPath = dataFolder / (name + "@" + std::to_string(scale) + "x.png");
        if (!WritePng(variantPath.string(), width * scale, height * scale,
                      AtlasImage(glyphs, ink, scale, width, height), error)) {
            return Fail(variantPath.string(), error);
        }
    }
    const std::string source = std::filesystem::path(fontPath).filename().string();
    if (!WriteFontFile(fontFilePath.string(), name + ".png", source, static_cast<int>(pixelSize), glyphs,
                       error)) {
        return Fail(fontFilePath.string(), error);
    }
    return 0;
}
