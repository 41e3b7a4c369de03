// A throwaway data folder with a small font, one texture and two sounds, a live font manager and menu
// manager, and a window that logs what it is told: the setting of every menu test.
#pragma once

#include "menu/menu_control.h"
#include "menu/menu_ctrl_style.h"
#include "menu/menu_wnd.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// What logging windows and spy controls were told, in order, shared by every object of one test.
std::vector<std::string>& MenuLog();

// A window that writes "<id>:<message> top=<id of the top window or none>" for every message, and
// "<id>:<control id>:<message>" for every control message; with notePlays each entry ends in
// " plays=<sound plays so far>". onControl, when set, runs after logging a control message.
class LogWnd : public nsMenuWnd {
  public:
    explicit LogWnd(const char* windowId, int* destroyed = nullptr)
        : nsMenuWnd(windowId), mDestroyed(destroyed) {}
    ~LogWnd() override;
    bool OnMessage(const char* message) override;
    bool OnControlMessage(nsMenuControl* control, const char* message) override;

    void (*onControl)(nsMenuControl* control) = nullptr;
    bool notePlays = false;

  private:
    void Note(std::string entry) const;

    int* mDestroyed = nullptr;
};

// A control of type "spy" (style block "spy"), hit over its "size" from its "pos"; logs every call the
// window makes as "<id>.<call>".
class SpyControl : public nsMenuControl {
  public:
    bool Load(nsParseReader* reader) override;
    void OnKeyUp(int32_t key) override;
    void OnKeyDown(int32_t key, int32_t flags) override;
    void OnChar(int32_t code) override;
    void OnMouseUp(float x, float y) override;
    void OnMouseDown(float x, float y) override;
    void OnMouseMove(float x, float y) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    bool HitTest(float x, float y) override;
    void Update(float frameTime) override;
    void Draw() override;
    void DrawDebug() override {}

    TVec2 size;
};

class MenuTest : public ::testing::Test {
  protected:
    // Font "fonts/test.txt": steps ' ' 4, '_' 6, 'a' 5, 'b' 7, 'c' 9, every glyph 8 px high on the pen
    // line. "fonts/other.txt" is the same on its own texture. Texture "textures/t.png" is 64x64; sounds
    // "sounds/over.ogg" and "sounds/down.ogg" (the game's own, real Ogg Vorbis files).
    void SetUp() override;
    void TearDown() override;

    void Write(const std::string& name, const std::string& text) const;
    // Writes the style file and reads it.
    bool LoadStyles(const std::string& text) const;
    // Writes the menu file and reads it into the window (a LogWnd of that id when none is given).
    bool LoadMenu(const std::string& text, nsMenuWnd* window);
    bool LoadMenu(const std::string& text, const char* windowId) {
        return LoadMenu(text, new LogWnd(windowId));
    }
    // The window registered last.
    nsMenuWnd* LastWindow() const;

    // Registers the "spy" type on the menu manager.
    static void RegisterSpy();
    // Sound plays recorded so far, by file name.
    static std::vector<std::string> Plays();
    // Texture names of the draws recorded so far, one per draw call.
    static std::vector<std::string> DrawnTextures();

    // Made in SetUp and gone in TearDown, after the managers that read from it.
    std::unique_ptr<TempFolder> mFolder;
    int mMenuFiles = 0;
};

// Styles of every type on "textures/t.png": button "b" 40x20 (up at 0 0, over at 0 20, down at 0 40),
// check "c" 20x20 (up 0 0, over 20 0, down 40 0, check 0 20), edit "e" 100x20; all with the test font,
// text scale 2 1, the over sound and (buttons and checks) the down sound; and a spy style "s".
extern const char* const kStyles;
