// The look and sounds of push buttons: the shared text style plus the pressed image and the click's sound.
#pragma once

#include "menu/menu_text_style.h"

class nsMenuButtonStyle : public nsMenuTextStyle {
  public:
    // The shared keys, then the optional "img_down" block and "sound_down".
    bool Load(nsParseReader* reader) override;

    // Shown while pressed with the pointer over the button; empty (nothing drawn) when the block is absent.
    nsImageView downImage;
    TSoundRef downSound; // a click
};
