// The application's callbacks, as the frame loop and the game window call them.
#pragma once

#include "app/user_input.h"

#include <vector>

class IAppInfo {
  public:
    virtual ~IAppInfo() = default;
    virtual bool Init() = 0;
    virtual void Release() = 0;
    virtual const char* GetName() = 0;
    // Appends the application's own receivers to the frame's receiver list.
    virtual void CollectInput(std::vector<IUserInput*>& receivers) = 0;
    virtual void Update(float frameTime) = 0;
    virtual void Draw() = 0;
};
