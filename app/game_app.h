// The application object: prepares the display and the game screens, steers the mouse trail, draws.
#pragma once

#include "app/app_info.h"
#include "particles/part_desc.h"

class nsPartEffect;

class nsGameApp : public IAppInfo, public IUserInput {
  public:
    // The one application, created on first use.
    static nsGameApp* GetInstance();
    // Whether the application exists (it does from the first GetInstance until Release).
    static bool Exists();

    bool Init() override;
    void Release() override;
    const char* GetName() override { return "Vorpelund"; }
    void CollectInput(std::vector<IUserInput*>& receivers) override;
    void Update(float frameTime) override;
    void Draw() override;

    void OnKeyUp(int32_t) override {}
    // The shortcuts of every screen, and M for sound.
    void OnKeyDown(int32_t key, int32_t flags) override;
    void OnChar(int32_t) override {}
    void OnMouseUp(float, float) override {}
    void OnMouseDown(float, float) override {}
    void OnMouseMove(float x, float y) override;

    // For tests: the trail and its idle clock.
    nsPartEffect* GetMouseTrail() const { return mouseTrail; }
    float GetIdleTime() const { return idleTime; }

  private:
    nsGameApp() = default;
    ~nsGameApp() override = default;

    // Seconds since the pointer last moved; starts high so the first update stops the trail.
    float idleTime = 10.0f;
    nsPartDesc mouseTrailDesc;
    nsPartEffect* mouseTrail = nullptr; // owned by the particle pool
};
