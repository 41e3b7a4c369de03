// The style file: every style as the menu manager reads it, and why a style is dropped.
#pragma once

#include "tools/check/check_assets.h"
#include "tools/check/check_font.h"
#include "tools/check/check_report.h"

// Checks "scripts/menu_styles.txt", then has the menu manager (which must exist) read it for the menu
// files' checks.
void CheckStyleFile(nsAssetCheck& assets, nsFontCheck& fonts, nsCheckReport& report);
