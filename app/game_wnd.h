// The one engine window the game draws into: a 2D pass around the application's drawing.
#pragma once

#include "app/pflib.h"

class nsGameWnd : public TWindow {
  public:
    const char* ClassName() const override { return "nsGameWnd"; }
    bool IsKindOf(TWindowFactory id) const override;
    ~nsGameWnd() override = default;
    void Draw() override;
};

// The factory registered as "GameWindow"; its address is the type's id. Null when memory runs out.
TWindow* CreateGameWnd();
