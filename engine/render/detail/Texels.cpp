/*
 * Holds the rules the readable textures share for sizes, coordinates and stored colours. A texture
 * clamps its sizes once at construction, then wraps coordinates against them and reduces colours
 * on each write. None of these functions keeps state.
 */
#include "engine/render/detail/Texels.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::detail {

namespace {

// Through 8 bits a channel and back.
Color Quantized(const Color& color) {
    return Color32(color);
}

}  // namespace

// Channels the format lacks get fixed values, so a later read needs no format check. RFloat keeps
// red unclamped, and the last two formats return the colour unchanged.
Color StoreTexel(TextureFormat format, const Color& color) {
    switch (format) {
        case TextureFormat::Alpha8:
            return {1.0f, 1.0f, 1.0f, Quantized(color).a};
        case TextureFormat::R8:
            return {Quantized(color).r, 0.0f, 0.0f, 1.0f};
        case TextureFormat::RGB24: {
            const Color stored = Quantized(color);
            return {stored.r, stored.g, stored.b, 1.0f};
        }
        case TextureFormat::RGBA32:
        case TextureFormat::ARGB32:
            return Quantized(color);
        case TextureFormat::RFloat:
            return {color.r, 0.0f, 0.0f, 1.0f};
        case TextureFormat::RGBAHalf:
        case TextureFormat::RGBAFloat:
            break;
    }
    return color;
}

// Needs size of at least 1, since it divides by it and clamps to size - 1.
int WrapTexelIndex(int coordinate, int size, TextureWrapMode mode) {
    if (coordinate >= 0 && coordinate < size) return coordinate;
    switch (mode) {
        case TextureWrapMode::Clamp:
            return std::clamp(coordinate, 0, size - 1);
        case TextureWrapMode::Repeat:
            // The remainder of a negative number is negative or zero in C++, hence the added size:
            // for size 4, -1 gives (-1 + 4) % 4 = 3.
            return ((coordinate % size) + size) % size;
        case TextureWrapMode::Mirror: {
            // One period is the image and its reflection, with the edge texel doubled. For size 4,
            // coordinate 4 gives 7 - 4 = 3, and -1 becomes 7 and gives 0.
            const int period = 2 * size;
            const int t = ((coordinate % period) + period) % period;
            return t < size ? t : period - 1 - t;
        }
        case TextureWrapMode::MirrorOnce: {
            // Reflects once about zero, then clamps: for size 4, -3 gives 2 and -9 gives 8, held
            // to 3.
            const int mirrored = coordinate < 0 ? -coordinate - 1 : coordinate;
            return std::clamp(mirrored, 0, size - 1);
        }
    }
    return std::clamp(coordinate, 0, size - 1);
}

int CheckedTextureSize(int size, const char* what) {
    if (size >= 1 && size <= MaxTextureSize) return size;
    const int clamped = std::clamp(size, 1, MaxTextureSize);
    Log::Error("{}: size {} is outside 1..{}; using {}", what, size, MaxTextureSize, clamped);
    return clamped;
}

}  // namespace engine::detail
