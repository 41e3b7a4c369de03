// The menu files of the three game screens: their texts, images and controls as the game reads them, and
// the ids each screen needs.
#pragma once

#include "tools/check/check_assets.h"
#include "tools/check/check_font.h"
#include "tools/check/check_report.h"

#include <string>
#include <vector>

// An id a screen looks up: a static text (type empty) or a control of the given type.
struct nsRequiredId {
    const char* id = "";
    const char* type = ""; // "" for a static text, else the control type
    const char* lost = ""; // what the player loses without it
};

struct nsScreenFile {
    const char* file = "";
    const char* windowId = "";
    const char* lost = ""; // what goes when the file can not be read
    std::vector<nsRequiredId> ids;
    bool needsClosingButton = false; // a screen shown over the game must let the player close it
};

// The three screens of the game, with the ids the game screens look up.
const std::vector<nsScreenFile>& GameScreens();

// Checks one menu file; the menu manager must exist and hold the styles.
void CheckMenuFile(const nsScreenFile& screen, nsAssetCheck& assets, nsFontCheck& fonts,
                   nsCheckReport& report);
