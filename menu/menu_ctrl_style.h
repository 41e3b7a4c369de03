// The shared look and sound of one kind of control: the base of every control style class.
#pragma once

#include "app/pflib.h"

struct nsFont;
struct nsParseReader;
class nsImageView;

class nsMenuCtrlStyle {
  public:
    nsMenuCtrlStyle() = default;
    nsMenuCtrlStyle(const nsMenuCtrlStyle&) = delete;
    nsMenuCtrlStyle& operator=(const nsMenuCtrlStyle&) = delete;
    virtual ~nsMenuCtrlStyle();

    // Reads the style from the reader's current block; false makes the menu manager discard the style.
    // The base reads only the id.
    virtual bool Load(nsParseReader* reader);

    // The registered control type this style belongs to, stamped by the menu manager.
    str typeName;
    // The name controls ask for; "none" when the block gives none.
    str id = "none";

  protected:
    // Reads the image block of that name into view. False, with view untouched, when there is none.
    static bool LoadImage(nsParseReader* reader, const char* blockName, nsImageView& view);
    // The font named by the "font" key, or null when the key is missing or the font does not load.
    static nsFont* LoadFont(nsParseReader* reader);
    // The sound named by the key; without the key the sound of the empty name is asked for (none).
    static TSoundRef LoadSound(nsParseReader* reader, const char* keyName);
};
