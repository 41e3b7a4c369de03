// Numbers flying back from the score to the group of a move taken back.
#include "game/score_return.h"

#include "config/parse_reader.h"
#include "game/flying_score.h"
#include "render/font_manager.h"
#include "render/text_draw.h"

#include <cstdio>

namespace {

// Pixels per second towards the board at the start: the number leaves the panel first, then settles on
// the group without overshooting it.
constexpr float kLeavingSpeed = -600.0f;
// Arriving, the number shrinks into the group over this last part of its way.
constexpr float kArrivalShrinkTime = 0.15f;

} // namespace

void nsScoreReturns::Launch(int32_t points, TVec2 from, TVec2 to) {
    for (Return& back : mReturns) {
        if (back.active) {
            continue;
        }
        back.active = true;
        std::snprintf(back.text, sizeof back.text, "%i", static_cast<int>(points));
        back.elapsed = 0.0f;
        back.xCurve.Set(from.x, kLeavingSpeed, to.x, 0.0f, kReturnTime);
        back.yCurve.Set(from.y, 0.0f, to.y, 0.0f, kReturnTime);
        return;
    }
}

void nsScoreReturns::Update(float frameTime) {
    for (Return& back : mReturns) {
        if (back.active) {
            back.elapsed += frameTime;
            back.active = back.elapsed < kReturnTime;
        }
    }
}

void nsScoreReturns::Draw(const nsFont* font) const {
    if (!font) {
        return;
    }
    const float middle = 0.5f * font->glyphs[static_cast<unsigned char>('0')].size.y;
    for (const Return& back : mReturns) {
        if (!back.active) {
            continue;
        }
        const float left = kReturnTime - back.elapsed;
        const float size = left < kArrivalShrinkTime ? left / kArrivalShrinkTime : 1.0f;
        const TVec2 at = {float(int(back.xCurve.At(back.elapsed))), float(int(back.yCurve.At(back.elapsed)))};
        const TVec2 pen = {at.x, at.y - middle * (1.0f - size)};
        DrawTextAligned(kAlignHCenter, font, {size, size}, back.text, pen, {1.0f, 1.0f, 1.0f, size});
    }
}

void nsScoreReturns::Stop() {
    for (Return& back : mReturns) {
        back.active = false;
    }
}

int32_t nsScoreReturns::Count() const {
    int32_t count = 0;
    for (const Return& back : mReturns) {
        count += back.active;
    }
    return count;
}
