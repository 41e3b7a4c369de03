// What the browser build does differently: no threads, no window system of its own, and the page to tell.
#pragma once

namespace sdlbackend {

#if defined(__EMSCRIPTEN__)
constexpr bool kInBrowser = true;
#else
constexpr bool kInBrowser = false;
#endif

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// A thread cannot start, and the failure cannot be caught: the work is done where it is asked for.
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

// Calls the page's Module.<call>(text) when the page defines it; nothing outside a browser.
void TellPage(const char* call, const char* text = nullptr);

// Makes the page's sound output run at rate before SDL opens it, so that SDL passes the mixer's samples
// through and the browser converts them to the speakers' rate off the page's thread; SDL makes its own
// output where the browser cannot. Nothing outside a browser.
void PrepareBrowserSound(int rate);

} // namespace sdlbackend
