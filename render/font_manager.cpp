// The font manager singleton: the list of loaded fonts and the shared text batch.
#include "render/font_manager.h"

#include "render/font_loader.h"

#include <cstring>

// Owns the fonts as a linked list that GetFont searches by normalised name and extends on a miss.
// CreateFontManager must run before any font can be had, and DestroyFontManager deletes the
// manager, whose destructor frees the list.
nsFontManager* gFontManager = nullptr;

nsFontManager::~nsFontManager() {
    while (fonts) {
        nsFont* font = fonts;
        // The next pointer is read before the font holding it is deleted.
        fonts = font->next;
        delete font;
    }
}

bool CreateFontManager() {
    if (gFontManager) {
        return true;
    }
    auto* manager = new nsFontManager();
    if (!manager->ok) {
        delete manager;
        return false;
    }
    gFontManager = manager;
    return true;
}

void DestroyFontManager() {
    delete gFontManager;
    gFontManager = nullptr;
}

void NormalizeFontName(const char* name, char* out) {
    size_t i = 0;
    // Stopping at 255 leaves room for the terminator; a null name gives an empty key.
    for (; name && name[i] != '\0' && i < 255; ++i) {
        char c = name[i];
        if (c == '\\') {
            c = '/';
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        out[i] = c;
    }
    out[i] = '\0';
}

nsFont* GetFont(const char* name) {
    if (!gFontManager || !name || name[0] == '\0') {
        return nullptr;
    }
    char key[256];
    NormalizeFontName(name, key);
    for (nsFont* font = gFontManager->fonts; font; font = font->next) {
        if (std::strcmp(font->name, key) == 0) {
            return font;
        }
    }
    // The file is opened by the name as given; only the lookup key is normalised.
    auto* font = new nsFont();
    // LoadFont stores the normalised name in the font, which later lookups compare against. The
    // font is linked only after success, so a half-filled one never enters the list.
    if (!LoadFont(font, name)) {
        delete font;
        return nullptr;
    }
    font->next = gFontManager->fonts;
    if (font->next) {
        font->next->prev = font;
    }
    gFontManager->fonts = font;
    return font;
}
