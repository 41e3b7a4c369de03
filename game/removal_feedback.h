// What the board's rules tell its presentation when a group is removed: the one seam between them.
#pragma once

class IRemovalFeedback {
  public:
    virtual ~IRemovalFeedback() = default;
    // One move: Begin, then one CellRemoved per removed cell (rows from the top, each left to right),
    // then End once.
    virtual void OnRemovalBegin() = 0;
    // The point 12 pixels right of and below the removed cell's top-left corner.
    virtual void OnCellRemoved(float x, float y) = 0;
    virtual void OnRemovalEnd() = 0;
};
