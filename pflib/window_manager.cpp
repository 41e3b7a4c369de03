// The window manager: window types, the window trees, and drawing them when a redraw is due.
#include "app/pflib.h"
#include "pflib/backend.h"
#include "pflib/window_manager_internal.h"

namespace {

struct ManagerState {
    std::vector<pfcommon::WindowType> types;
    TWindow* root = nullptr;
    TScript script;
    bool redrawPending = false;
};

// Never destroyed: windows left at exit must not be torn down after the game's own statics are gone.
ManagerState& State() {
    static auto* state = new ManagerState();
    return *state;
}

void DrawTree(TWindow* window) {
    window->Draw();
    // By index: a window may add children while it draws.
    for (size_t i = 0; i < window->GetChildren().size(); ++i) {
        DrawTree(window->GetChildren()[i]);
    }
    window->PostDraw();
}

} // namespace

namespace pfcommon {

const std::vector<WindowType>& WindowTypes() {
    return State().types;
}
void ClearWindowTypes() {
    State().types.clear();
}
bool RedrawPending() {
    return State().redrawPending;
}
void ClearRedraw() {
    State().redrawPending = false;
}

} // namespace pfcommon

TWindowManager* TWindowManager::GetInstance() {
    static TWindowManager manager;
    return &manager;
}

void TWindowManager::AddWindowType(const char* name, TWindowFactory factory) {
    if (!name || !*name || !factory) {
        return;
    }
    for (auto& type : State().types) {
        if (type.name == name) {
            type.factory = factory;
            return;
        }
    }
    State().types.push_back({name, factory});
}

TWindowFactory TWindowManager::FindWindowType(const char* name) const {
    if (!name) {
        return nullptr;
    }
    for (const auto& type : State().types) {
        if (type.name == name) {
            return type.factory;
        }
    }
    return nullptr;
}

TScript* TWindowManager::GetScript() {
    return &State().script;
}

void TWindowManager::InvalidateScreen() {
    State().redrawPending = true;
}

void TWindowManager::HandleEvent(TEvent* event) {
    if (!event || !State().redrawPending || !pfbackend::IsDrawEvent(*event)) {
        return;
    }
    State().redrawPending = false;
    // Drawing changes nothing of the game: where no one sees the picture, only the frame is counted.
    if (pfbackend::PictureSeen()) {
        DrawTree(GetRoot());
    }
    pfbackend::PresentFrame();
}

TWindow* TWindowManager::GetRoot() {
    if (!State().root) {
        State().root = new TWindow();
    }
    return State().root;
}

void TWindowManager::DestroyAllWindows() {
    TWindow* root = GetRoot();
    // Newest first, as a window made later may point to one made before it.
    while (!root->GetChildren().empty()) {
        delete root->GetChildren().back();
    }
}
