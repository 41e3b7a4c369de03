// The uploaded textures by the backend's own ids, so that a texture asked for before the GL context
// exists still gets an id, and is uploaded when the context comes.
#pragma once

#include "pflib/sdl/variant_loader.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sdlbackend {

class TextureStore {
  public:
    static TextureStore& Instance();

    // Never 0, even when nothing could be uploaded (such a texture then draws untextured).
    uint32_t Add(uint32_t width, uint32_t height, const uint8_t* rgba);
    void Remove(uint32_t id);
    // The 1x file the id's pixels came from: from now on the id follows the scale with its variants.
    void SetSource(uint32_t id, const std::string& name);

    // The letterbox scale of the frame about to be drawn. A new variant factor asks the worker for every
    // texture's file of that factor; until one is in, the texture draws as it did.
    void UseScale(double scale);
    // Puts the variants read since the last call in place of what their ids drew, on the main thread and
    // before a frame's draws. True when any picture changed (the frame is then drawn whole, as after
    // any change of textures).
    bool TakeLoaded();
    // The variant factor the id draws with now (1 for an id without a source).
    int Factor(uint32_t id) const {
        return id == 0 || id > mEntries.size() || !mEntries[id - 1].used ? 0 : mEntries[id - 1].factor;
    }
    // Stops the worker without waiting for it; variants still being read are dropped.
    void StopLoading() { mLoader.Stop(); }
    // For tests: waits until the worker has read everything asked of it, and puts in a read of its own.
    void WaitUntilReadsDone() { mLoader.WaitUntilIdle(); }
    void SetVariantReader(VariantLoader::Reader reader) { mLoader.SetReader(std::move(reader)); }

    // The GL name to draw with for the id, with its wrap mode set to the one asked for; 0 for an id
    // that has no picture (the caller binds its white texture).
    unsigned Bind(uint32_t id, int mapU, int mapV);

    // Uploads what waited for a context. Called once the context is current.
    void OnContextCreated();
    // The context is about to go: GL names are released while it still exists; ids stay valid.
    void OnContextDestroyed();

    // Whether every texel is fully opaque (a texture without pixels draws white, so it is too): drawn
    // with full vertex alpha it hides what lies behind it, and needs no blending.
    bool Opaque(uint32_t id) const {
        return id == 0 || (id <= mEntries.size() && mEntries[id - 1].used && mEntries[id - 1].opaque);
    }

    // The mean colour of the texture's outermost texels (RGB, 0 to 255): the letterbox bars continue a
    // picture-filling background in it. False for an id without pixels.
    bool EdgeColor(uint32_t id, uint8_t rgb[3]) const;

    // Grows whenever a texture comes or goes: ids are reused, so an unchanged list of draws may still
    // show other pictures.
    uint64_t Changes() const { return mChanges; }

  private:
    struct Entry {
        bool used = false;
        unsigned name = 0; // 0 while waiting for a context, or when the upload failed
        uint32_t width = 0;
        uint32_t height = 0;
        int wrapU = -1; // the wrap mode last set on the GL texture
        int wrapV = -1;
        bool opaque = true;
        uint8_t edge[3] = {0, 0, 0};
        bool hasEdge = false;
        std::vector<uint8_t> pending; // pixels kept until a context exists
        std::string source;           // the 1x file, for its variants; empty for pixels made in code
        uint32_t baseW = 0;           // the 1x size; width and height are those of the pixels held
        uint32_t baseH = 0;
        int factor = 1; // the variant held
        int asked = 1;  // the variant last asked of the worker (or held)
        uint64_t generation = 0;
    };

    void Upload(Entry& entry, const uint8_t* rgba);
    void Ask(uint32_t id);
    void Replace(Entry& entry, pfcommon::VariantPixels& pixels);

    std::vector<Entry> mEntries; // id - 1
    std::vector<uint32_t> mFree;
    bool mContext = false;
    uint64_t mChanges = 0;
    uint64_t mGenerations = 0;
    int mFactor = 1;              // the variant the current scale asks for
    uint32_t mMaxTextureSize = 0; // the GPU's, read once the context exists
    VariantLoader mLoader;
};

} // namespace sdlbackend
