// PNG decoding with SDL2_image, shared by both backends.
#include "pflib/backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

bool DecodePng(const uint8_t* bytes, size_t size, uint32_t& width, uint32_t& height,
               std::vector<uint8_t>& rgba) {
    if (!bytes || size == 0 || size > 0x7fffffff) {
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!rw) {
        return false;
    }
    // Only PNG: other formats SDL2_image knows are not game data.
    if (!IMG_isPNG(rw)) {
        SDL_RWclose(rw);
        return false;
    }
    SDL_Surface* loaded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) {
        return false;
    }
    // SDL2_image expands a grey image with a transparent colour key to grey + alpha bytes but labels them
    // RGB565; read such pixels as the (grey, alpha) pairs they are.
    const bool greyWithKey = size > 25 && bytes[25] == 0 && loaded->format->BytesPerPixel == 2 &&
                             loaded->format->palette == nullptr;
    if (greyWithKey) {
        width = static_cast<uint32_t>(loaded->w);
        height = static_cast<uint32_t>(loaded->h);
        rgba.resize(size_t(width) * height * 4);
        SDL_LockSurface(loaded);
        for (uint32_t y = 0; y < height; ++y) {
            const uint8_t* row = static_cast<const uint8_t*>(loaded->pixels) + size_t(y) * loaded->pitch;
            for (uint32_t x = 0; x < width; ++x) {
                uint8_t* out = rgba.data() + (size_t(y) * width + x) * 4;
                out[0] = out[1] = out[2] = row[x * 2];
                out[3] = row[x * 2 + 1];
            }
        }
        SDL_UnlockSurface(loaded);
        SDL_FreeSurface(loaded);
        return true;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!converted) {
        return false;
    }
    width = static_cast<uint32_t>(converted->w);
    height = static_cast<uint32_t>(converted->h);
    rgba.resize(size_t(width) * height * 4);
    SDL_LockSurface(converted);
    for (uint32_t y = 0; y < height; ++y) {
        std::memcpy(rgba.data() + size_t(y) * width * 4,
                    static_cast<const uint8_t*>(converted->pixels) + size_t(y) * converted->pitch,
                    size_t(width) * 4);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}
