// The look and sound of one-line edit fields: the field images and the text's font, colour and scale.
#pragma once

#include "menu/menu_ctrl_style.h"
#include "render/image_view.h"

class nsMenuEditStyle : public nsMenuCtrlStyle {
  public:
    // Fails without a loadable "font" or without an "img_up" block.
    bool Load(nsParseReader* reader) override;

    nsFont* font = nullptr; // the font manager's
    TColor textColor = {1.0f, 1.0f, 1.0f, 1.0f};
    TVec2 textScale = {0.0f, 0.0f};
    nsImageView upImage;
    // Shown while the pointer is over the field; empty when the block is absent.
    nsImageView overImage;
    TSoundRef overSound;
};
