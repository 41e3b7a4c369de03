// The particle manager: the one pool of every particle and effect, their movement and their drawing.
#pragma once

#include "particles/part_effect.h"
#include "particles/part_render2.h"
#include "particles/particle.h"

#include <cstdint>

// Lists are intrusive and doubly linked, with a head and no tail; insertion is always at the head, so
// every list runs newest first. Nothing is allocated per particle or per effect: the pools are part of
// the manager, allocated once with it.
class nsPartManager {
  public:
    nsPartManager();
    nsPartManager(const nsPartManager&) = delete;
    nsPartManager& operator=(const nsPartManager&) = delete;

    // An effect from the pool for desc, at the head of the active list: not emitting, not hidden, no
    // particles, its first continuous emission due at the first Update. Its position is not set: the
    // caller places it before emitting. Null when the pool is exhausted or desc is null.
    nsPartEffect* CreateEffect(const nsPartDesc* desc);
    // One new particle for effect, drawn from its description's ranges. Nothing when the particle pool
    // is empty or the effect is released. A burst is part count calls in a row.
    void Emit(nsPartEffect* effect);
    // Moves every particle by the frame time (gFrameTime), retires dead particles and returns released
    // effects without particles to the pool, then emits at most one particle per emitting effect.
    void Update();
    // Draws every active effect that is not hidden, newest effect first.
    void Draw();
    // Draws one effect, hidden or not: one texture switch, one blend switch and one indexed draw. An
    // effect without particles touches no renderer state. Leaves the blend mode at 0 ("blend").
    void DrawEffect(nsPartEffect* effect);

    // For tests and tools: the head of each list.
    const nsParticle* FreeParticles() const { return freeParticles; }
    const nsPartEffect* FreeEffects() const { return freeEffects; }
    const nsPartEffect* ActiveEffects() const { return activeEffects; }
    const nsPartRender2& Renderer() const { return renderer; }

    // The first field: set at the end of construction; CreatePartManager keeps the manager only when
    // it is set.
    bool ok = false;

  private:
    void UpdateParticles(nsPartEffect* effect, float dt);
    // DrawEffect's walk for a description with life tables.
    void DrawWithTables(nsPartEffect* effect);

    // What a draw reads of a particle, copied by Update in draw order: the draw then reads one array
    // straight through instead of following every particle's link across the pool. The next Update
    // reads the particles' places from them too, to fetch each particle ahead of its turn.
    struct DrawRecord {
        float x;
        float y;
        float angle;
        float life;
        float size;
    };

    nsParticle particles[kMaxParticles];
    DrawRecord drawRecords[kMaxParticles];
    // Two sets: Update writes one while it reads the order the last one recorded.
    uint32_t recordedParticle[2][kMaxParticles]; // beside each record: its particle's place in particles
    int recordSet = 0;                           // the one the last Update wrote
    uint32_t recordsUsed = 0;                    // in it
    nsParticle* freeParticles = nullptr;
    nsPartEffect effects[kMaxEffects];
    nsPartEffect* freeEffects = nullptr;
    nsPartEffect* activeEffects = nullptr; // newest first
    nsPartEffect* currentEffect = nullptr; // the one being drawn
    nsPartEffect* cursor = nullptr;        // the one Update or Draw is visiting
    nsPartRender2 renderer;
    [[maybe_unused]] uintptr_t fetchSink = 0; // what the browser build's fetch pass read (UpdateParticles)
};

// The one manager while the game runs, else null.
extern nsPartManager* gPartManager;

// Makes the manager when there is none; keeps it only when its ok flag is set (else it is destroyed and
// gPartManager stays null). Call once at start-up, before anything takes an effect.
void CreatePartManager();
// Destroys the manager with every effect and particle and clears gPartManager. Call at shutdown, after
// the owners of the descriptions have let go of their effects and before the descriptions are freed.
void DestroyPartManager();
