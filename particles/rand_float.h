// The game's own 15-bit random draws, shared by the particles and the flying scores.
#pragma once

// Largest value GameRand returns.
inline constexpr int kGameRandMax = 32767;

// Next draw, 0 to kGameRandMax inclusive. The generator starts from the same state on every run and is
// never seeded, so the effects repeat the same sequence each time the game is played. The range is fixed
// here rather than taken from the C library, whose rand() may reach far beyond 32767.
int GameRand();

// A float drawn uniformly between a and b (swapped when b < a); both ends can come out.
float RandFloat(float a, float b);

// Puts the generator back to its start state; for tests that need a known sequence.
void ResetGameRand();
