// A push button: a caption on the style's state images; a click tells the window and may close the top menu.
#pragma once

#include "menu/menu_area.h"
#include "menu/menu_control.h"

class nsMenuButtonStyle;

class nsMenuButton : public nsMenuControl {
  public:
    // The base keys, "text" and "close"; the area is the up image's size. Fails when the style does.
    bool Load(nsParseReader* reader) override;

    void OnMouseUp(float x, float y) override;
    void OnMouseDown(float x, float y) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    bool HitTest(float x, float y) override;
    void Update(float frameTime) override;
    void Draw() override;
    // Crosses at the position and the text anchor, and the area's outline.
    void DrawDebug() override;
    const nsMenuArea* Area() const override { return &area; }

    // The style as its own class; Load made sure it is one.
    nsMenuButtonStyle* ButtonStyle() const;

    str text = "noname";
    // The caption is centred on this screen point.
    TVec2 textAnchor;
    nsMenuArea area;
    bool hover = false;
    bool pressed = false;
    // A click also closes the top menu window.
    bool close = false;
    // Nothing to do now (set by the window): drawn faded, without the pointer's image or sound; a click
    // sends nothing.
    bool dimmed = false;
};
