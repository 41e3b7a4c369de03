// The seconds between the last two frames: 0 in the first frame, then set at the end of every frame.
#pragma once

extern float gFrameTime;
