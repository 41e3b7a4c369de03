// A check box: a box image with a label beside it; every click flips it and tells the window.
#pragma once

#include "menu/menu_pressable.h"

class nsMenuCheckStyle;

class nsMenuCheck : public nsMenuPressable {
  public:
    nsMenuCheck() : nsMenuPressable("nolabel") {}

    // The shared keys and "text_margin"; the label starts that far right of the box, on its vertical
    // middle. Fails when the style does or is not a check box style.
    bool Load(nsParseReader* reader) override;
    void Draw() override;
    void DrawDebug() override;

    // The style as its own class; Load made sure it is one.
    nsMenuCheckStyle* CheckStyle() const;

    bool checked = false;

  protected:
    // The receiver sees the state from before the click.
    void OnClick() override;
};
