// Launching, flying, drawing and dropping the flying score numbers.
#include "game/score_effects.h"

#include "config/parse_reader.h"
#include "particles/part_manager.h"
#include "particles/pool_list.h"
#include "particles/rand_float.h"
#include "render/font_manager.h"
#include "render/text_draw.h"

#include <cstdio>

namespace {

constexpr float kLaunchSpeedY = -500.0f;
// Numbers leave and arrive moving left at a random speed of up to this many pixels per second.
constexpr float kMaxSideSpeed = -500.0f;

// Every record back in the free list in pool order, so the last record is handed out first.
void FreeAll(nsScoreEffects& effects) {
    effects.active = nullptr;
    effects.free = nullptr;
    for (nsFlyingScore& record : effects.pool) {
        PushFront(effects.free, &record);
    }
}

} // namespace

nsScoreEffects::nsScoreEffects() {
    FreeAll(*this);
}

void LoadScoreEffects(nsScoreEffects& effects) {
    effects.font = GetFont("fonts/default.txt");
    // Missing effect files leave the descriptions empty: no trails and no bursts are seen.
    LoadPartDesc("scripts/part_fly.txt", effects.flightDesc);
    LoadPartDesc("scripts/part_points.txt", effects.landingDesc);
    effects.pickSound = TSound::Get("sounds/points_pick.ogg", true, -1);
}

void LaunchScore(nsScoreEffects& effects, int32_t points, float x, float y) {
    nsFlyingScore* record = effects.free;
    if (!record) {
        // Twenty numbers already fly: this one lands on the spot rather than being lost.
        CreditLanding(&effects.landingDesc, effects.pickSound, points);
        return;
    }
    Unlink(effects.free, record);
    PushFront(effects.active, record);

    std::snprintf(record->text, sizeof(record->text), "%i", points);
    record->points = points;
    record->pickSound = effects.pickSound;

    // The same unseeded 15-bit draws as the particles, first the start, then the end side speed.
    const int r1 = GameRand();
    const int r2 = GameRand();
    record->elapsed = 0.0f;
    const float maxDraw = float(kGameRandMax);
    record->xCurve.Set(x, float(r1) * kMaxSideSpeed / maxDraw, kScoreTargetX,
                       float(r2) * kMaxSideSpeed / maxDraw, kFlightTime);
    record->yCurve.Set(y, kLaunchSpeedY, kScoreTargetY, kLaunchSpeedY, kFlightTime);
    record->position = {record->xCurve.At(0.0f), record->yCurve.At(0.0f)};
    record->landing = &effects.landingDesc;

    record->trail = gPartManager ? gPartManager->CreateEffect(&effects.flightDesc) : nullptr;
    if (record->trail) {
        record->trail->SetPos(record->position.x, record->position.y);
        record->trail->SetEmitting(true);
    }
}

void UpdateFlyingScores(nsScoreEffects& effects, float frameTime) {
    nsFlyingScore* record = effects.active;
    while (record) {
        nsFlyingScore* following = record->next;
        if (!record->Step(frameTime)) {
            Unlink(effects.active, record);
            PushFront(effects.free, record);
        }
        record = following;
    }
}

void DrawFlyingScores(const nsScoreEffects& effects) {
    if (!effects.font) {
        return;
    }
    // Centred on the position, the pen line on its y; whole and opaque until it lands.
    const TVec2 scale = {1.0f, 1.0f};
    const TColor white = {1.0f, 1.0f, 1.0f, 1.0f};
    for (const nsFlyingScore* record = effects.active; record; record = record->next) {
        DrawTextAligned(kAlignHCenter, effects.font, scale, record->text, record->position, white);
    }
}

void StopFlyingScores(nsScoreEffects& effects) {
    for (nsFlyingScore* record = effects.active; record; record = record->next) {
        if (record->trail) {
            record->trail->SetEmitting(false);
            record->trail->Release();
            record->trail = nullptr;
        }
    }
    FreeAll(effects);
}

bool RecallScore(nsScoreEffects& effects, const nsFlyingScore* number, TVec2& seenAt) {
    for (nsFlyingScore* record = effects.active; record; record = record->next) {
        if (record != number) {
            continue;
        }
        if (record->trail) {
            record->trail->SetEmitting(false);
            record->trail->Release();
            record->trail = nullptr;
        }
        seenAt = record->position;
        Unlink(effects.active, record);
        PushFront(effects.free, record);
        return true;
    }
    return false;
}
