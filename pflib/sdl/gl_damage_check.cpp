// The damage check (VORPELUND_DAMAGE_CHECK): each frame drawn in parts, and each whole frame copied to
// the window, is compared with the same frame drawn whole, on the drawable and on the window.
#include "pflib/sdl/gl_renderer.h"

#include "pflib/sdl/gl_api.h"
#include "pflib/sdl/letterbox.h"

#include <cstdio>

namespace sdlbackend {

void GlRenderer::ReadPicture(std::vector<uint8_t>& out) {
    out.resize(size_t(mCheckBox.w) * mCheckBox.h * 4);
    Gl().PixelStorei(GL_PACK_ALIGNMENT, 1);
    Gl().ReadPixels(mCheckBox.x, mCheckBox.y, mCheckBox.w, mCheckBox.h, GL_RGBA, GL_UNSIGNED_BYTE,
                    out.data());
}

// Pixels whose colour differs (alpha is not shown, so it does not count).
static size_t Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t count = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
        count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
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
    Gl().Viewport(0, 0, drawableW, drawableH);
    Gl().ClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    Gl().Clear(GL_COLOR_BUFFER_BIT);
    Clear(drawableW, drawableH, gameW, gameH);
    Submit();
    ReadPicture(mCheckWhole);
    std::fprintf(mCheckLog, "frame %llu parts %zu back_differs %zu\n", (unsigned long long)mFrameNumber,
                 mParts.size(), Differing(mCheckParts, mCheckWhole));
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
    Gl().Viewport(0, 0, drawableW, drawableH);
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
