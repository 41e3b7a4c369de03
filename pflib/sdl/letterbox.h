// Where the game picture lies inside a window: the largest centred rectangle of the game's aspect.
#pragma once

namespace sdlbackend {

struct GamePoint {
    int x = 0;
    int y = 0;
};

// A part of the drawable: drawable pixels, GL rows counted from the bottom (as GL and the copy to the
// window count them).
struct PresentRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const PresentRect&) const = default;
};

// In whole units of the outer surface (window points for the pointer, drawable pixels for drawing).
struct Letterbox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    // An outer surface of zero size (a minimised window) gives an empty box.
    static Letterbox Fit(int outerW, int outerH, int gameW, int gameH);
    // Maps a point of the outer surface to game pixels. Points on the bars map outside the game's
    // rectangle, so they hit nothing; an empty box leaves the point as it is.
    GamePoint ToGame(int outerX, int outerY, int gameW, int gameH) const;
    bool HasBars(int outerW, int outerH) const { return x > 0 || y > 0 || w < outerW || h < outerH; }
    // The drawable pixels the game rectangle x0 <= x < x1, y0 <= y < y1 (game pixels, y down) touches,
    // rounded out to whole pixels and kept inside the box, for a drawable drawableH rows high.
    PresentRect ToDrawable(int x0, int y0, int x1, int y1, int gameW, int gameH, int drawableH) const;
    // The whole box in those terms.
    PresentRect InDrawable(int drawableH) const { return {x, drawableH - y - h, w, h}; }
};

} // namespace sdlbackend
