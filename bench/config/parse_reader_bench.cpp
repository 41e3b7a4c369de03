// How long a 64 KB configuration file with 500 nested blocks takes to open and read whole.
#include "config/parse_file.h"
#include "config/parse_reader.h"

#include "tests/support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Generates a 64 KB configuration text and times reading it, once through a file opened by name
// and once from a buffer in memory. Both benchmarks run the same Walk over the same text, so the
// gap between their figures is what opening and loading the file adds. The number of spare keys is
// counted back from the finished text, because ReadBlockKeys has to ask for the keys the generator
// wrote.
constexpr int kScreens = 100;
constexpr int kControlsPerScreen = 4; // 100 screens and 400 controls: 500 blocks
constexpr size_t kTargetSize = 64 * 1024;

// About 120 bytes of keys: a string, two and four numbers, a string with character codes, a word.
void AppendKeys(std::string& text, int id, const std::string& indent, int extraKeys) {
    text += indent + "$id \"C" + std::to_string(id) + "\" $pos " + std::to_string(id % 640) + " " +
            std::to_string(id % 480) + ".5\n";
    text += indent + "$color 1 .5 .25 1 // tint\n";
    text += indent + "$text \"Go $34on$34\" $h_align \"center\"\n";
    for (int k = 0; k < extraKeys; ++k) {
        text += indent + "$x" + std::to_string(k) + " " + std::to_string(k) + "\n";
    }
}

// Screens with controls inside, padded with spare keys to about 64 KB.
std::string MakeText(int extraKeys) {
    std::string text = "// generated for the benchmark\n$version 1\n";
    for (int s = 0; s < kScreens; ++s) {
        text += "$screen {\n";
        AppendKeys(text, s * 10, "  ", extraKeys);
        for (int c = 0; c < kControlsPerScreen; ++c) {
            text += "  $control {\n";
            // Ids step by 10 per screen to leave room for its controls: screen 3 has id 30 and its
            // controls 31 to 34, so no id repeats.
            AppendKeys(text, s * 10 + c + 1, "    ", extraKeys);
            text += "  }\n";
        }
        text += "}\n";
    }
    return text;
}

std::string MakeText64K() {
    int extraKeys = 0;
    // One more key adds a line to all 500 blocks, 100 * 8 + 400 * 10 = 4800 bytes while its number
    // has one digit. The spaces below fill what is left, up to exactly 65536 bytes.
    while (MakeText(extraKeys + 1).size() <= kTargetSize) {
        ++extraKeys;
    }
    std::string text = MakeText(extraKeys);
    if (text.size() < kTargetSize) {
        text += std::string(kTargetSize - text.size(), ' ');
    }
    return text;
}

// Reads every key of the current block once, as a loader would.
float ReadBlockKeys(nsParseReader* reader, int extraKeys) {
    float v[4] = {};
    float sum = 0.0f;
    if (SelectKey(reader, "id") && GetString(reader)) {
        sum += 1.0f;
    }
    ReadVector2(reader, "pos", &v[0], &v[1], nullptr);
    sum += v[0] + v[1];
    ReadColor(reader, "color", &v[0], &v[1], &v[2], &v[3], nullptr);
    sum += v[0] + v[3];
    if (SelectKey(reader, "text") && GetString(reader)) {
        sum += 1.0f;
    }
    sum += static_cast<float>(ReadHAlign(reader) | ReadVAlign(reader));
    for (int k = 0; k < extraKeys; ++k) {
        sum += ReadFloat(reader, ("x" + std::to_string(k)).c_str(), 0.0f);
    }
    return sum;
}

// Spare keys are numbered from 0 without gaps, so the first number not found is the count: $x0,
// $x1 and $x2 give 3. The space after the number keeps $x1 from matching $x10.
int CountExtraKeys(const std::string& text) {
    int extraKeys = 0;
    while (text.find("$x" + std::to_string(extraKeys) + " ") != std::string::npos) {
        ++extraKeys;
    }
    return extraKeys;
}

// EnterBlock already stands on the first block, hence the do loops. The controls must be left
// before the outer NextBlock, which is meant to step from screen to screen. The walk only adds to
// blocks, so the caller sets it to zero.
float Walk(nsParseReader* reader, int extraKeys, int& blocks) {
    float sum = ReadFloat(reader, "version", 0.0f);
    if (EnterBlock(reader, "screen")) {
        do {
            ++blocks;
            sum += ReadBlockKeys(reader, extraKeys);
            if (EnterBlock(reader, "control")) {
                do {
                    ++blocks;
                    sum += ReadBlockKeys(reader, extraKeys);
                } while (NextBlock(reader));
                LeaveBlock(reader);
            }
        } while (NextBlock(reader));
        LeaveBlock(reader);
    }
    return sum;
}

void BM_OpenAndWalk64K(benchmark::State& state) {
    const std::string text = MakeText64K();
    const int extraKeys = CountExtraKeys(text);
    TempFolder root;
    root.Write("big.txt", text);
    int blocks = 0;
    for (auto _ : state) {
        nsParseFile parse;
        nsParseReader* reader = parse.Open("big.txt");
        // Restarted in each pass, so the check after the loop judges the last walk alone: 100 * (4
        // + 1) = 500 blocks.
        blocks = 0;
        benchmark::DoNotOptimize(Walk(reader, extraKeys, blocks));
    }
    if (blocks != kScreens * (kControlsPerScreen + 1)) {
        state.SkipWithError("the walk missed blocks");
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["blocks"] = blocks;
    state.counters["keys_per_block"] = 5 + extraKeys;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_OpenAndWalk64K)->Unit(benchmark::kMicrosecond);

// The same walk without the file: the reader's own share.
void BM_WalkInMemory64K(benchmark::State& state) {
    const std::string text = MakeText64K();
    const int extraKeys = CountExtraKeys(text);
    std::vector<char> buffer;
    for (auto _ : state) {
        state.PauseTiming();
        // The reader gets a writable pointer, so each pass starts from a fresh copy, made while
        // the clock is stopped. No length is passed on, so the zero byte has to mark the end.
        buffer.assign(text.begin(), text.end());
        buffer.push_back('\0');
        state.ResumeTiming();
        nsParseReader* reader = CreateReader(buffer.data());
        int blocks = 0;
        benchmark::DoNotOptimize(Walk(reader, extraKeys, blocks));
        FreeReader(reader);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_WalkInMemory64K)->Unit(benchmark::kMicrosecond);

} // namespace
