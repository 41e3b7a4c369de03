// One flying score number: the points of a move on their way from the click to the score display.
#pragma once

#include "app/pflib.h"
#include "game/flight_curve.h"

#include <cstdint>

class nsPartDesc;
class nsPartEffect;

// Where every number lands, and where its landing burst goes off.
constexpr float kScoreTargetX = 600.0f;
constexpr float kScoreTargetY = 25.0f;
constexpr float kLandingBurstX = 630.0f;
constexpr float kLandingBurstY = 15.0f;
// Seconds from the click to the landing.
constexpr float kFlightTime = 1.5f;

struct nsFlyingScore {
    // Advances the flight by frameTime seconds. At 1.5 seconds the number lands: its trail stops, the
    // landing bursts, the score grows by its points and the pick sound plays; then false. Otherwise the
    // number moves along its curves, its trail with it, and true.
    bool Step(float frameTime);

    char text[64] = {};
    nsFlightCurve xCurve;
    nsFlightCurve yCurve;
    int32_t points = 0;
    float elapsed = 0.0f;
    // Whole pixels: where the number is drawn and its trail emits.
    TVec2 position;
    // Not owned; null when the particle pool had no effect to spare.
    nsPartEffect* trail = nullptr;
    // Not owned: the owner's landing description.
    const nsPartDesc* landing = nullptr;
    TSoundRef pickSound;
    // Links in the owner's active or free list.
    nsFlyingScore* prev = nullptr;
    nsFlyingScore* next = nullptr;
};

// What a landing does, also for points that cannot fly: a burst of the landing description (none
// without a description or a free effect), the points added to the score, the pick sound (if any).
void CreditLanding(const nsPartDesc* landing, const TSoundRef& pickSound, int32_t points);
