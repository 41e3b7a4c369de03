// A registered control type: its name in style and menu files, and the factories of its control and style.
#pragma once

#include "app/pflib.h"

class nsMenuControl;
class nsMenuCtrlStyle;

// Each returns a default-constructed object, or null when memory runs out; the caller owns it.
using nsControlFactory = nsMenuControl* (*)();
using nsStyleFactory = nsMenuCtrlStyle* (*)();

struct nsMenuControlType {
    str name;
    nsControlFactory createControl = nullptr;
    nsStyleFactory createStyle = nullptr;
};
