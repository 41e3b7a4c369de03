// What a push button and a check box share: the up image's area, hover and press, the state image and sounds.
#pragma once

#include "menu/menu_area.h"
#include "menu/menu_control.h"

class nsImageView;
class nsMenuButtonStyle;

class nsMenuPressable : public nsMenuControl {
  public:
    // A press released over the control is its click (OnClick), then the style's down sound; a release
    // away only lets go.
    void OnMouseUp(float x, float y) override;
    void OnMouseDown(float x, float y) override;
    // Lights the control, with the style's over sound unless it waits (Answers is false).
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    bool HitTest(float x, float y) override;
    void Update(float frameTime) override;
    const nsMenuArea* Area() const override { return &area; }

    // The style as a button style (a check box style is one too); Load made sure it is one.
    nsMenuButtonStyle* PressStyle() const;

    str text;
    // Where the caption or label is drawn from; each kind places it.
    TVec2 textAnchor;
    nsMenuArea area;
    bool hover = false;
    bool pressed = false;

  protected:
    // The text shown when the block gives none.
    explicit nsMenuPressable(const char* noText) : text(noText), mNoText(noText) {}

    // The base keys and "text"; the area is the up image's size. Fails when the style does or is not a
    // button style.
    bool LoadPressable(nsParseReader* reader);
    // The click itself, told to the window before the down sound plays.
    virtual void OnClick() = 0;
    // False while the control has nothing to do: no click, no over sound.
    virtual bool Answers() const { return true; }
    // Pressed with the pointer away shows the up image: letting go there is no click.
    nsImageView* StateImage() const;
    // The state image at the position, unfaded.
    void DrawStateImage() const;
    // The text on the anchor, in the style's font and scale.
    void DrawText(int align, const TColor& color) const;

  private:
    const char* mNoText = "";
};
