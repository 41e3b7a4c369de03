// Redrawing only the rectangles a frame changes over the picture kept from the last one.
#include "pflib/sdl/gl_renderer.h"

#include "pflib/sdl/frame_stats.h"
#include "pflib/sdl/gl_api.h"
#include "pflib/sdl/letterbox.h"
#include "pflib/sdl/part_cover.h"
#include "pflib/sdl/texture_store.h"

#include <algorithm>

namespace sdlbackend {

bool GlRenderer::DrawParts(int drawableW, int drawableH, int gameW, int gameH, int age,
                           Presenter& presenter) {
    const Letterbox box = Letterbox::Fit(drawableW, drawableH, gameW, gameH);
    if (box.w <= 0 || box.h <= 0) {
        return false;
    }
    const double sx = double(box.w) / gameW;
    const double sy = double(box.h) / gameH;
    // A line reaches a drawable pixel past its ends, and rounding out to the drawable one more.
    const float margin = 1.0f + float(1.0 / std::min(sx, sy));
    const BatchView shown{mShownVertices.data(), mShownIndices.data(), mShownRuns.data(), mShownRuns.size()};
    if (!mDamage.Compute(shown, BatchView::Of(mBatch), gameW, gameH, margin, age)) {
        return false;
    }
    mParts.clear();
    mPartIndices.clear();
    mPartRuns.clear();
    mPartRunEnds.clear();
    mPartHidden.clear();
    const auto& vertices = mBatch.Vertices();
    const auto& indices = mBatch.Indices();
    const TextureStore& store = TextureStore::Instance();
    for (const DamageRect& r : mDamage.Rects()) {
        const PresentRect part = box.ToDrawable(r.x0, r.y0, r.x1, r.y1, gameW, gameH, drawableH);
        // The part's pixels in game pixels (rounded out to the drawable's): a quad holding all of them
        // leaves nothing beneath it to see.
        const float px0 = float((part.x - box.x) / sx);
        const float px1 = float((part.x + part.w - box.x) / sx);
        const float py0 = float((drawableH - part.y - part.h - box.y) / sy);
        const float py1 = float((drawableH - part.y - box.y) / sy);
        const auto partFirstIndex = uint32_t(mPartIndices.size());
        const size_t partFirstRun = mPartRuns.size();
        bool hidden = false;
        // Only the draws that may reach the rectangle: bounds near it.
        const float x0 = float(r.x0) - 2.0f * margin;
        const float y0 = float(r.y0) - 2.0f * margin;
        const float x1 = float(r.x1) + 2.0f * margin;
        const float y1 = float(r.y1) + 2.0f * margin;
        for (const DrawRun& run : mBatch.Runs()) {
            auto first = uint32_t(mPartIndices.size());
            const uint32_t end = run.firstIndex + run.indexCount;
            for (uint32_t i = run.firstIndex, step = 0; i < end; i += step) {
                // A quad's two triangles go together, as in the whole frame: the driver may fill a pair
                // that makes a rectangle its own way, a pixel's colour a step apart from one triangle's.
                step = run.lines ? 2 : 3;
                if (!run.lines && i + 6 <= end && indices[i + 3] == indices[i] &&
                    indices[i + 4] == indices[i + 2]) {
                    step = 6;
                }
                if (i + step > end) {
                    break;
                }
                if (!BoxOf(vertices.data(), &indices[i], step).Touches(x0, y0, x1, y1)) {
                    continue;
                }
                if (step == 6 && HidesRect(run.state, store.Opaque(run.state.texture), vertices.data(),
                                           &indices[i], px0, py0, px1, py1)) {
                    // Everything gathered for this part so far lies wholly beneath it, the clear too.
                    mPartIndices.resize(partFirstIndex);
                    mPartRuns.resize(partFirstRun);
                    first = partFirstIndex;
                    hidden = true;
                }
                mPartIndices.insert(mPartIndices.end(), &indices[i], &indices[i] + step);
            }
            if (mPartIndices.size() > first) {
                mPartRuns.push_back({run.state, run.lines, first, uint32_t(mPartIndices.size()) - first});
            }
        }
        mPartRunEnds.push_back(uint32_t(mPartRuns.size()));
        mPartHidden.push_back(hidden);
        mParts.push_back(part);
    }
    if (mParts.empty()) {
        return true;
    }

    // Where the window system asks, only these rectangles of its buffer are drawn (the damage check draws
    // the whole frame over them as well).
    if (!mCheckLog) {
        presenter.LimitDrawing(mParts);
    }
    const PresentRect picture = box.InDrawable(drawableH);
    SetViewport(picture.x, picture.y, picture.w, picture.h);
    SetTransform();
    UploadVertices();
    BindIndices(mIndexBuffer);
    mGroupIndicesSent = false;
    Gl().BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mPartIndices.size() * sizeof(uint16_t)),
                    mPartIndices.data(), GL_STREAM_DRAW);
    Gl().Enable(GL_SCISSOR_TEST);
    Gl().ClearColor(kBackground[0], kBackground[1], kBackground[2], 1.0f);
    // A press is answered where it was made first: that rectangle reaches the screen while the others
    // are still being drawn.
    const size_t first = PartUnderPress();
    if (first < mParts.size()) {
        DrawPart(first);
        if (mParts.size() > 1 && presenter.ShowFirst(drawableW, drawableH, mParts[first])) {
            mShownFirst = true;
            mPartsLeft = mParts;
            mPartsLeft.erase(mPartsLeft.begin() + std::ptrdiff_t(first));
        }
    }
    for (size_t i = 0; i < mParts.size(); ++i) {
        if (i != first) {
            DrawPart(i);
        }
    }
    Gl().Disable(GL_SCISSOR_TEST);
    return true;
}

void GlRenderer::DrawPart(size_t i) {
    const PresentRect& part = mParts[i];
    Gl().Scissor(part.x, part.y, part.w, part.h);
    if (!mPartHidden[i]) {
        Gl().Clear(GL_COLOR_BUFFER_BIT);
    }
    const auto& vertices = mBatch.Vertices();
    for (uint32_t run = i == 0 ? 0 : mPartRunEnds[i - 1]; run < mPartRunEnds[i]; ++run) {
        const DrawRun& r = mPartRuns[run];
        Apply(Effective(r.state, vertices.data(), mPartIndices.data() + r.firstIndex, r.indexCount));
        FrameStats::Instance().CountGlDraw();
        Gl().DrawElements(r.lines ? GL_LINES : GL_TRIANGLES, GLsizei(r.indexCount), GL_UNSIGNED_SHORT,
                          reinterpret_cast<const void*>(size_t(r.firstIndex) * sizeof(uint16_t)));
    }
}

size_t GlRenderer::PartUnderPress() const {
    if (!mPressDue) {
        return mParts.size();
    }
    const auto& rects = mDamage.Rects();
    for (size_t i = 0; i < rects.size() && i < mParts.size(); ++i) {
        if (mPressX >= rects[i].x0 && mPressX < rects[i].x1 && mPressY >= rects[i].y0 &&
            mPressY < rects[i].y1) {
            return i;
        }
    }
    return mParts.size();
}

} // namespace sdlbackend
