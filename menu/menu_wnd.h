// One menu screen: static texts, static images and controls read from a menu file, and the player's
// input dispatched to its controls.
#pragma once

#include "app/pflib.h"
#include "app/user_input.h"
#include "config/smart_ptr.h"
#include "menu/static_image.h"
#include "menu/static_text.h"

#include <cstddef>
#include <vector>

class nsMenuControl;
struct nsParseReader;

class nsMenuWnd : public IUserInput {
  public:
    // The most texts, images and controls (each) one menu file gives a window: far above any real screen,
    // low enough that a window of that many still updates, draws and hit-tests within a frame.
    static constexpr size_t kMaxItems = 1000;

    explicit nsMenuWnd(const char* windowId);
    nsMenuWnd(const nsMenuWnd&) = delete;
    nsMenuWnd& operator=(const nsMenuWnd&) = delete;

    // Keys go to the hovered control while no control is pressed. The window keeps a few for itself:
    // Tab and Shift+Tab move the focus, Enter and Space press the focused button or box and Escape the
    // closing button; the press is released, and so clicks, when that key comes up.
    void OnKeyUp(int32_t key) override;
    void OnKeyDown(int32_t key, int32_t flags) override;
    void OnChar(int32_t code) override;
    // Releases the pressed control wherever the pointer is: the control decides whether it was a click.
    void OnMouseUp(float x, float y) override;
    // Presses the control the last move found under the pointer; no hit test here.
    void OnMouseDown(float x, float y) override;
    // Drags the pressed control, or keeps track of the hovered one.
    void OnMouseMove(float x, float y) override;

    // Releases the controls, then the images, then the texts.
    ~nsMenuWnd() override;

    // Reads the texts, then the images, then the controls from the top level of a menu file, each in
    // file order, and the top-level first_focus. Broken items are left out; always true.
    virtual bool Load(nsParseReader* reader);
    virtual void Update(float frameTime);
    // Images below texts below controls.
    virtual void Draw();
    // The window-filling pictures, held while the window is on the menu stack and let go while it is
    // not, so that screens nobody sees hold no backdrop.
    void HoldPictures();
    void LetPicturesGo();
    // "open", "activate", "deactivate" and "close" from the menu manager. The base ignores them.
    virtual bool OnMessage(const char* message);
    // "button_click" and "check_click" from the window's own controls. The base ignores them.
    virtual bool OnControlMessage(nsMenuControl* control, const char* message);

    // The first static text with exactly that id; null for a null or empty id or none found.
    nsStaticText* FindText(const char* textId) const;
    // The first control with exactly that id and, unless the type name is null or empty, of that type.
    nsMenuControl* FindControl(const char* controlId, const char* type = nullptr) const;

    // The keyboard's focus is the hovered control, entered and left as the pointer would; step 1 moves it
    // on in reading order, -1 back, wrapping round; the first step starts at the first focus. Nothing
    // happens while a control is pressed.
    void MoveFocus(int step);
    // Puts the keyboard's focus on one of the focus order's controls, as Tab would bring it there. False
    // for any other control or while a control is pressed.
    bool FocusControl(nsMenuControl* control);
    // Lets go of a hovered control that the keyboard chose; the pointer's hover stays.
    void DropKeyFocus();
    // Focuses the control and presses it as a mouse press at its middle would; the release of key
    // clicks it. False when a control is pressed already.
    bool PressByKey(nsMenuControl* control, int32_t key);
    // A press and a release at the control's middle at once, as a quick mouse click would make them.
    bool ClickControl(nsMenuControl* control);
    // A focused edit field takes the keys: shortcuts leave them to it.
    bool TakesTyping() const;
    // The first button in reading order that closes its window: what Escape presses.
    nsMenuControl* CloseButton() const;

    // Declared in this order so that destruction releases controls, images, texts, then the id.
    str id;
    std::vector<nsSmartPtr<nsStaticText>> texts;
    std::vector<nsSmartPtr<nsStaticImage>> images;
    std::vector<nsSmartPtr<nsMenuControl>> controls;
    // The control under the pointer as the last move found it; points into controls.
    nsMenuControl* hovered = nullptr;
    // The control that took the last press and has not been released; points into controls.
    nsMenuControl* pressed = nullptr;
    // The controls that take focus, in reading order; made by Load.
    std::vector<nsMenuControl*> focusOrder;
    // Where in focusOrder the first Tab lands: the control the file names with first_focus (its default
    // action), else the first.
    size_t firstFocus = 0;
    // The hovered control was chosen by the keyboard: it shows the focus outline.
    bool keyFocus = false;
    // The key whose release lets go of the pressed control; 0 when the mouse pressed it.
    int32_t pressKey = 0;

  private:
    void LoadTexts(nsParseReader* reader);
    void LoadImages(nsParseReader* reader);
    void LoadControls(nsParseReader* reader);
    void SetFocus(nsMenuControl* control);
    // The first control under the point becomes hovered (entered), if any.
    void HoverAt(float x, float y);
    void ReleaseKeyPress();
};
