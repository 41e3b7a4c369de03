// Menu windows: reading a menu file in three passes, drawing in a fixed order, and input dispatch.
#include "menu/menu_wnd.h"

#include "config/parse_reader.h"
#include "menu/key_state.h"
#include "menu/menu_button.h"
#include "menu/menu_control.h"
#include "menu/menu_edit.h"
#include "menu/menu_manager.h"
#include "menu/reading_order.h"
#include "render/focus_outline.h"

#include <algorithm>
#include <cstring>

// Builds a window's texts, images and controls from a menu file, then updates and draws them and
// passes mouse and key events to one control at a time. Mouse and keyboard share two pointers:
// hovered, the control that events go to, and pressed, the one held down until its release. The
// keyFocus flag tells whether the keyboard placed the hover. The lists own the items, while
// focusOrder, hovered and pressed only point at controls in them, so Load has to come before any
// input.
nsMenuWnd::nsMenuWnd(const char* windowId) : id(windowId) {}

nsMenuWnd::~nsMenuWnd() {
    // The plain pointers go before the controls they point to, so none of them dangles while the
    // lists are released.
    hovered = nullptr;
    pressed = nullptr;
    focusOrder.clear();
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
    // Needs the finished control list. The "first_focus" id is then looked up in this order, so a
    // name that is not in it leaves firstFocus at 0, the first control in the order.
    focusOrder = ReadingOrder(controls);
    firstFocus = 0;
    if (SelectKey(reader, "first_focus")) {
        const char* name = GetString(reader);
        for (size_t i = 0; name && *name && i < focusOrder.size(); ++i) {
            if (focusOrder[i]->id == name) {
                firstFocus = i;
                break;
            }
        }
    }
    return true;
}

void nsMenuWnd::LoadTexts(nsParseReader* reader) {
    if (!EnterBlock(reader, "text")) {
        return;
    }
    do {
        if (texts.size() >= kMaxItems) {
            break; // the rest of the file's texts are left out
        }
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
        if (images.size() >= kMaxItems) {
            break;
        }
        auto* item = new nsStaticImage();
        // An image is kept whatever Load makes of it, unlike a text or a control, which is deleted
        // when its Load fails.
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
        if (controls.size() >= kMaxItems) {
            break;
        }
        nsMenuControl* control = menus->CreateControl(reader->current.name);
        if (!control) {
            // In a do-while loop, continue still evaluates the condition, so NextBlock steps past
            // a block that is no control.
            continue;
        }
        // Set before Load, so that the control can already reach its window while it reads its
        // keys.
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

void nsMenuWnd::HoldPictures() {
    for (const nsSmartPtr<nsStaticImage>& image : images) {
        image->Hold();
    }
}

void nsMenuWnd::LetPicturesGo() {
    for (const nsSmartPtr<nsStaticImage>& image : images) {
        // Only images that fill the window are asked to let go; the others keep their pictures
        // while the window is closed.
        if (image->FillsWindow()) {
            image->LetGo();
        }
    }
}

void nsMenuWnd::Draw() {
    // Later drawing covers earlier drawing: images lie at the back, then texts, then controls,
    // with the focus frame on top.
    for (const nsSmartPtr<nsStaticImage>& image : images) {
        image->Draw();
    }
    for (const nsSmartPtr<nsStaticText>& text : texts) {
        text->Draw();
    }
    for (const nsSmartPtr<nsMenuControl>& control : controls) {
        control->Draw();
    }
    if (keyFocus && hovered && hovered->Area()) {
        // A little outside the control's art, so the frame does not cover its edge.
        const nsMenuArea* area = hovered->Area();
        // The area is relative to the control's position: with pos.x at 100 and an area from 0 to
        // 64, the frame runs from 98 to 166.
        DrawFocusOutline(hovered->pos.x + area->left - 2.0f, hovered->pos.y + area->top - 2.0f,
                         hovered->pos.x + area->right + 2.0f, hovered->pos.y + area->bottom + 2.0f);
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
    // A null or empty type accepts every type. Otherwise id and type must both match, and the
    // first match in the list wins.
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
    // A plain mouse press leaves pressKey at 0, so no key release ends it. A key press ends only
    // with the key that began it.
    if (pressed && pressKey != 0 && key == pressKey) {
        ReleaseKeyPress();
        return;
    }
    if (hovered && !pressed) {
        hovered->OnKeyUp(key);
    }
}

void nsMenuWnd::OnKeyDown(int32_t key, int32_t flags) {
    // While a control is held down, new key presses are dropped, so the focus cannot move off it
    // before its release.
    if (pressed) {
        return;
    }
    if (key == TEvent::kTab) {
        MoveFocus(gKeyState.Shift() ? -1 : 1);
        return;
    }
    if (key == TEvent::kEscape) {
        // Escape only presses the close button; the click comes when the key is released. Repeats
        // of a held key start no press, and a window without a close button swallows the key.
        if (nsMenuControl* button = CloseButton(); button && !gKeyState.IsRepeat()) {
            PressByKey(button, key);
        }
        return;
    }
    // An edit field types the space itself; Enter means nothing to it.
    if ((key == TEvent::kEnter || key == TEvent::kSpace) && hovered && !TakesTyping()) {
        if (!gKeyState.IsRepeat()) {
            PressByKey(hovered, key);
        }
        return;
    }
    if (hovered) {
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
    // Two presses before a release make the count 2: the first release lowers it to 1 and the
    // control stays pressed, the second clears it.
    --control->pressCount;
    if (control->pressCount <= 0) {
        pressed = nullptr;
        pressKey = 0;
    }
}

void nsMenuWnd::OnMouseDown(float x, float y) {
    // The mouse takes over from the keyboard; a focused control away from the pointer is let go first,
    // so that a press lands where the pointer is.
    if (keyFocus && !pressed) {
        keyFocus = false;
        if (hovered && !hovered->HitTest(x, y)) {
            hovered->OnMouseLeave();
            hovered = nullptr;
            HoverAt(x, y);
        }
    }
    if (!hovered) {
        return;
    }
    hovered->OnMouseDown(x, y);
    ++hovered->pressCount;
    pressed = hovered;
}

void nsMenuWnd::OnMouseMove(float x, float y) {
    // A held control gets every move and hovered stays as it is; another control is looked for
    // only at a move after the release.
    if (pressed) {
        pressed->OnMouseMove(x, y);
        return;
    }
    keyFocus = false;
    if (hovered) {
        if (hovered->HitTest(x, y)) {
            hovered->OnMouseMove(x, y);
            return;
        }
        // One move may leave a control straight onto another: that one is looked for at once, or
        // its next press would find nothing hovered and be lost.
        hovered->OnMouseLeave();
        hovered = nullptr;
    }
    HoverAt(x, y);
}

// Where controls overlap, the first one in the list takes the hover.
void nsMenuWnd::HoverAt(float x, float y) {
    for (const nsSmartPtr<nsMenuControl>& control : controls) {
        if (control->HitTest(x, y)) {
            control->OnMouseMove(x, y);
            control->OnMouseEnter();
            hovered = control.Get();
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Keyboard focus

namespace {

// The point at which key presses pretend to happen, so that a control's HitTest at the release
// succeeds. A control at (100, 50) with an area of 64 by 32 gives (132, 66).
TVec2 Middle(const nsMenuControl* control) {
    const nsMenuArea* area = control->Area();
    if (!area) {
        return control->pos;
    }
    return {control->pos.x + (area->left + area->right) / 2.0f,
            control->pos.y + (area->top + area->bottom) / 2.0f};
}

} // namespace

// The control must not be null; the callers see to that. Focusing the control already hovered only
// sets keyFocus, so OnMouseEnter and its sound do not run again.
void nsMenuWnd::SetFocus(nsMenuControl* control) {
    if (control != hovered) {
        if (hovered) {
            hovered->OnMouseLeave();
        }
        hovered = control;
        control->OnMouseEnter();
    }
    keyFocus = true;
}

void nsMenuWnd::MoveFocus(int step) {
    if (pressed || focusOrder.empty()) {
        return;
    }
    const int count = static_cast<int>(focusOrder.size());
    int index = -1;
    for (int i = 0; i < count; ++i) {
        if (focusOrder[i] == hovered) {
            index = i;
        }
    }
    // Without a focus the first step lands on the window's first focus (its default action), or going
    // back on the control before it. A dimmed button has nothing to do: the keys pass it by.
    const int first = int(firstFocus) < count ? int(firstFocus) : 0;
    // The start is chosen so that one step lands correctly. With first at 2, going forward starts
    // at 1 and lands on 2, while going back starts at 2 and lands on 1.
    int next = index < 0 ? (step > 0 ? first - 1 : first) : index;
    // One full round at most: when every control is a dimmed button, the focus stays where it was.
    for (int tries = 0; tries < count; ++tries) {
        // The added count keeps the index from going negative: stepping back from 0 among 3
        // controls gives -1, then 2.
        next = ((next + step) % count + count) % count;
        const auto* button = dynamic_cast<const nsMenuButton*>(focusOrder[next]);
        if (!button || !button->dimmed) {
            SetFocus(focusOrder[next]);
            return;
        }
    }
}

bool nsMenuWnd::FocusControl(nsMenuControl* control) {
    // The search compares pointers only, so a control of another window is refused without being
    // touched.
    if (pressed || std::find(focusOrder.begin(), focusOrder.end(), control) == focusOrder.end()) {
        return false;
    }
    SetFocus(control);
    return true;
}

// Ends only a hover that the keyboard placed; one from the mouse stays. During a press nothing
// changes.
void nsMenuWnd::DropKeyFocus() {
    if (keyFocus && hovered && !pressed) {
        hovered->OnMouseLeave();
        hovered = nullptr;
    }
    if (!pressed) {
        keyFocus = false;
    }
}

bool nsMenuWnd::PressByKey(nsMenuControl* control, int32_t key) {
    if (pressed || !control) {
        return false;
    }
    // Focused first, so that the control is hovered when pressed, as it would be under the mouse.
    // Escape thus moves the focus to the close button.
    SetFocus(control);
    const TVec2 middle = Middle(control);
    control->OnMouseDown(middle.x, middle.y);
    ++control->pressCount;
    pressed = control;
    pressKey = key;
    return true;
}

void nsMenuWnd::ReleaseKeyPress() {
    // The release may open or close windows, as a mouse release may.
    nsMenuControl* control = pressed;
    // Cleared before the handler runs, while pressed stays set until it returns: key events
    // arriving in between are ignored and cannot release the control twice.
    pressKey = 0;
    const TVec2 middle = Middle(control);
    control->OnMouseUp(middle.x, middle.y);
    --control->pressCount;
    // If the mouse also went down on the control meanwhile, the count is still 1 here and the
    // mouse release ends the press.
    if (control->pressCount <= 0) {
        pressed = nullptr;
    }
}

// A whole click in one call, which itself leaves hovered, keyFocus and pressed alone.
bool nsMenuWnd::ClickControl(nsMenuControl* control) {
    if (pressed || !control) {
        return false;
    }
    const TVec2 middle = Middle(control);
    control->OnMouseDown(middle.x, middle.y);
    control->OnMouseUp(middle.x, middle.y);
    return true;
}

bool nsMenuWnd::TakesTyping() const {
    return hovered && !pressed && dynamic_cast<const nsMenuEdit*>(hovered);
}

// The first button marked close in focus order, dimmed or not.
nsMenuControl* nsMenuWnd::CloseButton() const {
    for (nsMenuControl* control : focusOrder) {
        const auto* button = dynamic_cast<const nsMenuButton*>(control);
        if (button && button->close) {
            return control;
        }
    }
    return nullptr;
}
