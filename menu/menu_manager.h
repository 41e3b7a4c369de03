// The menu manager singleton: the control types, the styles, every menu window, and the menu stack.
#pragma once

#include "app/pflib.h"
#include "config/smart_ptr.h"
#include "menu/menu_control_type.h"

#include <vector>

class nsMenuWnd;

class nsMenuManager {
  public:
    // The style file, read once at start before any menu file.
    static constexpr const char* kStyleFile = "scripts/menu_styles.txt";

    // Creates the instance unless it exists; true either way.
    static bool Create();
    // Destroys the instance with every style and window; windows on the stack get no message.
    static void Destroy();
    // Null before Create and after Destroy.
    static nsMenuManager* Get();

    nsMenuManager(const nsMenuManager&) = delete;
    nsMenuManager& operator=(const nsMenuManager&) = delete;

    // Appends a type; no duplicate check, so among equal names the first registered wins. Always true.
    bool RegisterControlType(const char* name, nsControlFactory createControl, nsStyleFactory createStyle);

    // Reads every top-level block of the style file as a style of the type the block is named after.
    // False when the file is missing or empty; blocks of unknown types and styles that fail are skipped.
    bool LoadStyles();
    // Reads the menu file into the window and registers it. Takes ownership of the window in every case:
    // on failure it is destroyed at once.
    bool LoadMenu(const char* fileName, nsMenuWnd* window);

    // Pushes the first window registered with that id, without the keyboard focus it had, and sends the
    // old top "deactivate", then the new one "open" and "activate" (it is already the top while they are
    // handled). Null, with nothing changed, for an unknown id. A window already on the stack is pushed
    // again.
    nsMenuWnd* OpenMenu(const char* windowId);
    // Pops the top window and sends it "deactivate" and "close", then the new top "activate". Then
    // every window no longer on the stack lets its pictures go (an opened window takes them again).
    void CloseMenu();
    // Null when the stack is empty.
    nsMenuWnd* GetTopMenu() const;

    // A new control or style of a registered type, with the type name stamped on it; null for a null,
    // empty or unregistered name. The caller owns the result.
    nsMenuControl* CreateControl(const char* typeName) const;
    nsMenuCtrlStyle* CreateStyle(const char* typeName) const;
    // The first style read with that type and id; null when none. The manager keeps it.
    nsMenuCtrlStyle* FindStyle(const char* typeName, const char* styleId) const;

    // Set by the constructor; creation keeps the object only when it is set.
    bool ok = true;
    // Declared in this order so that destruction releases styles, types, the stack, then the windows.
    std::vector<nsSmartPtr<nsMenuWnd>> windows;      // in registration order
    std::vector<nsMenuWnd*> stack;                   // the last one is the top; every entry is in windows
    std::vector<nsMenuControlType> types;            // in registration order
    std::vector<nsSmartPtr<nsMenuCtrlStyle>> styles; // in file order

  private:
    // Registers "simple_button", "simple_check" and "simple_edit", in this order.
    nsMenuManager();
    ~nsMenuManager();

    const nsMenuControlType* FindType(const char* typeName) const;
};
