// The look shared by controls that show text on an image: buttons, check boxes and edit fields.
#pragma once

#include "menu/menu_ctrl_style.h"
#include "render/image_view.h"

class nsMenuTextStyle : public nsMenuCtrlStyle {
  public:
    // Fails without a loadable "font" or without an "img_up" block; every other key has a default.
    bool Load(nsParseReader* reader) override;

    nsImageView upImage;
    // Shown while the pointer is over the control; empty (nothing drawn) when the block is absent.
    nsImageView overImage;
    nsFont* font = nullptr; // the font manager's
    TColor textColor = {1.0f, 1.0f, 1.0f, 1.0f};
    TVec2 textScale = {0.0f, 0.0f};
    TSoundRef overSound; // the pointer comes over the control
};
