// Moving the ends of a line strip onto drawable pixel middles.
#include "pflib/sdl/line_pixels.h"

#include <cmath>

namespace sdlbackend {

namespace {

// The middle of the first drawable pixel whose middle lies at or after the game coordinate.
float OntoPixelMiddle(float at, float pixel) {
    return (std::ceil(at / pixel - 0.5f) + 0.5f) * pixel;
}

} // namespace

void PlaceLineOnPixels(TLitVert* vertices, uint32_t count, float pixelW, float pixelH) {
    if (!vertices || count < 2 || !(pixelW > 0.0f) || !(pixelH > 0.0f)) {
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        vertices[i].pos.x = OntoPixelMiddle(vertices[i].pos.x, pixelW);
        vertices[i].pos.y = OntoPixelMiddle(vertices[i].pos.y, pixelH);
    }
    // One pixel further along the longer axis of the last stretch, so that its last pixel is lit too.
    TVec3& end = vertices[count - 1].pos;
    const TVec3& before = vertices[count - 2].pos;
    const float dx = (end.x - before.x) / pixelW;
    const float dy = (end.y - before.y) / pixelH;
    const float longer = std::fmax(std::fabs(dx), std::fabs(dy));
    if (longer > 0.0f) {
        end.x += dx / longer * pixelW;
        end.y += dy / longer * pixelH;
    }
}

} // namespace sdlbackend
