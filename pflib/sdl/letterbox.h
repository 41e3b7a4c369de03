// Where the game picture lies inside a window: the largest centred rectangle of the game's aspect.
#pragma once

namespace sdlbackend {

struct GamePoint {
    int x = 0;
    int y = 0;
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
};

} // namespace sdlbackend
