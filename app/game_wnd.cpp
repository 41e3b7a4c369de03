// The game window: the engine draws it, it hands the drawing to the application.
#include "app/game_wnd.h"

#include "app/game_app.h"

#include <new>

TWindow* CreateGameWnd() {
    return new (std::nothrow) nsGameWnd();
}

bool nsGameWnd::IsKindOf(TWindowFactory id) const {
    return id == &CreateGameWnd || TWindow::IsKindOf(id);
}

void nsGameWnd::Draw() {
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->Begin2d();
    nsGameApp::GetInstance()->Draw();
    renderer->End2d();
}
