// Sorting a window's controls into rows and the rows into reading order.
#include "menu/reading_order.h"

#include "menu/menu_control.h"

#include <algorithm>

namespace {

// Sorts the controls that have an area by top edge, cuts that list into rows and sorts each row in
// place by left edge. The edge helpers use Area() unchecked, so controls without one are dropped
// first.
float Top(const nsMenuControl* control) {
    return control->pos.y + control->Area()->top;
}

float Bottom(const nsMenuControl* control) {
    return control->pos.y + control->Area()->bottom;
}

float Left(const nsMenuControl* control) {
    return control->pos.x + control->Area()->left;
}

} // namespace

std::vector<nsMenuControl*> ReadingOrder(const std::vector<nsSmartPtr<nsMenuControl>>& controls) {
    std::vector<nsMenuControl*> order;
    for (const nsSmartPtr<nsMenuControl>& control : controls) {
        if (control.Get() && control->Area()) {
            order.push_back(control.Get());
        }
    }
    // Stable sorts: controls at the same place keep their file order.
    std::stable_sort(order.begin(), order.end(),
                     [](const nsMenuControl* a, const nsMenuControl* b) { return Top(a) < Top(b); });
    for (auto row = order.begin(); row != order.end();) {
        const float rowBottom = Bottom(*row);
        // With a first control from 10 to 50, tops of 30 join its row and a top of 50 starts the
        // next. Searching from row + 1 moves the loop on even when that control has no height.
        auto end =
            std::find_if(row + 1, order.end(), [&](const nsMenuControl* c) { return Top(c) >= rowBottom; });
        std::stable_sort(row, end,
                         [](const nsMenuControl* a, const nsMenuControl* b) { return Left(a) < Left(b); });
        row = end;
    }
    return order;
}
