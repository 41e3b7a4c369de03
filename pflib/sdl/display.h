// The game's one window with its OpenGL context: opened hidden, shown with its first frame, resizable,
// fullscreen on F11 or Alt+Enter, the picture letterboxed inside it.
#pragma once

#include <SDL2/SDL_video.h>

#include <string>

namespace sdlbackend {

class Display {
  public:
    static Display& Instance();

    // Opens the window and its context, or resizes the open window's game area. A window or context
    // that cannot be made ends the process with one line on stderr.
    void Open(int gameW, int gameH, bool fullscreen);
    void SetTitle(const std::string& title);
    // Releases the context and the window (the renderer and the textures first let go of theirs).
    void Close();

    bool IsOpen() const { return mWindow != nullptr; }
    int GameWidth() const { return mGameW; }
    int GameHeight() const { return mGameH; }
    bool IsFullscreen() const;
    void ToggleFullscreen();

    // Where the pointer's window coordinates land in game pixels.
    void WindowToGame(int windowX, int windowY, int& gameX, int& gameY) const;
    void DrawableSize(int& w, int& h) const;

    // Shows the window with its first frame, then swaps. Returns whether the window is visible (a swap
    // of a hidden or minimised window says nothing about vsync).
    bool Swap();
    // Whether the driver took a swap interval of 1; SetVsync(false) turns it off.
    bool VsyncRequested() const { return mVsync; }
    void SetVsync(bool on);
    double RefreshHz() const;

  private:
    bool CreateWith(bool es, bool fullscreen);
    void SetIcon();
    [[noreturn]] void Fail(const char* what);

    SDL_Window* mWindow = nullptr;
    SDL_GLContext mContext = nullptr;
    std::string mTitle;
    int mGameW = 640;
    int mGameH = 480;
    bool mShown = false;
    bool mVsync = false;
};

} // namespace sdlbackend
