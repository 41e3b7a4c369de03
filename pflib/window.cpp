// The engine's window base: a rectangle that owns its children.
#include "app/pflib.h"

#include <algorithm>

TWindow* TWindow::Create() {
    return new TWindow();
}

TWindow::~TWindow() {
    if (mParent) {
        mParent->OrphanChild(this);
    }
    // Detach first so a child's destructor does not reach back into this half-destroyed window.
    std::vector<TWindow*> children;
    children.swap(mChildren);
    for (TWindow* child : children) {
        child->mParent = nullptr;
        delete child;
    }
}

void TWindow::Init(TWindowStyle& style) {
    mX = style.x;
    mY = style.y;
    mW = style.w;
    mH = style.h;
}

void TWindow::AdoptChild(TWindow* child, bool front) {
    if (!child || child == this) {
        return;
    }
    if (child->mParent) {
        child->mParent->OrphanChild(child);
    }
    // Children draw in list order: the front one comes last.
    if (front) {
        mChildren.push_back(child);
    } else {
        mChildren.insert(mChildren.begin(), child);
    }
    child->mParent = this;
    child->OnNewParent();
}

void TWindow::OrphanChild(TWindow* child) {
    auto found = std::find(mChildren.begin(), mChildren.end(), child);
    if (found != mChildren.end()) {
        mChildren.erase(found);
        child->mParent = nullptr;
    }
}
