// Writes the font description the game reads: texture list and one "char" block per character.
#include "tools/font_baker/font_file_writer.h"

#include <cerrno>
#include <cstring>
#include <fstream>

bool WriteFontFile(const std::string& path, const std::string& texture, const std::string& source,
                   int pixelSize, const std::vector<BakedGlyph>& glyphs, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = std::strerror(errno);
        return false;
    }
    // Each "char" block stands on its own line: a block directly after another's closing brace is missed.
    out << "// " << source << " at " << pixelSize << " px, baked by font_baker: do not edit, bake again.\n"
        << "$version 1\n"
        << "$textures {\n"
        << "    $tex \"" << texture << "\"\n"
        << "}\n"
        << "$chars_data {\n";
    for (const BakedGlyph& glyph : glyphs) {
        out << "    $char { $code " << glyph.code << " $tex_id 0 $coord " << glyph.x << ' ' << glyph.y
            << " $size " << glyph.width << ' ' << glyph.height << " $offs " << glyph.left << ' ' << glyph.top
            << " $step " << glyph.advance << " }\n";
    }
    out << "}\n";
    out.close();
    if (!out) {
        error = "could not write the whole file";
        return false;
    }
    return true;
}
