// Counting presented frames and drawing the figure with quads, so it needs no font.
#include "pflib/sdl/frame_counter.h"

namespace sdlbackend {

namespace {

void AddQuad(DrawBatch& batch, float x, float y, float w, float h, TColor32 color) {
    TLitVert quad[4];
    const float xs[4] = {x, x, x + w, x + w};
    const float ys[4] = {y, y + h, y + h, y};
    for (int i = 0; i < 4; ++i) {
        quad[i].pos = {xs[i], ys[i], 0.0f};
        quad[i].color = color;
    }
    batch.Add(TRenderer::kDrawTriangleFan, quad, 4, nullptr, 0);
}

// Segments a to g as bits 0 to 6: top, top right, bottom right, bottom, bottom left, top left, middle.
constexpr unsigned char kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void AddDigit(DrawBatch& batch, float x, float y, int digit, TColor32 color) {
    constexpr float kW = 8.0f;
    constexpr float kH = 7.0f; // half the digit's height
    constexpr float kT = 2.0f; // stroke
    const unsigned bits = kSegments[digit];
    const float rects[7][4] = {
        {x, y, kW, kT},                     // a
        {x + kW - kT, y, kT, kH + kT},      // b
        {x + kW - kT, y + kH, kT, kH + kT}, // c
        {x, y + 2 * kH, kW, kT},            // d
        {x, y + kH, kT, kH + kT},           // e
        {x, y, kT, kH + kT},                // f
        {x, y + kH, kW, kT},                // g
    };
    for (int s = 0; s < 7; ++s) {
        if (bits & (1u << s)) {
            AddQuad(batch, rects[s][0], rects[s][1], rects[s][2], rects[s][3], color);
        }
    }
}

} // namespace

void FrameCounter::Tick(double nowMs) {
    if (mWindowStartMs < 0.0) {
        mWindowStartMs = nowMs;
    }
    ++mFrames;
    const double elapsed = nowMs - mWindowStartMs;
    if (elapsed >= 1000.0) {
        mShown = int(mFrames * 1000.0 / elapsed + 0.5);
        mFrames = 0;
        mWindowStartMs = nowMs;
    }
}

void FrameCounter::Draw(DrawBatch& batch) const {
    int digits[6] = {};
    int count = 0;
    int value = mShown > 999999 ? 999999 : mShown;
    do {
        digits[count++] = value % 10;
        value /= 10;
    } while (value > 0);
    AddQuad(batch, 2.0f, 2.0f, 6.0f + count * 11.0f, 20.0f, TColor32(0, 0, 0, 170));
    for (int i = 0; i < count; ++i) {
        AddDigit(batch, 5.0f + i * 11.0f, 5.0f, digits[count - 1 - i], TColor32(255, 214, 90, 255));
    }
}

} // namespace sdlbackend
