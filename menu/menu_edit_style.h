// The look and sound of one-line edit fields: the field images and the text's font, colour and scale.
#pragma once

#include "menu/menu_text_style.h"

// Its own class, so that a field is never given a button's style; the shared keys are all it reads.
class nsMenuEditStyle : public nsMenuTextStyle {};
