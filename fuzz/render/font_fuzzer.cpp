// Fuzzes the font description reader through the real LoadFont, then measures and draws every character
// of what it read (headless, recording off), so that odd glyph numbers meet the text code too.
#include "app/pflib.h"
#include "pflib/headless/headless.h"
#include "render/font_loader.h"
#include "render/font_manager.h"
#include "render/text_draw.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

std::string gInputPath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Texture names in the input resolve against the baked data, so "fonts/default.png" loads.
    TFile::SetDataRoot(VORPELUND_DATA_DIR);
    headless::SetRecording(false);
    CreateFontManager();
    gInputPath = "/tmp/vorpelund-font-fuzz-" + std::to_string(getpid()) + ".txt";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = std::fopen(gInputPath.c_str(), "wb");
    if (!file) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    auto* font = new nsFont();
    if (LoadFont(font, gInputPath.c_str())) {
        char every[256];
        for (int i = 0; i < 255; ++i) {
            every[i] = static_cast<char>(i + 1);
        }
        every[255] = '\0';
        MeasureText(font, every, 0);
        MeasureText(font, every, 7);
        DrawTextAligned(15, font, {2.0f, 2.0f}, every, {320.0f, 240.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
        DrawTextAt({0.0f, 0.0f}, font, every, {1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    }
    delete font;
    return 0;
}
