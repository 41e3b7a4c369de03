// How fast a line of text is measured and turned into glyph quads (the draws themselves only counted).
#include "config/parse_reader.h"
#include "pflib/headless/headless.h"
#include "render/font_manager.h"
#include "render/text_draw.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// 64 characters, spaces included, as a long caption or score line might be.
const std::string kLine = "Vorpelund 1.30: score 123456, time 12:34, click a group of three";

// The static runs the setup once, for whichever benchmark asks first, and both share the font. A
// null result is kept too, so each benchmark checks for it and skips. The data root has to be set
// before GetFont, which is given a relative name.
const nsFont* BodyFont() {
    static const nsFont* font = [] {
        TFile::SetDataRoot(VORPELUND_DATA_DIR);
        headless::SetRecording(false);
        CreateFontManager();
        return GetFont("fonts/default.txt");
    }();
    return font;
}

void BM_DrawTextAligned64(benchmark::State& state) {
    const nsFont* font = BodyFont();
    if (!font) {
        state.SkipWithError("fonts/default.txt did not load");
        return;
    }
    uint64_t quads = 0;
    // Spaces count as no quad: the line's 64 characters less 10 spaces give 54.
    for (size_t i = 0; i < kLine.size(); ++i) {
        quads += kLine[i] != ' ' ? 1 : 0;
    }
    // Drops draws counted earlier, so that draws_per_line divides only this loop's draws by its
    // iterations.
    headless::ClearRecords();
    for (auto _ : state) {
        DrawTextAligned(kAlignHCenter | kAlignVCenter, font, {1.0f, 1.0f}, kLine.c_str(), {320.0f, 240.0f},
                        {1.0f, 1.0f, 1.0f, 1.0f});
    }
    // kIsRate divides by the elapsed time, so the value passed is the total over all iterations.
    state.counters["quads"] =
        benchmark::Counter(static_cast<double>(quads) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["draws_per_line"] = static_cast<double>(headless::DrawCount()) / state.iterations();
}
BENCHMARK(BM_DrawTextAligned64);

void BM_MeasureText64(benchmark::State& state) {
    const nsFont* font = BodyFont();
    if (!font) {
        state.SkipWithError("fonts/default.txt did not load");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(MeasureText(font, kLine.c_str()));
    }
    // Here the spaces count as well, since measuring goes over the whole line: 64 characters per
    // iteration.
    state.counters["chars"] = benchmark::Counter(static_cast<double>(kLine.size()) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MeasureText64);

} // namespace
