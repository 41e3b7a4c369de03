// What the board's rules tell its presentation when a group is removed: the one seam between them.
#pragma once

#include "app/pflib.h"

class IRemovalFeedback {
  public:
    virtual ~IRemovalFeedback() = default;
    // One move: Begin, then one CellRemoved per removed cell (rows from the top, each left to right),
    // then End once.
    virtual void OnRemovalBegin() = 0;
    // The removed cell, and the point 12 pixels right of and below its top-left corner (BurstPoint).
    virtual void OnCellRemoved(int column, int row, TVec2 at) = 0;
    virtual void OnRemovalEnd() = 0;
};
