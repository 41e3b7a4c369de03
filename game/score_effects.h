// The flying score numbers of the in-game screen: a fixed pool of 20, their resources and their flights.
#pragma once

#include "app/pflib.h"
#include "game/flying_score.h"
#include "particles/part_desc.h"

struct nsFont;

// The pool is fixed: nothing is allocated while numbers fly. Trails made from the flight description
// point at it, so the score effects must outlive the particle manager's effects (the manager goes first
// at shutdown).
class nsScoreEffects {
  public:
    static constexpr int kPoolSize = 20;

    // Every record free, no resources.
    nsScoreEffects();
    nsScoreEffects(const nsScoreEffects&) = delete;
    nsScoreEffects& operator=(const nsScoreEffects&) = delete;

    // No number is under way: every move's points have been credited or dropped.
    bool IsIdle() const { return active == nullptr; }

    // "sounds/points_pick.ogg", played at every landing.
    TSoundRef pickSound;
    // "scripts/part_points.txt": the burst where a number lands.
    nsPartDesc landingDesc;
    // "scripts/part_fly.txt": the trail of a number in flight.
    nsPartDesc flightDesc;
    nsFlyingScore pool[kPoolSize];
    // Numbers in flight, newest first.
    nsFlyingScore* active = nullptr;
    nsFlyingScore* free = nullptr;
    // Of the font manager, not owned; null draws no numbers, which still fly and land.
    const nsFont* font = nullptr;
};

// Once, after construction: the font, the two descriptions and the pick sound.
void LoadScoreEffects(nsScoreEffects& effects);

// Sends points flying from the window point (x, y) to the score display, landing 1.5 seconds of updates
// later. When all 20 numbers are already in flight the points land at once instead, with their burst and
// sound: no move's points are ever lost.
void LaunchScore(nsScoreEffects& effects, int32_t points, float x, float y);

// Advances every number; those that land add their points to the score and go back to the pool.
void UpdateFlyingScores(nsScoreEffects& effects, float frameTime);

// The numbers, newest first, so older ones are drawn over newer ones.
void DrawFlyingScores(const nsScoreEffects& effects);

// For a new game: every number in flight vanishes without adding its points; their trails stop.
void StopFlyingScores(nsScoreEffects& effects);

// An undo: the number, when it is still in flight, vanishes without adding its points, its trail stopped;
// seenAt is where it was. False when it is not in flight (it has landed).
bool RecallScore(nsScoreEffects& effects, const nsFlyingScore* number, TVec2& seenAt);
