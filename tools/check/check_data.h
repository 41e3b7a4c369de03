// The whole data check: every file the game reads, from the data folder the engine is pointed at.
#pragma once

#include "tools/check/check_report.h"

// Checks the data folder TFile resolves against (set it with TFile::SetDataRoot first). Needs no font or
// menu manager: it makes its own and destroys them again.
void CheckGameData(nsCheckReport& report);
