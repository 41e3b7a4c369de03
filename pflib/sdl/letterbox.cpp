// Fitting the game picture into the window, and mapping the pointer back into game pixels.
#include "pflib/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace sdlbackend {

Letterbox Letterbox::Fit(int outerW, int outerH, int gameW, int gameH) {
    Letterbox box;
    if (outerW <= 0 || outerH <= 0 || gameW <= 0 || gameH <= 0) {
        return box;
    }
    const double scale = std::min(double(outerW) / gameW, double(outerH) / gameH);
    // Rounded to whole pixels so the picture's edges stay sharp; never wider than the window.
    box.w = std::clamp(int(std::lround(gameW * scale)), 1, outerW);
    box.h = std::clamp(int(std::lround(gameH * scale)), 1, outerH);
    box.x = (outerW - box.w) / 2;
    box.y = (outerH - box.h) / 2;
    return box;
}

GamePoint Letterbox::ToGame(int outerX, int outerY, int gameW, int gameH) const {
    if (w <= 0 || h <= 0) {
        return {outerX, outerY};
    }
    // The centre of the outer pixel decides which game pixel it lies in.
    const double gx = (outerX + 0.5 - x) * gameW / w;
    const double gy = (outerY + 0.5 - y) * gameH / h;
    return {int(std::floor(gx)), int(std::floor(gy))};
}

PresentRect Letterbox::ToDrawable(int x0, int y0, int x1, int y1, int gameW, int gameH, int drawableH) const {
    const double sx = double(w) / gameW;
    const double sy = double(h) / gameH;
    const int dx0 = std::max(x, x + int(std::floor(x0 * sx)));
    const int dx1 = std::min(x + w, x + int(std::ceil(x1 * sx)));
    const int dy0 = std::max(y, y + int(std::floor(y0 * sy)));
    const int dy1 = std::min(y + h, y + int(std::ceil(y1 * sy)));
    return {dx0, drawableH - dy1, dx1 - dx0, dy1 - dy0};
}

} // namespace sdlbackend
