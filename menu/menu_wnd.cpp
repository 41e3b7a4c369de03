// Menu windows: reading a menu file in three passes, drawing in a fixed order, and input dispatch.
#include "menu/menu_wnd.h"

#include "config/parse_reader.h"
#include "menu/menu_control.h"
#include "menu/menu_manager.h"

#include <cstring>

nsMenuWnd::nsMenuWnd(const char* windowId) : id(windowId) {}

nsMenuWnd::~nsMenuWnd() {
    hovered = nullptr;
    pressed = nullptr;
    controls.clear();
    images.clear();
    texts.clear();
}

// ---------------------------------------------------------------------------------------------------------
// Reading

bool nsMenuWnd::Load(nsParseReader* reader) {
    LoadTexts(reader);
    LoadImages(reader);
    LoadControls(reader);
    return true;
}

void nsMenuWnd::LoadTexts(nsParseReader* reader) {
    if (!EnterBlock(reader, "text")) {
        return;
    }
    do {
        auto* item = new nsStaticText();
        if (item->Load(reader)) {
            texts.push_back(nsSmartPtr<nsStaticText>(item));
        } else {
            delete item;
        }
    } while (NextBlock(reader));
    LeaveBlock(reader);
}

void nsMenuWnd::LoadImages(nsParseReader* reader) {
    if (!EnterBlock(reader, "image")) {
        return;
    }
    do {
        auto* item = new nsStaticImage();
        item->Load(reader);
        images.push_back(nsSmartPtr<nsStaticImage>(item));
    } while (NextBlock(reader));
    LeaveBlock(reader);
}

void nsMenuWnd::LoadControls(nsParseReader* reader) {
    nsMenuManager* menus = nsMenuManager::Get();
    // Every top-level block is offered: its name alone says whether it is a control.
    if (!menus || !EnterBlock(reader, nullptr)) {
        return;
    }
    do {
        nsMenuControl* control = menus->CreateControl(reader->current.name);
        if (!control) {
            continue;
        }
        control->owner = this;
        if (control->Load(reader)) {
            controls.push_back(nsSmartPtr<nsMenuControl>(control));
        } else {
            delete control;
        }
    } while (NextBlock(reader));
    LeaveBlock(reader);
}

// ---------------------------------------------------------------------------------------------------------
// Frame

void nsMenuWnd::Update(float frameTime) {
    for (const nsSmartPtr<nsMenuControl>& control : controls) {
        control->Update(frameTime);
    }
}

void nsMenuWnd::Draw() {
    for (const nsSmartPtr<nsStaticImage>& image : images) {
        image->Draw();
    }
    for (const nsSmartPtr<nsStaticText>& text : texts) {
        text->Draw();
    }
    for (const nsSmartPtr<nsMenuControl>& control : controls) {
        control->Draw();
    }
}

bool nsMenuWnd::OnMessage(const char* /*message*/) {
    return false;
}

bool nsMenuWnd::OnControlMessage(nsMenuControl* /*control*/, const char* /*message*/) {
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Lookup

nsStaticText* nsMenuWnd::FindText(const char* textId) const {
    if (!textId || !*textId) {
        return nullptr;
    }
    for (const nsSmartPtr<nsStaticText>& text : texts) {
        if (std::strcmp(text->id.c_str(), textId) == 0) {
            return text.Get();
        }
    }
    return nullptr;
}

nsMenuControl* nsMenuWnd::FindControl(const char* controlId, const char* type) const {
    if (!controlId || !*controlId) {
        return nullptr;
    }
    const bool anyType = !type || !*type;
    for (const nsSmartPtr<nsMenuControl>& control : controls) {
        if (std::strcmp(control->id.c_str(), controlId) == 0 &&
            (anyType || std::strcmp(control->typeName.c_str(), type) == 0)) {
            return control.Get();
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Input

void nsMenuWnd::OnKeyUp(int32_t key) {
    if (hovered && !pressed) {
        hovered->OnKeyUp(key);
    }
}

void nsMenuWnd::OnKeyDown(int32_t key, int32_t flags) {
    if (hovered && !pressed) {
        hovered->OnKeyDown(key, flags);
    }
}

void nsMenuWnd::OnChar(int32_t code) {
    if (hovered && !pressed) {
        hovered->OnChar(code);
    }
}

void nsMenuWnd::OnMouseUp(float x, float y) {
    if (!pressed) {
        return;
    }
    // The release may open or close windows; this window still finishes its own bookkeeping.
    nsMenuControl* control = pressed;
    control->OnMouseUp(x, y);
    --control->pressCount;
    if (control->pressCount <= 0) {
        pressed = nullptr;
    }
}

void nsMenuWnd::OnMouseDown(float x, float y) {
    if (!hovered) {
        return;
    }
    hovered->OnMouseDown(x, y);
    ++hovered->pressCount;
    pressed = hovered;
}

void nsMenuWnd::OnMouseMove(float x, float y) {
    if (pressed) {
        pressed->OnMouseMove(x, y);
        return;
    }
    if (hovered) {
        // Leaving one control never enters another in the same move.
        if (!hovered->HitTest(x, y)) {
            hovered->OnMouseLeave();
            hovered = nullptr;
        } else {
            hovered->OnMouseMove(x, y);
        }
        return;
    }
    for (const nsSmartPtr<nsMenuControl>& control : controls) {
        if (control->HitTest(x, y)) {
            control->OnMouseMove(x, y);
            control->OnMouseEnter();
            hovered = control.Get();
            return;
        }
    }
}
