// The address of the maker's games site, fixed when the game is built.
#pragma once

// Without a trailing slash; the screens append their pages' paths to it.
const char* GamesSite();
