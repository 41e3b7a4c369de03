// Matching the shown frame's primitives to the next frame's, and turning the unmatched ones into a few
// rectangles of tiles.
#include "pflib/sdl/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace sdlbackend {

namespace {

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}

int64_t Area(const DamageRect& r) {
    return int64_t(r.x1 - r.x0) * (r.y1 - r.y0);
}

DamageRect Union(const DamageRect& a, const DamageRect& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Rectangles before merging: past this many the picture is too scattered to be worth the work.
constexpr size_t kMaxRawRects = 64;

} // namespace

void FrameDamage::Collect(const BatchView& batch, std::vector<Primitive>& out) {
    out.clear();
    for (size_t r = 0; r < batch.runCount; ++r) {
        const DrawRun& run = batch.runs[r];
        const uint32_t step = run.lines ? 2 : 3;
        const uint16_t* indices = batch.indices + run.firstIndex;
        for (uint32_t i = 0; i + step <= run.indexCount; i += step) {
            out.push_back({0, indices + i, batch.vertices, &run});
        }
    }
}

// Only the primitives between the equal start and end are hashed: most frames change few.
void FrameDamage::Hash(Primitive& p) {
    const DrawRun& run = *p.run;
    uint64_t h = Mix(Mix(Mix(run.state.texture, uint64_t(run.state.blend)),
                         uint64_t(run.state.mapU) << 8 | uint64_t(run.state.mapV)),
                     run.lines);
    const uint32_t step = run.lines ? 2 : 3;
    for (uint32_t k = 0; k < step; ++k) {
        uint64_t words[3];
        std::memcpy(words, &p.vertices[p.indices[k]], sizeof(words));
        h = Mix(Mix(Mix(h, words[0]), words[1]), words[2]);
    }
    p.hash = h;
}

bool FrameDamage::Same(const Primitive& a, const Primitive& b) {
    if (a.run->lines != b.run->lines || !(a.run->state == b.run->state)) {
        return false;
    }
    const uint32_t step = a.run->lines ? 2 : 3;
    for (uint32_t k = 0; k < step; ++k) {
        // Plain floats and bytes without padding: equal bytes, equal picture.
        if (std::memcmp(&a.vertices[a.indices[k]], &b.vertices[b.indices[k]], sizeof(TLitVert)) != 0) {
            return false;
        }
    }
    return true;
}

bool FrameDamage::Mark(const Primitive& p) {
    const PrimitiveBox box = BoxOf(p.vertices, p.indices, p.run->lines ? 2 : 3);
    float minX = box.x0;
    float minY = box.y0;
    float maxX = box.x1;
    float maxY = box.y1;
    if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY)) {
        return false;
    }
    minX -= mMargin;
    minY -= mMargin;
    maxX += mMargin;
    maxY += mMargin;
    if (maxX <= 0.0f || maxY <= 0.0f || minX >= float(mGameW) || minY >= float(mGameH)) {
        return true; // off the picture
    }
    // The pixels the box reaches, within the picture: the tiles keep them as well as being marked.
    // (Whole pixels by truncation: every value is at least 0 here.)
    const DamageRect reach{int(std::max(minX, 0.0f)), int(std::max(minY, 0.0f)),
                           int(std::min(maxX, float(mGameW - 1))) + 1,
                           int(std::min(maxY, float(mGameH - 1))) + 1};
    const int tx0 = reach.x0 / kTile;
    const int ty0 = reach.y0 / kTile;
    const int tx1 = (reach.x1 - 1) / kTile;
    const int ty1 = (reach.y1 - 1) / kTile;
    for (int ty = ty0; ty <= ty1; ++ty) {
        std::memset(&mTiles[size_t(ty) * mTilesX + tx0], 1, size_t(tx1 - tx0 + 1));
    }
    mReached.push_back(reach);
    return true;
}

void FrameDamage::FitToReach() {
    // Each rectangle shrinks to what the changed primitives reach inside it: a spark redraws its few
    // pixels, not the tiles around it. Every pixel reached stays in some rectangle, as its tiles were.
    for (DamageRect& r : mRects) {
        DamageRect fit{};
        for (const DamageRect& reach : mReached) {
            const DamageRect inside{std::max(r.x0, reach.x0), std::max(r.y0, reach.y0),
                                    std::min(r.x1, reach.x1), std::min(r.y1, reach.y1)};
            if (inside.x0 < inside.x1 && inside.y0 < inside.y1) {
                fit = fit.x0 < fit.x1 ? Union(fit, inside) : inside;
            }
        }
        r = fit;
    }
}

bool FrameDamage::Compute(const BatchView& shown, const BatchView& next, int gameW, int gameH, float margin,
                          int age) {
    mRects.clear();
    mOwn.clear();
    if (gameW <= 0 || gameH <= 0 || !(margin >= 0.0f) || age < 1 || age > kMaxAge) {
        return false;
    }
    for (int past = 0; past + 1 < age; ++past) {
        if (mPast[past].whole) {
            return false; // the picture under it is not known in parts
        }
    }
    mGameW = gameW;
    mGameH = gameH;
    mMargin = margin;
    mTilesX = (gameW + kTile - 1) / kTile;
    mTilesY = (gameH + kTile - 1) / kTile;
    mTiles.assign(size_t(mTilesX) * mTilesY, 0);
    mReached.clear();

    Collect(shown, mShown);
    Collect(next, mNext);
    if (!MarkChanges() || !GatherRects()) {
        return false;
    }
    JoinRects();
    FitToReach();
    mOwn = mRects;
    if (age > 1 && !mRects.empty()) {
        for (int past = 0; past + 1 < age; ++past) {
            mRects.insert(mRects.end(), mPast[past].rects.begin(), mPast[past].rects.end());
        }
        JoinRects();
    }
    return SmallEnough();
}

void FrameDamage::Presented(bool whole) {
    // The oldest entry's storage is reused for the newest: a steady frame allocates nothing.
    std::rotate(std::begin(mPast), std::end(mPast) - 1, std::end(mPast));
    mPast[0].whole = whole;
    mPast[0].rects.assign(mOwn.begin(), mOwn.end());
}

bool FrameDamage::MarkChanges() {
    const size_t n = mShown.size();
    const size_t m = mNext.size();
    size_t prefix = 0;
    while (prefix < n && prefix < m && Same(mShown[prefix], mNext[prefix])) {
        ++prefix;
    }
    size_t suffix = 0;
    while (suffix < n - prefix && suffix < m - prefix &&
           Same(mShown[n - 1 - suffix], mNext[m - 1 - suffix])) {
        ++suffix;
    }

    // The middle: each next primitive takes the first equal shown one after the last match, so matches
    // keep their order and a pixel outside the damage sees the same primitives in the same order.
    const size_t shownEnd = n - suffix;
    mKeys.clear();
    for (size_t i = prefix; i < shownEnd; ++i) {
        Hash(mShown[i]);
        mKeys.push_back({mShown[i].hash, uint32_t(i)});
    }
    std::sort(mKeys.begin(), mKeys.end(), [](const Keyed& a, const Keyed& b) {
        return a.hash != b.hash ? a.hash < b.hash : a.position < b.position;
    });
    size_t cursor = prefix;
    for (size_t j = prefix; j < m - suffix; ++j) {
        Primitive& p = mNext[j];
        Hash(p);
        auto it = std::lower_bound(mKeys.begin(), mKeys.end(), Keyed{p.hash, uint32_t(cursor)},
                                   [](const Keyed& a, const Keyed& b) {
                                       return a.hash != b.hash ? a.hash < b.hash : a.position < b.position;
                                   });
        size_t found = shownEnd;
        for (; it != mKeys.end() && it->hash == p.hash; ++it) {
            if (Same(mShown[it->position], p)) {
                found = it->position;
                break;
            }
        }
        if (found == shownEnd) {
            if (!Mark(p)) {
                return false;
            }
            continue;
        }
        for (; cursor < found; ++cursor) {
            if (!Mark(mShown[cursor])) {
                return false;
            }
        }
        cursor = found + 1;
    }
    for (; cursor < shownEnd; ++cursor) {
        if (!Mark(mShown[cursor])) {
            return false;
        }
    }
    return true;
}

bool FrameDamage::GatherRects() {
    // Runs of tiles along each row; a run that repeats the one above it grows that rectangle downwards.
    for (int ty = 0; ty < mTilesY; ++ty) {
        const uint8_t* row = &mTiles[size_t(ty) * mTilesX];
        for (int tx = 0; tx < mTilesX;) {
            if (!row[tx]) {
                ++tx;
                continue;
            }
            int end = tx;
            while (end < mTilesX && row[end]) {
                ++end;
            }
            const DamageRect run{tx * kTile, ty * kTile, std::min(end * kTile, mGameW),
                                 std::min((ty + 1) * kTile, mGameH)};
            auto above = std::find_if(mRects.begin(), mRects.end(), [&](const DamageRect& r) {
                return r.x0 == run.x0 && r.x1 == run.x1 && r.y1 == run.y0;
            });
            if (above != mRects.end()) {
                above->y1 = run.y1;
            } else {
                mRects.push_back(run);
                if (mRects.size() > kMaxRawRects) {
                    mRects.clear();
                    return false;
                }
            }
            tx = end;
        }
    }
    return true;
}

void FrameDamage::JoinRects() {
    // Too many left: join the pair that adds the least area, until few enough remain.
    while (mRects.size() > size_t(kMaxRects)) {
        size_t bestA = 0;
        size_t bestB = 1;
        int64_t bestCost = INT64_MAX;
        for (size_t a = 0; a < mRects.size(); ++a) {
            for (size_t b = a + 1; b < mRects.size(); ++b) {
                const int64_t cost = Area(Union(mRects[a], mRects[b])) - Area(mRects[a]) - Area(mRects[b]);
                if (cost < bestCost) {
                    bestCost = cost;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        mRects[bestA] = Union(mRects[bestA], mRects[bestB]);
        mRects.erase(mRects.begin() + bestB);
    }
}

bool FrameDamage::SmallEnough() {
    int64_t area = 0;
    for (const DamageRect& r : mRects) {
        area += Area(r);
    }
    if (float(area) > kMaxShare * float(mGameW) * float(mGameH)) {
        mRects.clear();
        return false;
    }
    return true;
}

} // namespace sdlbackend
