// The order Tab walks a window's controls in: rows from top to bottom, each row from left to right.
#pragma once

#include "config/smart_ptr.h"

#include <vector>

class nsMenuControl;

// The controls that take focus (those with an area), in reading order. A control joins a row when its
// top lies above the bottom of the row's first control, so a box beside a taller button shares its row.
std::vector<nsMenuControl*> ReadingOrder(const std::vector<nsSmartPtr<nsMenuControl>>& controls);
