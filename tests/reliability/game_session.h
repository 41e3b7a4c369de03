// A clean headless engine for one whole game in-process: the data root given, drawing only counted, the
// game's random draws and its help setting as at a fresh start.
#pragma once

#include <string>

void ResetForNewSession(const std::string& dataRoot);
// Peak resident memory of this process so far, in megabytes.
double PeakRssMb();
