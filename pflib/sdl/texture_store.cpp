// Texture ids, deferred uploads and per-texture wrap modes; the backend's texture entry points.
#include "pflib/sdl/texture_store.h"

#include "app/pflib.h"
#include "pflib/backend.h"
#include "pflib/png_limits.h"
#include "pflib/sdl/gl_api.h"
#include "pflib/sdl/gl_renderer.h"

#include <algorithm>
#include <vector>

namespace sdlbackend {

namespace {

bool IsPowerOfTwo(uint32_t v) {
    return v && (v & (v - 1)) == 0;
}

bool AllOpaque(const uint8_t* rgba, size_t bytes) {
    for (size_t i = 3; i < bytes; i += 4) {
        if (rgba[i] != 255) {
            return false;
        }
    }
    return true;
}

// Red, green and blue alike in every texel (the fonts' glyphs, the sparks): such a picture is held as
// luminance and alpha, which samples to the same colours in half the driver's memory.
bool AllGrey(const uint8_t* rgba, size_t bytes) {
    for (size_t i = 0; i < bytes; i += 4) {
        if (rgba[i] != rgba[i + 1] || rgba[i] != rgba[i + 2]) {
            return false;
        }
    }
    return true;
}

// The mean of the border texels, so bars beside a picture-filling image take the colour its edge shows.
void MeanEdge(const uint8_t* rgba, uint32_t width, uint32_t height, uint8_t out[3]) {
    uint64_t sum[3] = {0, 0, 0};
    uint64_t count = 0;
    const auto add = [&](uint32_t x, uint32_t y) {
        const uint8_t* texel = rgba + (size_t(y) * width + x) * 4;
        for (int c = 0; c < 3; ++c) {
            sum[c] += texel[c];
        }
        ++count;
    };
    for (uint32_t x = 0; x < width; ++x) {
        add(x, 0);
        if (height > 1) {
            add(x, height - 1);
        }
    }
    for (uint32_t y = 1; y + 1 < height; ++y) {
        add(0, y);
        if (width > 1) {
            add(width - 1, y);
        }
    }
    for (int c = 0; c < 3; ++c) {
        out[c] = count ? uint8_t((sum[c] + count / 2) / count) : 0;
    }
}

GLint WrapFor(int mode) {
    return mode == TRenderer::kMapRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}

} // namespace

TextureStore& TextureStore::Instance() {
    // Never destroyed: texture handles held by statics are released after this file's statics go.
    static auto* store = new TextureStore();
    return *store;
}

uint32_t TextureStore::Add(uint32_t width, uint32_t height, const uint8_t* rgba) {
    ++mChanges;
    uint32_t id = 0;
    if (!mFree.empty()) {
        id = mFree.back();
        mFree.pop_back();
    } else {
        mEntries.emplace_back();
        id = uint32_t(mEntries.size());
    }
    Entry& entry = mEntries[id - 1];
    entry = Entry();
    entry.used = true;
    entry.width = entry.baseW = width;
    entry.height = entry.baseH = height;
    entry.generation = ++mGenerations;
    if (!rgba || width == 0 || height == 0) {
        return id;
    }
    entry.opaque = AllOpaque(rgba, size_t(width) * height * 4);
    MeanEdge(rgba, width, height, entry.edge);
    entry.hasEdge = true;
    if (mContext) {
        Upload(entry, rgba);
    } else {
        entry.pending.assign(rgba, rgba + size_t(width) * height * 4);
    }
    return id;
}

void TextureStore::Remove(uint32_t id) {
    ++mChanges;
    if (id == 0 || id > mEntries.size() || !mEntries[id - 1].used) {
        return;
    }
    mLoader.Drop(id);
    Entry& entry = mEntries[id - 1];
    if (entry.name != 0 && mContext) {
        // Draws still waiting in the batch may use this texture: they go out before it does.
        GlRenderer::Instance().FlushBeforeTextureGoes();
        GlRenderer::Instance().ForgetBoundTexture();
        Gl().DeleteTextures(1, &entry.name);
    }
    entry = Entry();
    mFree.push_back(id);
}

void TextureStore::SetSource(uint32_t id, const std::string& name) {
    if (id == 0 || id > mEntries.size() || !mEntries[id - 1].used || name.empty()) {
        return;
    }
    mEntries[id - 1].source = name;
    if (mFactor != 1) {
        Ask(id);
    }
}

void TextureStore::UseScale(double scale) {
    const int factor = pfcommon::VariantFactor(scale);
    if (factor == mFactor) {
        return;
    }
    mFactor = factor;
    for (uint32_t id = 1; id <= mEntries.size(); ++id) {
        Ask(id);
    }
}

void TextureStore::Ask(uint32_t id) {
    Entry& entry = mEntries[id - 1];
    int factor = mFactor;
    // OpenGL ES 2.0 repeats only power-of-two textures: one that may repeat keeps that in its variant.
    if (factor == 3 && !Gl().repeatsAnySize && IsPowerOfTwo(entry.baseW) && IsPowerOfTwo(entry.baseH)) {
        factor = 2;
    }
    if (!entry.used || entry.source.empty() || entry.asked == factor) {
        return;
    }
    entry.asked = factor;
    // Back to what it holds: a read still queued for another factor is not needed any more, and one
    // under way is dropped when it comes.
    if (entry.factor == factor) {
        mLoader.Drop(id);
        return;
    }
    mLoader.Ask({id, entry.generation, entry.source, entry.baseW, entry.baseH, factor});
}

bool TextureStore::TakeLoaded() {
    bool changed = false;
    VariantLoader::Done done;
    while (mLoader.Take(done)) {
        const uint32_t id = done.job.id;
        if (id == 0 || id > mEntries.size()) {
            continue;
        }
        Entry& entry = mEntries[id - 1];
        // Gone, replaced by another texture, or no longer the factor the scale asks for.
        if (!entry.used || entry.generation != done.job.generation || entry.asked != done.job.factor ||
            done.pixels.factor == 0 || done.pixels.factor == entry.factor) {
            continue;
        }
        Replace(entry, done.pixels);
        changed = true;
    }
    return changed;
}

void TextureStore::Replace(Entry& entry, pfcommon::VariantPixels& pixels) {
    const bool opaque = AllOpaque(pixels.rgba.data(), pixels.rgba.size());
    uint8_t edge[3] = {0, 0, 0};
    MeanEdge(pixels.rgba.data(), pixels.width, pixels.height, edge);
    const uint32_t oldW = entry.width;
    const uint32_t oldH = entry.height;
    entry.width = pixels.width;
    entry.height = pixels.height;
    if (mContext) {
        // Draws still waiting in the batch may use the old picture: they go out before it does.
        GlRenderer::Instance().FlushBeforeTextureGoes();
        const unsigned oldName = entry.name;
        entry.name = 0;
        Upload(entry, pixels.rgba.data());
        if (entry.name == 0) {
            // Refused by the GPU: the picture it had stays.
            entry.name = oldName;
            entry.width = oldW;
            entry.height = oldH;
            return;
        }
        if (oldName != 0) {
            Gl().DeleteTextures(1, &oldName);
        }
    } else {
        entry.pending = std::move(pixels.rgba);
    }
    entry.factor = pixels.factor;
    entry.opaque = opaque;
    std::copy(edge, edge + 3, entry.edge);
    entry.hasEdge = true;
    ++mChanges;
}

bool TextureStore::EdgeColor(uint32_t id, uint8_t rgb[3]) const {
    if (id == 0 || id > mEntries.size() || !mEntries[id - 1].used || !mEntries[id - 1].hasEdge) {
        return false;
    }
    for (int c = 0; c < 3; ++c) {
        rgb[c] = mEntries[id - 1].edge[c];
    }
    return true;
}

unsigned TextureStore::Bind(uint32_t id, int mapU, int mapV) {
    if (id == 0 || id > mEntries.size()) {
        return 0;
    }
    Entry& entry = mEntries[id - 1];
    if (!entry.used || entry.name == 0) {
        return 0;
    }
    // OpenGL ES 2.0 repeats only power-of-two textures; others would sample black.
    if (!Gl().repeatsAnySize && !(IsPowerOfTwo(entry.width) && IsPowerOfTwo(entry.height))) {
        mapU = mapV = TRenderer::kMapClamp;
    }
    Gl().BindTexture(GL_TEXTURE_2D, entry.name);
    if (entry.wrapU != mapU) {
        Gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapFor(mapU));
        entry.wrapU = mapU;
    }
    if (entry.wrapV != mapV) {
        Gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapFor(mapV));
        entry.wrapV = mapV;
    }
    return entry.name;
}

void TextureStore::Upload(Entry& entry, const uint8_t* rgba) {
    if (entry.width > mMaxTextureSize || entry.height > mMaxTextureSize) {
        return; // too large for this GPU: it draws untextured
    }
    while (Gl().GetError() != GL_NO_ERROR) {
    }
    GLuint name = 0;
    Gl().GenTextures(1, &name);
    Gl().BindTexture(GL_TEXTURE_2D, name);
    Gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    Gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    Gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    Gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const size_t texels = size_t(entry.width) * entry.height;
    std::vector<uint8_t> grey;
    if (AllGrey(rgba, texels * 4)) {
        grey.resize(texels * 2);
        for (size_t i = 0; i < texels; ++i) {
            grey[i * 2] = rgba[i * 4];
            grey[i * 2 + 1] = rgba[i * 4 + 3];
        }
    }
    const GLenum format = grey.empty() ? GL_RGBA : GL_LUMINANCE_ALPHA;
    Gl().PixelStorei(GL_UNPACK_ALIGNMENT, grey.empty() ? 4 : 2);
    Gl().TexImage2D(GL_TEXTURE_2D, 0, GLint(format), GLsizei(entry.width), GLsizei(entry.height), 0, format,
                    GL_UNSIGNED_BYTE, grey.empty() ? rgba : grey.data());
    GlRenderer::Instance().ForgetBoundTexture(); // the binding changed behind the renderer's back
    if (Gl().GetError() != GL_NO_ERROR) {
        Gl().DeleteTextures(1, &name);
        return;
    }
    entry.name = name;
    entry.wrapU = entry.wrapV = TRenderer::kMapClamp;
}

void TextureStore::OnContextCreated() {
    mContext = true;
    // Images larger than this GPU takes are refused before they are decoded.
    GLint maxSize = 0;
    Gl().GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    mMaxTextureSize = maxSize > 0 ? uint32_t(maxSize) : 0;
    pfcommon::SetGpuTextureLimit(mMaxTextureSize);
    for (Entry& entry : mEntries) {
        if (entry.used && !entry.pending.empty()) {
            Upload(entry, entry.pending.data());
            entry.pending.clear();
            entry.pending.shrink_to_fit();
        }
    }
}

void TextureStore::OnContextDestroyed() {
    mLoader.Stop();
    for (Entry& entry : mEntries) {
        if (entry.name != 0) {
            Gl().DeleteTextures(1, &entry.name);
            entry.name = 0;
        }
    }
    mContext = false;
}

} // namespace sdlbackend

uint32_t pfbackend::UploadTexture(uint32_t width, uint32_t height, const uint8_t* rgba) {
    return sdlbackend::TextureStore::Instance().Add(width, height, rgba);
}

void pfbackend::FreeTexture(uint32_t handle) {
    sdlbackend::TextureStore::Instance().Remove(handle);
}

void pfbackend::SetTextureSource(uint32_t handle, const str& name) {
    sdlbackend::TextureStore::Instance().SetSource(handle, name.std());
}
