// Fuzzes effect files through the real LoadPartDesc, then bursts, moves and draws what was read
// (headless, recording off), so odd numbers in a file meet the particle pool and the quad batch too.
#include "pflib/frame_time.h"
#include "app/pflib.h"
#include "particles/part_desc.h"
#include "particles/part_manager.h"
#include "pflib/headless/headless.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace {

std::string gInputPath;
// A burst this large already fills a frame's batch several times over; more only slows the fuzzer.
constexpr int kBurstLimit = 2000;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Texture names in the input resolve against the baked data, so "textures/part_spark.png" loads.
    TFile::SetDataRoot(VORPELUND_DATA_DIR);
    headless::SetRecording(false);
    gInputPath = "/tmp/vorpelund-part-fuzz-" + std::to_string(getpid()) + ".txt";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* file = std::fopen(gInputPath.c_str(), "wb");
    if (!file) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    nsPartDesc desc;
    if (!LoadPartDesc(gInputPath.c_str(), desc)) {
        return 0;
    }
    // A fresh pool per input keeps every run independent of the ones before it.
    auto pool = std::make_unique<nsPartManager>();
    nsPartEffect* burst = pool->CreateEffect(&desc);
    nsPartEffect* trail = pool->CreateEffect(&desc);
    burst->SetPos(320.0f, 240.0f);
    trail->SetPos(100.0f, 100.0f);
    trail->SetEmitting(true);
    for (int i = 0; i < std::min(desc.partCount, kBurstLimit); ++i) {
        pool->Emit(burst);
    }
    burst->Release();
    // The first frame of the game, a normal one and a long stall.
    for (float frameTime : {0.0f, 0.016f, 0.5f}) {
        gFrameTime = frameTime;
        pool->Update();
        pool->Draw();
    }
    gFrameTime = 0.0f;
    return 0;
}
