// A window type for tests that counts how many of it live and remembers the style it was given.
#pragma once

#include "app/pflib.h"

class CountedWindow : public TWindow {
  public:
    CountedWindow() { ++sLive; }
    ~CountedWindow() override { --sLive; }
    const char* ClassName() const override { return "CountedWindow"; }
    bool IsKindOf(TWindowFactory id) const override { return id == &Create || TWindow::IsKindOf(id); }
    void Init(TWindowStyle& style) override {
        TWindow::Init(style);
        mType = style.type;
    }
    void Draw() override { sLog += "draw " + mType.std() + ";"; }
    void PostDraw() override { sLog += "post " + mType.std() + ";"; }

    static TWindow* Create() {
        ++sMade;
        return new CountedWindow();
    }
    const str& Type() const { return mType; }

    static inline int sLive = 0;
    static inline int sMade = 0;
    static inline std::string sLog;

  private:
    str mType;
};
