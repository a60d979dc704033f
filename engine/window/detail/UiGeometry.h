#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Image.h"

namespace engine::detail {

// A corner of a UI triangle: screen pixels, texture coordinates (0..1 from the bottom left), colour.
struct UiVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

// How an image is to be drawn, apart from its component.
struct ImageShape {
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;  // 0..1
    bool preserveAspect = false;
    bool hasSprite = false;
    Vector2 spriteSize;  // pixels; the sprite covers its whole texture
    Vector4 border;      // pixels: left, bottom, right, top
    float scale = 1.0f;  // screen pixels per sprite pixel (the canvas's scale)
};

// Two triangles covering `rect` with the part `uv` of the texture.
void AddQuad(std::vector<UiVertex>& out, const Rect& rect, const Rect& uv, const Color& color);

// The triangles of an image in `rect` (screen pixels):
// Simple stretches the sprite over the rect (with preserveAspect: the largest rect of the sprite's shape,
// centred); Sliced keeps the border's size and stretches the middle (borders wider than the rect shrink to
// fit); Tiled repeats the sprite at its size from the bottom left, cutting the last row and column; Filled
// shows fillAmount of the rect: Horizontal from the left (origin 0) or the right (1), Vertical from the
// bottom (0) or top (1), Radial90 about a corner (0 bottom left, 1 top left, 2 top right, 3 bottom right),
// Radial180 about an edge's middle (0 bottom, 1 left, 2 top, 3 right) and Radial360 about the centre
// starting at an edge (0 bottom, 1 right, 2 top, 3 left), sweeping clockwise or not. Without a sprite,
// Sliced and Tiled draw as Simple.
void BuildImage(const ImageShape& shape, const Rect& rect, const Color& color, std::vector<UiVertex>& out);

}  // namespace engine::detail
