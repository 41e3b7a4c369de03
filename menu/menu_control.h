// The base of the interactive items of a menu window: buttons, check boxes and edit fields.
#pragma once

#include "app/pflib.h"
#include "menu/menu_area.h"

#include <cstdint>

class nsMenuWnd;
class nsMenuCtrlStyle;
struct nsParseReader;

class nsMenuControl {
  public:
    nsMenuControl() = default;
    nsMenuControl(const nsMenuControl&) = delete;
    nsMenuControl& operator=(const nsMenuControl&) = delete;
    virtual ~nsMenuControl();

    // Reads "id", "style" and "pos" from the control's block. Fails when no style of this control's type
    // has the id named by "style"; the window then drops the control.
    virtual bool Load(nsParseReader* reader);

    virtual void OnKeyUp(int32_t /*key*/) {}
    virtual void OnKeyDown(int32_t /*key*/, int32_t /*flags*/) {}
    virtual void OnChar(int32_t /*code*/) {}
    virtual void OnMouseUp(float /*x*/, float /*y*/) {}
    virtual void OnMouseDown(float /*x*/, float /*y*/) {}
    virtual void OnMouseMove(float /*x*/, float /*y*/) {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseLeave() {}
    // Whether the point lies on the control; the base control takes no input.
    virtual bool HitTest(float /*x*/, float /*y*/) { return false; }
    virtual void Update(float frameTime) = 0;
    virtual void Draw() = 0;
    // Marker lines for laying out a screen; nothing in the game calls it.
    virtual void DrawDebug() = 0;
    // The clickable rectangle relative to pos, for the keyboard's focus; null: the control takes no focus.
    virtual const nsMenuArea* Area() const { return nullptr; }

    // Top-left corner on the screen.
    TVec2 pos;
    // The window holding the control; it receives the control's messages. Set before Load.
    nsMenuWnd* owner = nullptr;
    // Presses the window delivered and has not released yet; kept by the window.
    int32_t pressCount = 0;
    str id = "noid";
    // "base_ctrl" until the menu manager stamps the registered type name on it.
    str typeName = "base_ctrl";
    // The menu manager's; found by Load.
    nsMenuCtrlStyle* style = nullptr;

  protected:
    // Plays a style sound once; an empty handle means no sound.
    static void PlaySound(const TSoundRef& sound);
};
