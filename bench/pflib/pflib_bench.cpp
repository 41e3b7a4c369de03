// Engine layer figures: what a frame pays for a cached texture, a headless draw and a random draw, and
// what start-up pays to read and decode every shipped image.
#include "app/pflib.h"
#include "pflib/backend.h"
#include "pflib/headless/headless.h"
#include "pflib/png_decode.h"
#include "pflib/read_file.h"
#include "tests/support/temp_folder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// One red pixel, RGBA.
const unsigned char kPixelPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                                   0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01,
                                   0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
                                   0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
                                   0x1f, 0x00, 0x05, 0x00, 0x01, 0xff, 0x89, 0x99, 0x3d, 0x1d, 0x00, 0x00,
                                   0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// A texture asked for by name while another handle keeps it cached, as the game's loaders do.
void BM_TextureGetCached(benchmark::State& state) {
    const TempFolder folder;
    folder.Write("textures/cells.png",
                 std::string(reinterpret_cast<const char*>(kPixelPng), sizeof kPixelPng));
    const TTextureRef held = TTexture::Get("textures/cells.png");
    if (!held) {
        state.SkipWithError("the test image did not decode");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(TTexture::Get("textures/cells.png"));
    }
}
BENCHMARK(BM_TextureGetCached);

// Every PNG of the data folder read through the guarded open and decoded, as the game's start does.
void BM_DecodeShippedImages(benchmark::State& state) {
    TFile::SetDataRoot(VORPELUND_DATA_DIR);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VORPELUND_DATA_DIR)) {
        if (entry.path().extension() == ".png") {
            names.push_back(std::filesystem::relative(entry.path(), VORPELUND_DATA_DIR).string());
        }
    }
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> rgba;
    for (auto _ : state) {
        for (const std::string& name : names) {
            uint32_t w = 0;
            uint32_t h = 0;
            if (!pfcommon::ReadWholeFile(name, bytes) || !DecodePng(bytes.data(), bytes.size(), w, h, rgba)) {
                state.SkipWithError(("did not decode: " + name).c_str());
                return;
            }
        }
    }
    state.counters["images"] = double(names.size());
}
BENCHMARK(BM_DecodeShippedImages)->Unit(benchmark::kMillisecond);

// One full-window picture read and decoded at a window scale's factor (1, 2, 3): what a screen that
// shows it pays when the picture was let go while no screen showed it.
void BM_DecodeBackdrop(benchmark::State& state) {
    TFile::SetDataRoot(VORPELUND_DATA_DIR);
    const int factor = int(state.range(0));
    const std::string name =
        factor == 1 ? "textures/backdrop.png" : "textures/backdrop@" + std::to_string(factor) + "x.png";
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> rgba;
    for (auto _ : state) {
        uint32_t w = 0;
        uint32_t h = 0;
        if (!pfcommon::ReadWholeFile(name, bytes) || !DecodePng(bytes.data(), bytes.size(), w, h, rgba)) {
            state.SkipWithError(("did not decode: " + name).c_str());
            return;
        }
    }
}
BENCHMARK(BM_DecodeBackdrop)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// A batch of quads drawn on the headless backend with recording off: the floor under every screen test.
void BM_HeadlessIndexedDraw(benchmark::State& state) {
    headless::Reset();
    headless::SetRecording(false);
    const int quads = static_cast<int>(state.range(0));
    std::vector<TLitVert> vertices(size_t(quads) * 4);
    std::vector<uint16_t> indices(size_t(quads) * 6);
    TRenderer* renderer = TRenderer::GetInstance();
    for (auto _ : state) {
        renderer->SetBlendMode(TRenderer::kBlendNormal);
        renderer->DrawIndexedVertices(TRenderer::kDrawTriangles,
                                      TVertexSet(vertices.data(), uint32_t(vertices.size())), indices.data(),
                                      uint32_t(indices.size()));
    }
    headless::Reset();
}
BENCHMARK(BM_HeadlessIndexedDraw)->Arg(100)->Arg(1000);

// One board fill takes 16 * 18 draws.
void BM_RandRange(benchmark::State& state) {
    TRandom random;
    random.Seed(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(random.RandRange(0, 2));
    }
}
BENCHMARK(BM_RandRange);

} // namespace
