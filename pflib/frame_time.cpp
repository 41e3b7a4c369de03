// The program-wide frame time.
#include "pflib/frame_time.h"

float gFrameTime = 0.0f;
