// The program-wide frame time.
#include "app/frame_time.h"

float gFrameTime = 0.0f;
