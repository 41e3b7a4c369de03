// What the controls that show text on an image share: the up image's area, the hover and its sound.
#pragma once

#include "menu/menu_area.h"
#include "menu/menu_control.h"

class nsMenuTextStyle;

// The base of buttons, check boxes and edit fields, as nsMenuTextStyle is of their styles.
class nsMenuTextControl : public nsMenuControl {
  public:
    // Lights the control, with the style's over sound unless it waits (Answers is false).
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    bool HitTest(float x, float y) override;
    const nsMenuArea* Area() const override { return &area; }

    // The style as the shared text style; Load made sure it is one.
    nsMenuTextStyle* TextStyle() const;

    // Where the text is drawn from; each kind places it.
    TVec2 textAnchor;
    nsMenuArea area;
    bool hover = false;

  protected:
    // The base keys; the area is the up image's size. Fails when the style does or is not a text style.
    bool LoadArea(nsParseReader* reader);
    // False while the control has nothing to do: no over sound (and no click).
    virtual bool Answers() const { return true; }
};
