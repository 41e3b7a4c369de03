// The input interface of everything that receives the frame's events: the application and every menu window.
#pragma once

#include <cstdint>

class IUserInput {
  public:
    virtual ~IUserInput() = default;
    virtual void OnKeyUp(int32_t key) = 0;
    // flags is always 0 from the frame loop.
    virtual void OnKeyDown(int32_t key, int32_t flags) = 0;
    // The typed character is in the low byte.
    virtual void OnChar(int32_t code) = 0;
    virtual void OnMouseUp(float x, float y) = 0;
    virtual void OnMouseDown(float x, float y) = 0;
    virtual void OnMouseMove(float x, float y) = 0;
};
