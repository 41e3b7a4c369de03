// Steady play allocates nothing: bursts, trails, updates and draws run on the pools alone.
#include "particles/part_manager.h"
#include "pflib/frame_time.h"
#include "pflib/headless/headless.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant initialisation makes the counter ready before any dynamic initialiser can allocate, and
// the atomic keeps the count right if threads allocate at once.
std::atomic<long> gAllocations{0};

} // namespace

// Counts every allocation of this test program.
void* operator new(std::size_t size) {
    ++gAllocations;
    // malloc(0) may return null, which would be mistaken for running out of memory, so a request
    // for 0 bytes asks for 1.
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

TEST(PartNoAlloc, PlayAfterStartUpAllocatesNothing) {
    headless::Reset();
    // The recording switch outlives this test, so it is turned back on at the end.
    headless::SetRecording(false);
    nsPartDesc desc;
    desc.partCount = 40;
    desc.size = {4.0f, 12.0f};
    desc.sizeKeys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    desc.colorKeys = {{0.0f, {1.0f, 1.0f, 1.0f, 1.0f}}, {1.0f, {1.0f, 1.0f, 1.0f, 0.0f}}};
    desc.vel1 = {-100.0f, -100.0f};
    desc.vel2 = {100.0f, 100.0f};
    desc.lifeTime = {0.2f, 0.6f};
    auto* pool = new nsPartManager();
    nsPartEffect* trail = pool->CreateEffect(&desc);
    trail->SetEmitting(true);

    // The key vectors and the pool are built before this reading, so only the frames below are
    // measured.
    const long before = gAllocations.load();
    for (int frame = 0; frame < 300; ++frame) {
        gFrameTime = 0.016f;
        if (frame % 10 == 0) {
            // A removal: one effect, a burst per cell, released at once.
            nsPartEffect* burst = pool->CreateEffect(&desc);
            // One effect serves 20 cells, because particles stay where they were emitted when it
            // moves on. A burst is 20 * 40 = 800 particles. A life of up to 0.6 s spans 37.5
            // frames, so up to four bursts overlap.
            for (int cell = 0; cell < 20; ++cell) {
                burst->SetPos(25.0f * cell, 100.0f);
                for (int i = 0; i < desc.partCount; ++i) {
                    pool->Emit(burst);
                }
            }
            burst->Release();
        }
        trail->SetPos(static_cast<float>(frame), 200.0f);
        pool->Update();
        pool->Draw();
        pool->DrawEffect(trail);
    }
    EXPECT_EQ(gAllocations.load(), before);
    gFrameTime = 0.0f;
    delete pool;
    headless::SetRecording(true);
}

} // namespace
