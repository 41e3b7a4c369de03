// The points of a move taken back, flying from the score (or from where their number was) back to the
// group: a rewind of the flying score, presentation only.
#pragma once

#include "app/pflib.h"
#include "game/flight_curve.h"

#include <cstdint>

struct nsFont;

// A fixed pool: nothing is allocated during play. A return that finds the pool full is not shown.
class nsScoreReturns {
  public:
    static constexpr int kPoolSize = 20;
    // Seconds from the score back to the group.
    static constexpr float kReturnTime = 0.6f;

    void Launch(int32_t points, TVec2 from, TVec2 to);
    void Update(float frameTime);
    // The numbers on their way back, in the flying numbers' white.
    void Draw(const nsFont* font) const;
    // A new game: none is seen any more.
    void Stop();

    int32_t Count() const;

  private:
    struct Return {
        bool active = false;
        char text[16] = {};
        nsFlightCurve xCurve;
        nsFlightCurve yCurve;
        float elapsed = 0.0f;
    };
    Return mReturns[kPoolSize];
};
