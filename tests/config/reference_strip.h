// Comment removal exactly as the format describes it: find, cut, search again from the start.
#pragma once

#include <string>

// Slow and plainly right; the fast removal must give the same text.
std::string ReferenceStrip(std::string text);
