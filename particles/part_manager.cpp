// The particle manager: pools, emission, movement and the per-effect draw.
#include "particles/part_manager.h"

#include "particles/pool_list.h"
#include "particles/rand_float.h"
#include "particles/turns4.h"
#include "pflib/frame_time.h"
#include "render/color32.h"

#include <cstring>
#include <limits>
#include <new>

nsPartManager* gPartManager = nullptr;

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Room the renderer starts with; it grows by 100 quads when one effect holds more.
constexpr uint32_t kStartQuads = 1000;

// 1 / x, where nothing (0) gives an infinite rate rather than a division by zero.
float Reciprocal(float x) {
    return x > 0.0f ? 1.0f / x : kInfinity;
}

} // namespace

nsPartManager::nsPartManager() {
    // The last record of each array is handed out first: the free lists are filled in array order.
    for (nsParticle& particle : particles) {
        PushFront(freeParticles, &particle);
    }
    for (nsPartEffect& effect : effects) {
        effect.released = true;
        PushFront(freeEffects, &effect);
    }
    renderer.Reserve(kStartQuads);
    renderer.quadCount = 0;
    ok = true;
}

nsPartEffect* nsPartManager::CreateEffect(const nsPartDesc* desc) {
    if (!desc || !freeEffects) {
        return nullptr;
    }
    nsPartEffect* effect = freeEffects;
    Unlink(freeEffects, effect);
    PushFront(activeEffects, effect);
    effect->desc = desc;
    effect->emitting = false;
    effect->hidden = false;
    effect->released = false;
    effect->firstParticle = nullptr;
    effect->drawCursor = nullptr;
    effect->firstRecord = 0;
    effect->recordCount = 0;
    effect->unrecorded = 0;
    effect->interval = Reciprocal(static_cast<float>(desc->partCount));
    effect->countdown = 0.0f;
    return effect;
}

void nsPartManager::Emit(nsPartEffect* effect) {
    if (!effect || effect->released || !freeParticles) {
        return;
    }
    nsParticle* p = freeParticles;
    Unlink(freeParticles, p);
    PushFront(effect->firstParticle, p);
    ++effect->unrecorded;

    // The order of the draws fixes the random sequence every run repeats.
    const nsPartDesc& d = *effect->desc;
    p->x = RandFloat(d.pos1.x, d.pos2.x) + effect->x;
    p->y = RandFloat(d.pos1.y, d.pos2.y) + effect->y;
    p->vx = RandFloat(d.vel1.x, d.vel2.x);
    p->vy = RandFloat(d.vel1.y, d.vel2.y);
    p->gravity = RandFloat(d.gravity.a, d.gravity.b);
    p->size = RandFloat(d.size.a, d.size.b);
    p->angle = RandFloat(d.angle.a, d.angle.b);
    p->lifeRate = Reciprocal(RandFloat(d.lifeTime.a, d.lifeTime.b));
    p->spin = RandFloat(d.spin.a, d.spin.b);
    p->life = 1.0f;
}

void nsPartManager::UpdateParticles(nsPartEffect* effect, float dt) {
    // The list runs in last Update's order (behind the particles emitted since), so that order says
    // which particle comes a few steps ahead: fetching it early hides the wait for memory that
    // following one link after another would add for every particle.
    constexpr uint32_t kAhead = 8;
    const uint32_t* ahead = recordedParticle[recordSet ^ 1] + effect->firstRecord;
    const uint32_t* const aheadEnd = ahead + effect->recordCount;
#if defined(__wasm__)
    // WebAssembly has no prefetch (the builtin compiles to nothing), and between frames the pool leaves
    // the cache. One quick pass of plain loads in the walk's order fetches every particle at once, as
    // those loads need not wait for each other the way the links do; the walk then finds them in the
    // cache. What they read is kept, so that they stay.
    uintptr_t fetched = 0;
    for (; ahead < aheadEnd; ++ahead) {
        const nsParticle& next = particles[*ahead];
        uint32_t x;
        std::memcpy(&x, &next.x, sizeof x);
        fetched ^= x ^ reinterpret_cast<uintptr_t>(next.next);
    }
    fetchSink ^= fetched;
#endif
    for (uint32_t i = 0; i < kAhead && ahead < aheadEnd; ++i, ++ahead) {
        __builtin_prefetch(&particles[*ahead], 1);
    }
    effect->firstRecord = recordsUsed;
    effect->unrecorded = 0;
    // Locals: the compiler would otherwise store the members back for every particle.
    DrawRecord* const records = drawRecords;
    uint32_t* const places = recordedParticle[recordSet];
    uint32_t used = recordsUsed;
    nsParticle* p = effect->firstParticle;
    while (p) {
        nsParticle* next = p->next;
        if (ahead < aheadEnd) {
            __builtin_prefetch(&particles[*ahead], 1);
            ++ahead;
        }
        // No time passed, no life lost: an instant particle (infinite rate) would otherwise get a NaN
        // life that never reaches 0.
        if (dt > 0.0f) {
            p->life -= p->lifeRate * dt;
        }
        // "Not above 0" also retires a NaN life from a broken effect file.
        if (!(p->life > 0.0f)) {
            Unlink(effect->firstParticle, p);
            PushFront(freeParticles, p);
        } else {
            p->vy += p->gravity * dt;
            p->x += p->vx * dt;
            p->y += p->vy * dt;
            p->angle += p->spin * dt;
            places[used] = uint32_t(p - particles);
            records[used++] = {p->x, p->y, p->angle, p->life, p->size};
        }
        p = next;
    }
    effect->recordCount = used - effect->firstRecord;
    recordsUsed = used;
}

void nsPartManager::Update() {
    const float dt = gFrameTime;
    recordSet ^= 1;
    recordsUsed = 0;
    for (cursor = activeEffects; cursor;) {
        nsPartEffect* effect = cursor;
        cursor = effect->next;
        UpdateParticles(effect, dt);
        // A released effect drains: it goes back to the pool once its last particle has died.
        if (effect->released && !effect->firstParticle) {
            Unlink(activeEffects, effect);
            PushFront(freeEffects, effect);
        }
    }
    // At most one particle per effect and frame: a short interval lets the countdown fall below zero
    // instead of emitting several at once.
    for (cursor = activeEffects; cursor; cursor = cursor->next) {
        if (!cursor->emitting) {
            continue;
        }
        cursor->countdown -= dt;
        if (cursor->countdown <= 0.0f) {
            cursor->countdown += cursor->interval;
            Emit(cursor);
        }
    }
}

void nsPartManager::Draw() {
    for (cursor = activeEffects; cursor; cursor = cursor->next) {
        if (!cursor->hidden) {
            DrawEffect(cursor);
        }
    }
}

void nsPartManager::DrawEffect(nsPartEffect* effect) {
    if (!effect) {
        return;
    }
    currentEffect = effect;
    effect->drawCursor = effect->firstParticle;
    if (!effect->drawCursor) {
        return;
    }
    const nsPartDesc& d = *effect->desc;
    TRenderer* gl = TRenderer::GetInstance();
    // A texture or blend change flushes the batch, so each is set once around the whole run.
    gl->SetTexture(d.texture);
    renderer.quadCount = 0;
    // A loaded description looks its curves up in tables; one made in code walks its keys.
    if (d.HasLifeTables()) {
        DrawWithTables(effect);
    } else {
        for (; effect->drawCursor; effect->drawCursor = effect->drawCursor->next) {
            const nsParticle& p = *effect->drawCursor;
            const float t = 1.0f - p.life;
            if (!renderer.AddQuad(p.x, p.y, d.SizeAt(t) * p.size, p.angle, ToColor32(d.ColorAt(t)))) {
                break;
            }
        }
    }
    gl->SetBlendMode(d.blendMode);
    if (renderer.quadCount != 0) {
        renderer.Flush(renderer.quadCount);
        renderer.quadCount = 0;
    }
    gl->SetBlendMode(TRenderer::kBlendNormal);
}

void nsPartManager::DrawWithTables(nsPartEffect* effect) {
    // The particles emitted since the last Update come first (newest first, from the list), then the
    // rest from the records that Update left in the same order. Four at a time, so that their turns
    // are computed together. The count stays in a local: every colour written is bytes, which may alias
    // anything, and would make the compiler read the members again for every particle.
    const nsPartDesc::LifeTables tables = effect->desc->Tables();
    const nsParticle* head = effect->firstParticle;
    uint32_t headLeft = effect->unrecorded;
    const DrawRecord* record = drawRecords + effect->firstRecord;
    const DrawRecord* const recordEnd = record + effect->recordCount;
    uint32_t count = renderer.quadCount;
    uint32_t drawn = 0;
    bool full = false;
    while (!full) {
        // The records are read where Update left them; only particles emitted since are copied.
        static constexpr DrawRecord kNone = {};
        DrawRecord copies[4];
        const DrawRecord* group[4] = {&kNone, &kNone, &kNone, &kNone};
        uint32_t n = 0;
        for (; n < 4 && headLeft > 0 && head; ++n, --headLeft, head = head->next) {
            copies[n] = {head->x, head->y, head->angle, head->life, head->size};
            group[n] = &copies[n];
        }
        for (; n < 4 && record < recordEnd; ++n, ++record) {
            group[n] = record;
        }
        if (n == 0) {
            break;
        }
        // Room for the group, grown as one quad at a time grows it; when it cannot grow, what fits is
        // drawn and the walk stops at the first particle left out.
        if (count + n > renderer.capacity) {
            renderer.SquareAt(count + n - 1);
            if (count + n > renderer.capacity) {
                n = count < renderer.capacity ? renderer.capacity - count : 0;
                full = true;
            }
        }
        // Built as one value, not stored lane by lane and read back (which stalls the load).
        const float angle[4] = {group[0]->angle, group[1]->angle, group[2]->angle, group[3]->angle};
        float cosines[4];
        float sines[4];
        Turns4(angle, cosines, sines);
        // Each particle's stretch of its curves; lanes past n look up the end of life and are not drawn.
        const nsPartDesc::LifePiece* pieces[4];
        float since[4];
        for (int i = 0; i < 4; ++i) {
            const float t = nsPartDesc::Clamp01(1.0f - group[i]->life);
            pieces[i] = &tables.At(t);
            since[i] = t - pieces[i]->start;
        }
        TColor32 colors[4];
        tables.Colors4(pieces, since, colors);
        TTurnedSquare* out = renderer.squares + count;
        for (uint32_t i = 0; i < n; ++i, ++out) {
            const DrawRecord& particle = *group[i];
            const float h = (pieces[i]->size + pieces[i]->sizeSlope * since[i]) * particle.size * 0.5f;
            *out = {particle.x, particle.y, h * cosines[i], h * sines[i], colors[i]};
        }
        count += n;
        drawn += n;
    }
    // Where a full batch stopped the walk (it never does with the pool's sizes), as the list has it.
    nsParticle* stop = nullptr;
    if (full) {
        stop = effect->firstParticle;
        for (uint32_t i = 0; i < drawn && stop; ++i) {
            stop = stop->next;
        }
    }
    effect->drawCursor = stop;
    renderer.quadCount = count;
}

void CreatePartManager() {
    if (gPartManager) {
        return;
    }
    auto* manager = new (std::nothrow) nsPartManager();
    if (manager && manager->ok) {
        gPartManager = manager;
    } else {
        delete manager;
    }
}

void DestroyPartManager() {
    delete gPartManager;
    gPartManager = nullptr;
}
