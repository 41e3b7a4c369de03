// Formatting of the engine's text type.
#include "app/pflib.h"

#include <cstdarg>
#include <cstdio>

str str::format(const char* fmt, ...) {
    if (!fmt) {
        return str();
    }
    va_list args;
    va_start(args, fmt);
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, fmt, measure);
    va_end(measure);
    std::string text;
    if (length > 0) {
        // vsnprintf writes the terminating zero too: give it room, then drop it.
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), fmt, args);
        text.resize(static_cast<size_t>(length));
    }
    va_end(args);
    return str(text);
}
