// The spine of the game: start-up, the frame loop with its input dispatch, and shutdown.
#pragma once

#include "app/pflib.h"

// The callback the engine runs once it is ready; returns when the game has ended and been torn down.
void GameMain(TPlatform* platform, const str& commandLine);

// Creates the program-wide objects and the game window; false when the game cannot run.
bool InitGame();
// Destroys them, in the reverse order of their dependencies. Each step is skipped when its object is gone.
void ShutdownGame();
