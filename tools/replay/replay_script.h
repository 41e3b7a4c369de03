// An event script for the replay runner: what the player did, when, and where to look at the game.
//
//   timer MS          the engine timer's value when the game starts (it seeds the first board); once,
//                     before any event; 0 when left out
//   MS down X Y       mouse button pressed at window pixel (X, Y)
//   MS up X Y         released
//   MS move X Y       pointer moved
//   MS keydown CODE   key pressed: a number or a key name (backspace, tab, enter, escape, space, home,
//                     end, left, up, right, down, delete, f1, f11, shift, ctrl, alt, or a letter a to z);
//                     a key pressed again before its release is the system's key repeat; modifiers
//                     are keys held around another (ctrl, then z: an undo; ctrl, then y: a redo)
//   MS keyup CODE     key released
//   MS char CODE      character typed: a number or a quoted character such as 'a'
//   MS tick           an extra frame at MS
//   MS dump           print the game's state as it is at MS
//   MS quit           end the game (nothing may follow)
//
// Times are milliseconds of the engine timer and never go backwards; past 4294967295 they wrap as the
// timer does. No step comes more than an hour (kLongestSpanMs) after the one before it, or after the
// timer's start: every 16 ms of script time is a frame the runner plays. Blank lines and lines starting
// with # are skipped.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace replay {

constexpr uint64_t kLongestSpanMs = 3600000;

struct Step {
    enum Kind { kDown, kUp, kMove, kKeyDown, kKeyUp, kChar, kTick, kDump, kQuit };
    Kind kind = kTick;
    uint64_t ms = 0;
    // Pointer steps: the point; key and character steps: the code in a.
    int32_t a = 0;
    int32_t b = 0;
    uint64_t line = 0; // a script may have more lines than an int counts
};

struct Script {
    std::string name; // for messages: the file name, or "stdin"
    uint64_t startMs = 0;
    std::vector<Step> steps;
};

// Reads a whole script. Every malformed line adds one message "NAME:LINE: what is wrong" to errors;
// the script is usable only when errors stays empty.
Script ParseScript(std::istream& in, const std::string& name, std::vector<std::string>& errors);

} // namespace replay
