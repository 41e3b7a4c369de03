// What a push button and a check box share: press and release, the state image, the down sound, the text.
#pragma once

#include "menu/menu_text_control.h"

class nsImageView;
class nsMenuButtonStyle;

class nsMenuPressable : public nsMenuTextControl {
  public:
    // A press released over the control is its click (OnClick), then the style's down sound; a release
    // away, or on a control that waits (Answers is false), only lets go.
    void OnMouseUp(float x, float y) override;
    void OnMouseDown(float x, float y) override;
    void Update(float frameTime) override;

    // The style as a button style (a check box style is one too); Load made sure it is one.
    nsMenuButtonStyle* PressStyle() const;

    str text;
    bool pressed = false;

  protected:
    // The text shown when the block gives none.
    explicit nsMenuPressable(const char* noText) : text(noText), mNoText(noText) {}

    // The shared keys and "text". Fails when the style does or is not a button style.
    bool LoadPressable(nsParseReader* reader);
    // The click itself, told to the window before the down sound plays.
    virtual void OnClick() = 0;
    // Pressed with the pointer away shows the up image: letting go there is no click.
    nsImageView* StateImage() const;
    // The state image at the position, unfaded.
    void DrawStateImage() const;
    // The text on the anchor, in the style's font and scale.
    void DrawText(int align, const TColor& color) const;

  private:
    const char* mNoText = "";
};
