// The score screen: the final score and play time of a game, and a link to the games site.
#pragma once

#include "menu/menu_wnd.h"

#include <cstdint>

class nsMenuScore : public nsMenuWnd {
  public:
    explicit nsMenuScore(const char* windowId) : nsMenuWnd(windowId) {}
    ~nsMenuScore() override = default;
    bool OnControlMessage(nsMenuControl* control, const char* message) override;

    // Stores the result and writes it into the "IDT_SCORE" and "IDT_TIME" texts, where they exist.
    void ShowResult(int32_t finalScore, double finalTime);

    int32_t score = 0;
    double time = 0.0;
};
