// Splitting a play time into hours, minutes and seconds for display.
#pragma once

#include <cstdint>

// Seconds are rounded half up; hours are not limited (100 hours give 100, 0, 0).
void SplitTime(double seconds, int32_t& hours, int32_t& minutes, int32_t& secs);

// Writes the time as "h:mm:ss" into out (at least 32 characters).
void FormatTime(double seconds, char* out, unsigned outSize);
