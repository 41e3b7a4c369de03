// The menu manager: control type table, style file, window registry and the menu stack with its messages.
#include "menu/menu_manager.h"

#include "config/parse_file.h"
#include "config/parse_reader.h"
#include "menu/menu_button.h"
#include "menu/menu_button_style.h"
#include "menu/menu_check.h"
#include "menu/menu_check_style.h"
#include "menu/menu_edit.h"
#include "menu/menu_edit_style.h"
#include "menu/menu_wnd.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

nsMenuManager* gMenuManager = nullptr;

template <class T, class Base> Base* Make() {
    return new (std::nothrow) T();
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// The instance

bool nsMenuManager::Create() {
    if (gMenuManager) {
        return true;
    }
    auto* manager = new (std::nothrow) nsMenuManager();
    if (manager && manager->ok) {
        gMenuManager = manager;
    } else {
        delete manager;
    }
    return true;
}

void nsMenuManager::Destroy() {
    // Cleared first: a window torn down with the manager must not find a half-destroyed one.
    nsMenuManager* manager = gMenuManager;
    gMenuManager = nullptr;
    delete manager;
}

nsMenuManager* nsMenuManager::Get() {
    return gMenuManager;
}

nsMenuManager::nsMenuManager() {
    RegisterControlType("simple_button", Make<nsMenuButton, nsMenuControl>,
                        Make<nsMenuButtonStyle, nsMenuCtrlStyle>);
    RegisterControlType("simple_check", Make<nsMenuCheck, nsMenuControl>,
                        Make<nsMenuCheckStyle, nsMenuCtrlStyle>);
    RegisterControlType("simple_edit", Make<nsMenuEdit, nsMenuControl>,
                        Make<nsMenuEditStyle, nsMenuCtrlStyle>);
}

nsMenuManager::~nsMenuManager() {
    styles.clear();
    types.clear();
    stack.clear();
    windows.clear();
}

bool nsMenuManager::RegisterControlType(const char* name, nsControlFactory createControl,
                                        nsStyleFactory createStyle) {
    types.push_back({name, createControl, createStyle});
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Files

bool nsMenuManager::LoadStyles() {
    nsParseFile file;
    nsParseReader* reader = file.Open(kStyleFile);
    if (!reader) {
        return false;
    }
    if (EnterBlock(reader, nullptr)) {
        do {
            nsMenuCtrlStyle* style = CreateStyle(reader->current.name);
            if (!style) {
                continue;
            }
            if (style->Load(reader)) {
                styles.push_back(nsSmartPtr<nsMenuCtrlStyle>(style));
            } else {
                delete style;
            }
        } while (NextBlock(reader));
        LeaveBlock(reader);
    }
    return true;
}

bool nsMenuManager::LoadMenu(const char* fileName, nsMenuWnd* window) {
    nsParseFile file;
    nsParseReader* reader = file.Open(fileName);
    if (!reader || !window || !window->Load(reader)) {
        delete window;
        return false;
    }
    windows.push_back(nsSmartPtr<nsMenuWnd>(window));
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// The stack

nsMenuWnd* nsMenuManager::OpenMenu(const char* windowId) {
    if (!windowId || !*windowId) {
        return nullptr;
    }
    nsMenuWnd* found = nullptr;
    for (const nsSmartPtr<nsMenuWnd>& window : windows) {
        if (std::strcmp(window->id.c_str(), windowId) == 0) {
            found = window.Get();
            break;
        }
    }
    if (!found) {
        return nullptr;
    }
    nsMenuWnd* previous = GetTopMenu();
    // A window opened again starts without the keyboard focus it was left with: its first Tab goes to
    // its first focus.
    found->DropKeyFocus();
    // Its pictures are read again if they went while it was closed: it is drawn in this frame.
    found->HoldPictures();
    // Pushed first: every handler below already sees the new window on top.
    stack.push_back(found);
    if (previous) {
        previous->OnMessage("deactivate");
    }
    found->OnMessage("open");
    found->OnMessage("activate");
    return found;
}

void nsMenuManager::CloseMenu() {
    if (stack.empty()) {
        return;
    }
    nsMenuWnd* closed = stack.back();
    stack.pop_back();
    nsMenuWnd* uncovered = GetTopMenu();
    closed->OnMessage("deactivate");
    closed->OnMessage("close");
    if (uncovered) {
        uncovered->OnMessage("activate");
    }
    // Only after the messages: a window they opened again is on the stack and keeps what it shows. The
    // windows never opened yet go too (the score screen's backdrop is the help's).
    for (const nsSmartPtr<nsMenuWnd>& window : windows) {
        if (std::find(stack.begin(), stack.end(), window.Get()) == stack.end()) {
            window->LetPicturesGo();
        }
    }
}

nsMenuWnd* nsMenuManager::GetTopMenu() const {
    return stack.empty() ? nullptr : stack.back();
}

// ---------------------------------------------------------------------------------------------------------
// Types and styles

const nsMenuControlType* nsMenuManager::FindType(const char* typeName) const {
    if (!typeName || !*typeName) {
        return nullptr;
    }
    const str name(typeName);
    for (const nsMenuControlType& type : types) {
        if (type.name == name) {
            return &type;
        }
    }
    return nullptr;
}

nsMenuControl* nsMenuManager::CreateControl(const char* typeName) const {
    const nsMenuControlType* type = FindType(typeName);
    if (!type || !type->createControl) {
        return nullptr;
    }
    nsMenuControl* control = type->createControl();
    if (control) {
        control->typeName = type->name;
    }
    return control;
}

nsMenuCtrlStyle* nsMenuManager::CreateStyle(const char* typeName) const {
    const nsMenuControlType* type = FindType(typeName);
    if (!type || !type->createStyle) {
        return nullptr;
    }
    nsMenuCtrlStyle* style = type->createStyle();
    if (style) {
        style->typeName = typeName;
    }
    return style;
}

nsMenuCtrlStyle* nsMenuManager::FindStyle(const char* typeName, const char* styleId) const {
    if (!typeName || !*typeName || !styleId || !*styleId) {
        return nullptr;
    }
    for (const nsSmartPtr<nsMenuCtrlStyle>& style : styles) {
        if (std::strcmp(style->typeName.c_str(), typeName) == 0 &&
            std::strcmp(style->id.c_str(), styleId) == 0) {
            return style.Get();
        }
    }
    return nullptr;
}
