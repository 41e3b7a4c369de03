// Play time for display: hours, minutes and seconds.
#include "game/split_time.h"

#include <cstdio>

void SplitTime(double seconds, int32_t& hours, int32_t& minutes, int32_t& secs) {
    // A time beyond the int range (or NaN) would be undefined to convert: such a clock shows its limit.
    double t = seconds;
    if (t != t) {
        t = 0.0;
    } else if (t > 2147483647.0) {
        t = 2147483647.0;
    } else if (t < -2147483648.0) {
        t = -2147483648.0;
    }
    int64_t n = static_cast<int64_t>(t);
    if (t - static_cast<double>(n) >= 0.5) {
        n += 1;
    }
    hours = static_cast<int32_t>(n / 3600);
    n -= int64_t(hours) * 3600;
    minutes = static_cast<int32_t>(n / 60);
    secs = static_cast<int32_t>(n - int64_t(minutes) * 60);
}

void FormatTime(double seconds, char* out, unsigned outSize) {
    int32_t h = 0;
    int32_t m = 0;
    int32_t s = 0;
    SplitTime(seconds, h, m, s);
    std::snprintf(out, outSize, "%i:%02i:%02i", h, m, s);
}
