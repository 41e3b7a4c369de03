// The flight and the landing of one flying score number.
#include "game/flying_score.h"

#include "game/game_state.h"
#include "game/stereo_pan.h"
#include "particles/part_manager.h"

#include <cmath>

// Step moves a number along its curves and, once its time is up, hands its points to
// CreditLanding, which adds them even when there is no burst or sound.
void CreditLanding(const nsPartDesc* landing, const TSoundRef& pickSound, int32_t points) {
    if (landing && gPartManager) {
        if (nsPartEffect* burst = gPartManager->CreateEffect(landing)) {
            burst->SetPos(kLandingBurstX, kLandingBurstY);
            for (int32_t i = 0; i < landing->partCount; ++i) {
                gPartManager->Emit(burst);
            }
            burst->Release();
        }
    }
    gScore += points;
    if (pickSound) {
        // Heard where the number lands, at the panel's top right.
        pickSound->PlayPanned(StereoPanAt(kScoreTargetX));
    }
}

bool nsFlyingScore::Step(float frameTime) {
    elapsed += frameTime;
    if (elapsed >= kFlightTime) {
        if (trail) {
            // Emission stops while the effect is still held; the null keeps a later call from
            // releasing it twice.
            trail->SetEmitting(false);
            trail->Release();
            trail = nullptr;
        }
        CreditLanding(landing, pickSound, points);
        // The caller must drop the number now: another Step would credit its points again.
        return false;
    }
    position = {std::trunc(xCurve.At(elapsed)), std::trunc(yCurve.At(elapsed))};
    if (trail) {
        trail->SetPos(position.x, position.y);
    }
    return true;
}
