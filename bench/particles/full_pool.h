// A full particle pool, 10,000 particles in 100 effects of every age, as the busiest moment of play has it:
// what the particle benchmarks on the desktop and in WebAssembly both move and draw.
#pragma once

#include "particles/part_manager.h"
#include "pflib/frame_time.h"
#include "pflib/headless/headless.h"

#include <memory>

namespace particles_bench {

constexpr int kEffects = 100;

// Three size and three colour keys and lives of about a second, as the game's effects have.
inline nsPartDesc BenchDesc() {
    nsPartDesc d;
    d.blendMode = TRenderer::kBlendAdd;
    d.partCount = kMaxParticles / kEffects;
    d.size = {4.0f, 12.0f};
    d.sizeKeys = {{0.0f, 0.2f}, {0.3f, 1.0f}, {1.0f, 0.0f}};
    d.colorKeys = {
        {0.0f, {1.0f, 1.0f, 1.0f, 1.0f}}, {0.5f, {1.0f, 0.8f, 0.3f, 0.8f}}, {1.0f, {1.0f, 0.4f, 0.1f, 0.0f}}};
    d.gravity = {50.0f, 150.0f};
    d.vel1 = {-80.0f, -120.0f};
    d.vel2 = {80.0f, 40.0f};
    d.angle = {0.0f, 6.28f};
    d.spin = {-4.0f, 4.0f};
    d.lifeTime = {0.5f, 1.5f};
    // As the loader leaves a description read from its file.
    d.BuildLifeTables();
    return d;
}

// The pool, kept full between frames: particles of every age, as in play.
struct FullPool {
    FullPool() {
        headless::Reset();
        headless::SetRecording(false);
        for (nsPartEffect*& effect : effects) {
            effect = pool->CreateEffect(&desc);
            effect->SetPos(25.0f + 4.0f * static_cast<float>(&effect - effects), 240.0f);
        }
        gFrameTime = 0.016f;
        // Two seconds of play spread the ages over whole lives.
        for (int frame = 0; frame < 120; ++frame) {
            TopUp();
            pool->Update();
        }
        TopUp();
    }
    ~FullPool() {
        gFrameTime = 0.0f;
        headless::SetRecording(true);
    }
    // Every effect back to its share of the pool, replacing the particles that died.
    void TopUp() {
        while (pool->FreeParticles()) {
            for (nsPartEffect* effect : effects) {
                pool->Emit(effect);
            }
        }
    }

    nsPartDesc desc = BenchDesc();
    std::unique_ptr<nsPartManager> pool = std::make_unique<nsPartManager>();
    nsPartEffect* effects[kEffects] = {};
};

} // namespace particles_bench
