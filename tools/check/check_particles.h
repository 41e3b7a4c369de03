// The particle effect files: each read as the game reads it, and what would make it show nothing.
#pragma once

#include "tools/check/check_assets.h"
#include "tools/check/check_report.h"

#include <string>

// Checks one effect file; purpose says what goes missing when it can not be read ("the mouse trail").
void CheckParticleFile(const std::string& name, const std::string& purpose, nsAssetCheck& assets,
                       nsCheckReport& report);
