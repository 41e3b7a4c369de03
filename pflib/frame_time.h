// The seconds between the last two frames: 0 in the first frame, then set by the game's frame loop at the
// end of every frame; the particles move by it.
#pragma once

extern float gFrameTime;
