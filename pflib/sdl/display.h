// The game's one window with its OpenGL context: opened hidden, shown with its first frame, resizable,
// fullscreen on F11 or Alt+Enter, the picture letterboxed inside it.
#pragma once

#include "pflib/sdl/presenter.h"

#include <SDL2/SDL_thread.h>
#include <SDL2/SDL_video.h>

#include <string>
#include <vector>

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

    bool IsOpen() const {
        Ready();
        return mWindow != nullptr;
    }
    // Waits for a window still being made, and takes its context onto this thread.
    void Ready() const {
        if (mPending) {
            const_cast<Display*>(this)->Join();
        }
    }
    int GameWidth() const { return mGameW; }
    int GameHeight() const { return mGameH; }
    bool IsFullscreen() const;
    void ToggleFullscreen();

    // Where the pointer's window coordinates land in game pixels.
    void WindowToGame(int windowX, int windowY, int& gameX, int& gameY) const;
    void DrawableSize(int& w, int& h) const;

    // Shows the window with its first frame, then presents: the given parts of the drawable (GL rows
    // from the bottom), or all of it when parts is null.
    PresentVerdict Present(const std::vector<PresentRect>* parts);
    // How the frames reach the window, and what the back buffer holds.
    const Presenter& Presenting() const {
        Ready();
        return mPresenter;
    }
    Presenter& Presenting() {
        Ready();
        return mPresenter;
    }
    // Whether anyone can see the window: shown, not minimised, not wholly covered by others.
    bool IsVisible() const;
    void SetVsync(bool on);
    double RefreshHz() const;

  private:
    void Create(bool fullscreen);
    void Join();
    bool CreateWith(bool es, bool fullscreen, int esMajor = 2);
    void SetIcon();
    [[noreturn]] void Fail(const char* what);

    SDL_Window* mWindow = nullptr;
    SDL_GLContext mContext = nullptr;
    std::string mTitle;
    std::string mCreatedTitle = "Vorpelund"; // the window is made with it; the game's title follows
    SDL_Thread* mOpening = nullptr;
    bool mOpenFullscreen = false;
    bool mPending = false; // mOpening is making the window
    bool mFailed = false;
    std::string mError;
    int mGameW = 640;
    int mGameH = 480;
    bool mShown = false;
    bool mVsync = false;
    Presenter mPresenter;
    // Fullscreen by the engine's own sizing, where no window manager grants it; the window's place before.
    bool mOwnFullscreen = false;
    SDL_Rect mWindowedRect{};
};

} // namespace sdlbackend
