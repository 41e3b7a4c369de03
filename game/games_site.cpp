// The games site address, a build setting (VORPELUND_GAMES_SITE).
#include "game/games_site.h"

#ifndef VORPELUND_GAMES_SITE
#define VORPELUND_GAMES_SITE "https://games.vorpelund.example"
#endif

const char* GamesSite() {
    return VORPELUND_GAMES_SITE;
}
