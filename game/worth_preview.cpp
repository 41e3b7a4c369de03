// The worth preview: its place beside the pointer, inside the board, and its plate under the gold.
#include "game/worth_preview.h"

#include "config/parse_reader.h"
#include "game/board_geometry.h"
#include "render/image_view.h"
#include "render/text_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The score's gold on the well's darkest blue, nearly opaque: the gold reads at 9:1 or better whatever
// lies under the plate, cells and sparkles included, and in greyscale as well.
constexpr TColor kWorthColor = {0.941f, 0.753f, 0.353f, 1.0f};
constexpr TColor kPlateColor = {0.035f, 0.047f, 0.075f, 0.9f};
constexpr float kPointerDx = 16.0f;
constexpr float kPointerDy = -6.0f;
// Room round the text on the plate.
constexpr float kPadX = 4.0f;
constexpr float kPadY = 2.0f;

} // namespace

nsWorthPlacement PlaceWorth(const nsFont* font, const char* text, const TVec2& pointer) {
    const TVec2 extent = MeasureText(font, text);
    const float width = std::ceil(extent.x) + 2.0f * kPadX;
    const float height = std::ceil(extent.y) + 2.0f * kPadY;
    nsWorthPlacement place;
    place.left = pointer.x + kPointerDx - kPadX;
    if (place.left + width > kBoardRight) {
        place.left = pointer.x - kPointerDx + kPadX - width;
    }
    place.left = std::floor(std::clamp(place.left, nsBoard::kLeft, kBoardRight - width));
    place.top =
        std::floor(std::clamp(pointer.y + kPointerDy - height / 2.0f, nsBoard::kTop, kBoardBottom - height));
    place.right = place.left + width;
    place.bottom = place.top + height;
    place.text = {place.left + kPadX, place.top + kPadY};
    return place;
}

void DrawWorthPreview(const nsFont* font, int32_t worth, const TVec2& pointer) {
    if (!font || worth <= 0) {
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(worth));
    const nsWorthPlacement place = PlaceWorth(font, text, pointer);
    nsImageView plate;
    plate.DrawAt({place.right - place.left, place.bottom - place.top}, kPlateColor, {place.left, place.top},
                 0.0f);
    DrawTextAligned(kAlignLeft | kAlignTop, font, {1.0f, 1.0f}, text, place.text, kWorthColor);
}
