// What the dialog script and the backends need of the window manager beyond its public face.
#pragma once

#include "app/pflib.h"

#include <string>
#include <vector>

namespace pfcommon {

struct WindowType {
    std::string name;
    TWindowFactory factory = nullptr;
};

// Registered types in the order first added.
const std::vector<WindowType>& WindowTypes();
void ClearWindowTypes();

bool RedrawPending();
void ClearRedraw();

} // namespace pfcommon
