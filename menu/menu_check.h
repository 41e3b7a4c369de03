// A check box: a box image with a label beside it; every click flips it and tells the window.
#pragma once

#include "menu/menu_area.h"
#include "menu/menu_control.h"

class nsMenuCheckStyle;

class nsMenuCheck : public nsMenuControl {
  public:
    // The base keys, "text" and "text_margin"; the area is the up image's size. Fails when the style does.
    bool Load(nsParseReader* reader) override;

    void OnMouseUp(float x, float y) override;
    void OnMouseDown(float x, float y) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    bool HitTest(float x, float y) override;
    void Update(float frameTime) override;
    void Draw() override;
    void DrawDebug() override;
    const nsMenuArea* Area() const override { return &area; }

    // The style as its own class; Load made sure it is one.
    nsMenuCheckStyle* CheckStyle() const;

    str text = "nolabel";
    // The label starts here, on the box's vertical middle.
    TVec2 textAnchor;
    nsMenuArea area;
    bool checked = false;
    bool hover = false;
    bool pressed = false;
};
