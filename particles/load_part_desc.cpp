// Reading an effect file into a particle description.
#include "config/parse_file.h"
#include "particles/part_desc.h"
#include "particles/particle.h"

#include <cmath>
#include <cstring>

namespace {

// Key times are fractions of a life; NaN counts as 0.
float ClampTime(float t) {
    if (!(t >= 0.0f)) {
        return 0.0f;
    }
    return t > 1.0f ? 1.0f : t;
}

// The absolute value, truncated toward zero. More than the pool could ever hold is no different from
// the whole pool (a burst stops emitting when the pool is empty), and the cap keeps the conversion of
// a huge or infinite number defined; NaN counts as 0.
int32_t PartCountOf(float value) {
    const float count = std::fabs(value);
    if (!(count >= 1.0f)) {
        return 0;
    }
    if (count >= static_cast<float>(kMaxParticles)) {
        return kMaxParticles;
    }
    return static_cast<int32_t>(count);
}

int32_t BlendModeOf(const char* word) {
    if (!word) {
        return TRenderer::kBlendNormal;
    }
    if (std::strcmp(word, "add") == 0) {
        return TRenderer::kBlendAdd;
    }
    if (std::strcmp(word, "sub") == 0) {
        return TRenderer::kBlendSubtract;
    }
    if (std::strcmp(word, "mul") == 0) {
        return TRenderer::kBlendMultiply;
    }
    return TRenderer::kBlendNormal;
}

// The string of a top-level key, or null when it is absent or not a quoted string.
const char* StringOf(nsParseReader* reader, const char* key) {
    return SelectKey(reader, key) ? GetString(reader) : nullptr;
}

float FloatOf(nsParseReader* reader, const char* key, float def) {
    return SelectKey(reader, key) ? GetFloat(reader) : def;
}

// A present key with one number only overwrites the first end: the other keeps what it held.
void ReadPair(nsParseReader* reader, const char* key, float* a, float* b, float defA, float defB) {
    if (SelectKey(reader, key)) {
        GetVector2(reader, a, b);
    } else {
        *a = defA;
        *b = defB;
    }
}

void ReadSizeKeys(nsParseReader* reader, std::vector<nsPartSizeKey>& keys) {
    keys.clear();
    for (bool found = SelectKey(reader, "size_key"); found; found = NextKey(reader)) {
        nsPartSizeKey key;
        GetVector2(reader, &key.time, &key.value);
        key.time = ClampTime(key.time);
        keys.push_back(key);
    }
}

void ReadColorKeys(nsParseReader* reader, std::vector<nsPartColorKey>& keys) {
    keys.clear();
    if (!EnterBlock(reader, "color_key")) {
        return;
    }
    do {
        nsPartColorKey key;
        key.time = ClampTime(FloatOf(reader, "key", 0.0f));
        // Numbers missing at the end of the line leave those channels at full.
        key.color = TColor{1.0f, 1.0f, 1.0f, 1.0f};
        if (SelectKey(reader, "color")) {
            GetColor(reader, &key.color.r, &key.color.g, &key.color.b, &key.color.a);
        }
        keys.push_back(key);
    } while (NextBlock(reader));
    LeaveBlock(reader);
}

} // namespace

bool LoadPartDesc(const char* fileName, nsPartDesc& desc) {
    if (!fileName || !*fileName) {
        return false;
    }
    nsParseFile file;
    nsParseReader* reader = file.Open(fileName);
    if (!reader) {
        return false;
    }

    const char* texture = StringOf(reader, "texture");
    desc.texture = TTexture::Get(texture ? texture : "", 0);
    desc.blendMode = BlendModeOf(StringOf(reader, "blend_mode"));
    desc.partCount = PartCountOf(FloatOf(reader, "part_count", 10.0f));
    ReadPair(reader, "size_scale", &desc.size.a, &desc.size.b, 1.0f, 1.0f);
    ReadSizeKeys(reader, desc.sizeKeys);
    ReadPair(reader, "gravity", &desc.gravity.a, &desc.gravity.b, 0.0f, 0.0f);
    desc.angle.a = FloatOf(reader, "angle1", 0.0f);
    desc.angle.b = FloatOf(reader, "angle2", 0.0f);
    ReadPair(reader, "angle_rot", &desc.spin.a, &desc.spin.b, 0.0f, 0.0f);
    ReadPair(reader, "pos1", &desc.pos1.x, &desc.pos1.y, 0.0f, 0.0f);
    ReadPair(reader, "pos2", &desc.pos2.x, &desc.pos2.y, 0.0f, 0.0f);
    ReadPair(reader, "vel1", &desc.vel1.x, &desc.vel1.y, 0.0f, 0.0f);
    ReadPair(reader, "vel2", &desc.vel2.x, &desc.vel2.y, 0.0f, 0.0f);
    desc.lifeTime.a = std::fabs(FloatOf(reader, "life_time1", 0.0f));
    desc.lifeTime.b = std::fabs(FloatOf(reader, "life_time2", 0.0f));
    ReadColorKeys(reader, desc.colorKeys);
    desc.BuildLifeTables();
    return true;
}
