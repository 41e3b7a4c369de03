// The font manager singleton: every loaded font, and the one batch all text is drawn through.
#pragma once

#include "render/font.h"
#include "render/font_render.h"

class nsFontManager {
  public:
    nsFontManager() = default;
    ~nsFontManager();
    nsFontManager(const nsFontManager&) = delete;
    nsFontManager& operator=(const nsFontManager&) = delete;

    // Set by the constructor; creation keeps the object only when it is set.
    bool ok = true;
    // Newest first.
    nsFont* fonts = nullptr;
    nsFontRender render;
};

// Null while no font manager exists.
extern nsFontManager* gFontManager;

// Creates the manager once; later calls do nothing. True when it exists.
bool CreateFontManager();
// Destroys every font (their textures released) and the manager, and clears gFontManager.
void DestroyFontManager();

// The font of that file, loaded on first request and kept until shutdown. Names differing only in letter
// case or slash direction share one font. Null for a null or empty name, when the file does not load, or
// while no font manager exists; a failed name is tried again next time.
nsFont* GetFont(const char* name);

// The lookup key of a font name: at most 255 characters, backslashes made slashes, A-Z made lowercase.
// out holds 256 characters.
void NormalizeFontName(const char* name, char* out);
