// Start-up, the frame loop with its input dispatch, and shutdown.
#include "app/game_main.h"

#include "app/deliver_event.h"
#include "pflib/frame_time.h"
#include "app/game_app.h"
#include "app/game_wnd.h"
#include "app/user_input.h"
#include "menu/key_state.h"
#include "menu/menu_manager.h"
#include "menu/menu_wnd.h"
#include "particles/part_manager.h"
#include "render/font_manager.h"

#include <vector>

namespace {

// The dialog that makes the one game window; it covers the whole display.
constexpr const char* kDialogScript = "MakeDialog { GameWindow { x = 0, y = 0, w = %d, h = %d }, }";

nsMenuWnd* TopMenu() {
    nsMenuManager* menus = nsMenuManager::Get();
    return menus ? menus->GetTopMenu() : nullptr;
}

// One pass of the loop for the event just taken. The receiver list keeps its storage between frames.
void RunFrame(TEvent& event, std::vector<IUserInput*>& receivers, uint32_t& previousTime) {
    nsGameApp* app = nsGameApp::GetInstance();

    receivers.clear();
    if (nsMenuWnd* top = TopMenu()) {
        receivers.push_back(top);
    }
    app->CollectInput(receivers);

    // Held keys first, so that every receiver reads the same modifiers and repeat.
    gKeyState.Note(event.type, event.key);
    // Every receiver gets the event; none can keep it from the next.
    for (IUserInput* receiver : receivers) {
        DeliverEvent(event, receiver);
    }

    if (gPartManager) {
        gPartManager->Update();
    }
    // An input handler may have changed the top window: the new top is updated in this same frame.
    if (nsMenuWnd* top = TopMenu()) {
        top->Update(gFrameTime);
    }
    app->Update(gFrameTime);

    TWindowManager::GetInstance()->InvalidateScreen();
    TPlatform::GetInstance()->GetWindowManager()->HandleEvent(&event);

    // Unsigned difference: a wrap of the millisecond counter still gives the true elapsed time.
    const uint32_t now = TPlatform::Timer();
    gFrameTime = static_cast<float>(static_cast<uint32_t>(now - previousTime)) / 1000.0f;
    previousTime = now;
}

bool EndsLoop(const TEvent& event) {
    return event.type == TEvent::kWindowClosed || event.type == TEvent::kExit;
}

// What the loop keeps from one frame to the next.
struct GameLoop {
    TEvent event;
    std::vector<IUserInput*> receivers;
    uint32_t previousTime = 0;
};

// One display frame: a pass for each input event that came before it, then the frame's own pass. False
// once the loop has ended.
bool StepFrame(void* context) {
    GameLoop& loop = *static_cast<GameLoop*>(context);
    TPlatform* platform = TPlatform::GetInstance();
    for (;;) {
        platform->GetEvent(&loop.event);
        if (EndsLoop(loop.event)) {
            return false;
        }
        RunFrame(loop.event, loop.receivers, loop.previousTime);
        if (loop.event.type == TEvent::kFrame) {
            return true;
        }
    }
}

void EndLoop(void* context) {
    GameLoop& loop = *static_cast<GameLoop*>(context);
    ShutdownGame();
    loop.receivers.clear();
    loop.receivers.shrink_to_fit();
}

} // namespace

bool InitGame() {
    CreateFontManager();
    nsMenuManager::Create();
    CreatePartManager();

    nsGameApp* app = nsGameApp::GetInstance();
    if (!app->Init()) {
        return false;
    }

    TWindowManager* windows = TPlatform::GetInstance()->GetWindowManager();
    windows->AddWindowType("GameWindow", CreateGameWnd);

    int width = 0;
    int height = 0;
    bool flag = false;
    TPlatform::GetInstance()->GetDisplay(&width, &height, &flag);
    const str script = str::format(kDialogScript, width, height);
    TWindowManager::GetInstance()->GetScript()->DoLuaString(script.c_str(), -1);
    return true;
}

void ShutdownGame() {
    if (nsGameApp::Exists()) {
        nsGameApp::GetInstance()->Release();
    }
    // Effects point into descriptions the screens own: the particles go before the menus.
    DestroyPartManager();
    nsMenuManager::Destroy();
    DestroyFontManager();
}

void GameMain(TPlatform* /*platform*/, const str& /*commandLine*/) {
    TPlatform* platform = TPlatform::GetInstance();
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->SetOption("new_subtractive", "1");
    renderer->SetOption("fps", "0");

    gFrameTime = 0.0f;
    gKeyState.Clear();
    // A browser runs the frames after this returns.
    static GameLoop loop;
    loop = GameLoop();
    if (!InitGame()) {
        EndLoop(&loop);
        return;
    }
    loop.previousTime = TPlatform::Timer();
    loop.event.x = 0;
    loop.event.y = 0;
    platform->RunFrames(&StepFrame, &EndLoop, &loop);
}
