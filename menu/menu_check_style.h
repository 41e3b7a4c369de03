// The look and sounds of check boxes: a button style plus the check mark drawn while checked.
#pragma once

#include "menu/menu_button_style.h"

class nsMenuCheckStyle : public nsMenuButtonStyle {
  public:
    // The button style's keys, then the optional "img_check" block.
    bool Load(nsParseReader* reader) override;

    nsImageView checkImage;
};
