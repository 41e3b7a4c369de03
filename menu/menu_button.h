// A push button: a caption on the style's state images; a click tells the window and may close the top menu.
#pragma once

#include "menu/menu_pressable.h"

class nsMenuButton : public nsMenuPressable {
  public:
    nsMenuButton() : nsMenuPressable("noname") {}

    // The shared keys and "close"; the caption is centred on the up image. Fails when the style does.
    bool Load(nsParseReader* reader) override;
    void Draw() override;
    // Crosses at the position and the text anchor, and the area's outline.
    void DrawDebug() override;

    // The style as its own class; Load made sure it is one.
    nsMenuButtonStyle* ButtonStyle() const { return PressStyle(); }

    // A click also closes the top menu window.
    bool close = false;
    // Nothing to do now (set by the window): drawn faded, without the pointer's image or sound; a click
    // sends nothing.
    bool dimmed = false;

  protected:
    void OnClick() override;
    bool Answers() const override { return !dimmed; }
};
