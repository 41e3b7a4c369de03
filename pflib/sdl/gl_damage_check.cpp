// The damage check (VORPELUND_DAMAGE_CHECK): each frame drawn in parts, and each whole frame copied to
// the window, is compared with the same frame drawn whole, on the drawable and on the window.
#include "pflib/sdl/gl_renderer.h"

#include "pflib/sdl/gl_api.h"
#include "pflib/sdl/letterbox.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace sdlbackend {

void GlRenderer::ReadPicture(std::vector<uint8_t>& out) {
    out.resize(size_t(mCheckBox.w) * mCheckBox.h * 4);
    Gl().PixelStorei(GL_PACK_ALIGNMENT, 1);
    Gl().ReadPixels(mCheckBox.x, mCheckBox.y, mCheckBox.w, mCheckBox.h, GL_RGBA, GL_UNSIGNED_BYTE,
                    out.data());
}

// How far apart the colours of pixel i (a byte offset) are: the largest channel's step (alpha is not
// shown, so it does not count).
static int Apart(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, size_t i) {
    int most = 0;
    for (size_t c = 0; c < 3; ++c) {
        most = std::max(most, std::abs(int(a[i + c]) - int(b[i + c])));
    }
    return most;
}

// Pixels whose colour differs by more than one step. The software driver fills a pixel one step apart
// when the redrawn rectangle cuts its blocks elsewhere than the whole frame does (seen only inside
// redrawn rectangles); what the redraw leaves out or draws wrong is further apart than that.
static size_t Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                        size_t* near = nullptr) {
    size_t count = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        const int apart = Apart(a, b, i);
        count += apart > 1;
        if (near && apart == 1) {
            ++*near;
        }
    }
    return count;
}

void GlRenderer::CheckParts(int drawableW, int drawableH, int gameW, int gameH) {
    const Letterbox box = Letterbox::Fit(drawableW, drawableH, gameW, gameH);
    mCheckBox = box.InDrawable(drawableH);
    Gl().ReadBuffer(GL_BACK);
    ReadPicture(mCheckParts);
    // The same frame drawn whole over it: from here on the drawable holds the reference. Magenta first,
    // so that a clear wrongly left out shows.
    SetViewport(0, 0, drawableW, drawableH);
    Gl().ClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    Gl().Clear(GL_COLOR_BUFFER_BIT);
    Clear(drawableW, drawableH, gameW, gameH);
    Submit();
    ReadPicture(mCheckWhole);
    size_t near = 0;
    const size_t differs = Differing(mCheckParts, mCheckWhole, &near);
    std::fprintf(mCheckLog, "frame %llu parts %zu back_differs %zu", (unsigned long long)mFrameNumber,
                 mParts.size(), differs);
    if (near != 0) {
        std::fprintf(mCheckLog, " back_one_step %zu", near);
    }
    // Where they differ (the first few), and what was redrawn: enough to tell a missed change from a fill
    // a step apart.
    for (size_t i = 0, shown = 0;
         (differs != 0 || near != 0) && shown < 8 && i + 3 < mCheckParts.size() && i + 3 < mCheckWhole.size();
         i += 4) {
        if (Apart(mCheckParts, mCheckWhole, i) != 0) {
            ++shown;
            const size_t pixel = i / 4;
            std::fprintf(mCheckLog, " at %zu,%zu (%d,%d,%d vs %d,%d,%d)", mCheckBox.x + pixel % mCheckBox.w,
                         mCheckBox.y + pixel / mCheckBox.w, mCheckParts[i], mCheckParts[i + 1],
                         mCheckParts[i + 2], mCheckWhole[i], mCheckWhole[i + 1], mCheckWhole[i + 2]);
        }
    }
    for (size_t i = 0; (differs != 0 || near != 0) && i < mParts.size(); ++i) {
        std::fprintf(mCheckLog, " part %d,%d %dx%d", mParts[i].x, mParts[i].y, mParts[i].w, mParts[i].h);
    }
    std::fprintf(mCheckLog, "\n");
    mCheckFront = true;
}

void GlRenderer::CheckWholeShown(const Presenter& presenter) {
    mCheckWholeFront = false;
    const auto [drawableW, drawableH, gameW, gameH] = mCheckSize;
    const Letterbox box = Letterbox::Fit(drawableW, drawableH, gameW, gameH);
    mCheckBox = box.InDrawable(drawableH);
    if (!presenter.ReadWindow(mCheckBox.x, mCheckBox.y, mCheckBox.w, mCheckBox.h, mCheckParts)) {
        std::fprintf(mCheckLog, "frame %llu whole_unread\n", (unsigned long long)mFrameNumber);
        return;
    }
    // The frame on screen drawn once more, over magenta, as the reference.
    mBatch.SwapWith(mShownVertices, mShownIndices, mShownRuns);
    SetViewport(0, 0, drawableW, drawableH);
    Gl().ClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    Gl().Clear(GL_COLOR_BUFFER_BIT);
    Clear(drawableW, drawableH, gameW, gameH);
    Submit();
    mBatch.SwapWith(mShownVertices, mShownIndices, mShownRuns);
    if (mVertexHolds == VertexHolds::kBatch) {
        mVertexHolds = VertexHolds::kShown; // what was sent is the shown frame's again
    }
    mFrameCleared = false;
    Gl().ReadBuffer(GL_BACK);
    ReadPicture(mCheckWhole);
    std::fprintf(mCheckLog, "frame %llu whole window_differs %zu\n", (unsigned long long)mFrameNumber,
                 Differing(mCheckParts, mCheckWhole));
    std::fflush(mCheckLog);
}

void GlRenderer::CheckShown(bool copied, const Presenter& presenter) {
    if (mCheckWholeFront && copied) {
        CheckWholeShown(presenter);
    }
    mCheckWholeFront = false;
    if (!mCheckFront) {
        return;
    }
    mCheckFront = false;
    // What the window shows, read back from the window system in GL's row order.
    const bool read = presenter.ReadWindow(mCheckBox.x, mCheckBox.y, mCheckBox.w, mCheckBox.h, mCheckParts);
    if (read) {
        std::fprintf(mCheckLog, "frame %llu window_differs %zu\n", (unsigned long long)mFrameNumber,
                     Differing(mCheckParts, mCheckWhole));
    } else {
        std::fprintf(mCheckLog, "frame %llu window_unread\n", (unsigned long long)mFrameNumber);
    }
    std::fflush(mCheckLog);
}

} // namespace sdlbackend
