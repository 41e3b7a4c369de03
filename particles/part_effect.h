// One effect of the pool: an emitter that bursts or emits continuously, with its living particles.
#pragma once

#include "particles/part_desc.h"
#include "particles/particle.h"
#include "particles/pool_list.h"

// The pool holds exactly this many effects for the whole game.
constexpr int kMaxEffects = 1000;

// Taken from the particle manager with CreateEffect. Its owner positions it, switches emission and
// hiding, and lets go of it with Release; the manager returns it to the pool once its particles have
// died. The links are the manager's alone.
class nsPartEffect {
  public:
    // Moves the emitter; particles already alive stay where they are.
    void SetPos(float px, float py) {
        x = px;
        y = py;
    }
    void SetEmitting(bool on) { emitting = on; }
    // A hidden effect moves and emits as usual but is drawn only where its owner calls DrawEffect.
    void SetHidden(bool on) { hidden = on; }
    // Stops all emission; the owner must not touch the effect afterwards.
    void Release() { released = true; }

    const nsPartDesc* GetDesc() const { return desc; }
    float GetX() const { return x; }
    float GetY() const { return y; }
    bool IsEmitting() const { return emitting; }
    bool IsHidden() const { return hidden; }
    bool IsReleased() const { return released; }
    // Newest particle first; walk on through next.
    const nsParticle* FirstParticle() const { return firstParticle; }
    // The next effect of the list this one is in (active or free).
    const nsPartEffect* Next() const { return next; }

  private:
    friend class nsPartManager;
    // The manager links effects through the pools' list functions.
    template <typename T> friend void PushFront(T*& head, T* item);
    template <typename T> friend void Unlink(T*& head, T* item);

    const nsPartDesc* desc = nullptr; // not owned: the owner keeps it alive while the effect lives
    float x = 0.0f;
    float y = 0.0f;
    float interval = 0.0f;  // seconds between two continuous emissions: 1 / part count
    float countdown = 0.0f; // seconds until the next one; may go negative
    bool emitting = false;
    bool hidden = false;
    nsPartEffect* prev = nullptr; // free or active effect list
    nsPartEffect* next = nullptr;
    nsParticle* firstParticle = nullptr;
    nsParticle* drawCursor = nullptr;
    // Its particles as the last Update left them, in list order, in the manager's draw records; the
    // newest `unrecorded` particles (emitted since) are not among them.
    uint32_t firstRecord = 0;
    uint32_t recordCount = 0;
    uint32_t unrecorded = 0;
    bool released = true; // also true while the effect waits in the free list
};
