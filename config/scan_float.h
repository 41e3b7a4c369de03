// Reads one number the way scanf's %f does, always with '.' as the decimal point whatever the locale.
#pragma once

// Skips leading whitespace and takes the characters %f would take from text (sign, digits, one '.',
// exponent, hexadecimal "0x" form, "inf", "infinity", "nan"). On success stores the value and returns
// the position after the taken characters; returns null, leaving value alone, when %f would fail.
// Stops at the terminating zero.
const char* ScanFloat(const char* text, float* value);
