#pragma once

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine::detail {

// What a texel of `format` keeps of `color` (see TextureFormat).
Color StoreTexel(TextureFormat format, const Color& color);

// A coordinate outside [0, size) brought inside as `mode` samples it; size > 0.
int WrapTexelIndex(int coordinate, int size, TextureWrapMode mode);

// The size a texture is made with: below 1, or above MaxTextureSize, is logged for `what` and clamped.
int CheckedTextureSize(int size, const char* what);

inline constexpr int MaxTextureSize = 16384;

}  // namespace engine::detail
