// A rectangle of a texture with the placement it is drawn with, drawn as one rotated, tinted quad.
#pragma once

#include "app/pflib.h"

struct nsParseReader;

class nsImageView {
  public:
    nsImageView() = default;
    // A view of the cell texture "textures/cells.png": the rectangle at texPos of texSize pixels.
    nsImageView(const TVec2& texPos, const TVec2& texSize);
    virtual ~nsImageView();

    // A size component of exactly 0 runs the rectangle to the texture's edge.
    void SetTexRect(const TVec2& texPos, const TVec2& texSize);
    // Reads "texture", "tex_pos" and "tex_size" from the reader's current block; the reader may be null.
    // Always true: a missing key means no texture, position 0, 0 or the rest of the texture.
    bool Load(nsParseReader* reader);
    // One textured quad with the current placement; the caller's blend mode stays.
    void Draw();
    // Places the view's top-left corner (origin 0, 0) at pos, then draws it.
    void DrawAt(const TVec2& drawSize, const TColor& drawColor, const TVec2& drawPos, float drawAngle);

    TTextureRef texture;
    TVec2 pos;
    // The pivot, from the rectangle's top-left in screen units: placed at pos and turned about.
    TVec2 origin;
    TVec2 size;
    TColor color = {1.0f, 1.0f, 1.0f, 1.0f};
    // Radians; positive turns counter-clockwise on the screen.
    float angle = 0.0f;
    bool hasTexRect = false;
    TVec2 uv0 = {0.0f, 0.0f};
    TVec2 uv1 = {1.0f, 1.0f};
    // The rectangle's size in texture pixels as given (0 = up to the edge): owners draw it at this size.
    TVec2 texSize;
};
