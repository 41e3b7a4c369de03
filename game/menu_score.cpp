// The score screen's texts and its link to this game's folder on the games site.
#include "game/menu_score.h"

#include "game/games_site.h"
#include "game/split_time.h"
#include "menu/menu_control.h"

#include <cstdio>
#include <cstring>

// Stores the result before looking for the texts, so score and time are kept even when the menu
// has neither; the texts are written from the stored values.
void nsMenuScore::ShowResult(int32_t finalScore, double finalTime) {
    score = finalScore;
    time = finalTime;
    if (nsStaticText* text = FindText("IDT_SCORE")) {
        text->text = str::format("%d", static_cast<int>(score));
    }
    if (nsStaticText* text = FindText("IDT_TIME")) {
        char buffer[32];
        FormatTime(time, buffer, sizeof buffer);
        text->text = buffer;
    }
}

bool nsMenuScore::OnControlMessage(nsMenuControl* control, const char* message) {
    // The null tests come first, since strcmp and the id comparison both read through these
    // pointers.
    if (!control || !message || std::strcmp(message, "button_click") != 0 || control->id != "ID_YES") {
        return false;
    }
    // The address has no trailing slash, so the format supplies it.
    TPlatform::GetInstance()->OpenBrowser(str::format("%s/vorpelund/", GamesSite()));
    return true;
}
