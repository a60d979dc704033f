#pragma once

#include "engine/core/Asset.h"

namespace engine {

enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };
enum class FilterMode { Point, Bilinear, Trilinear };

// Pixel formats of readable textures. The 8-bit ones keep channels clamped to [0, 1] in steps of 1/255;
// RGB24 keeps alpha at 1; R8 and RFloat keep red only (green and blue 0, alpha 1); Alpha8 keeps alpha only
// (colour channels 1).
enum class TextureFormat { Alpha8, R8, RGB24, RGBA32, ARGB32, RFloat, RGBAHalf, RGBAFloat };

// Base of every image: its size in pixels and how it is sampled. Nothing here lives on a GPU; a viewer
// uploads a texture again whenever updateCount() moves.
class Texture : public Asset {
public:
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    virtual ~Texture() = default;

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Rises by one each time the contents are handed over (Apply, Create).
    int updateCount() const { return m_updateCount; }

    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;

protected:
    Texture(int width, int height) : m_width(width), m_height(height) {}
    void MarkUpdated() { ++m_updateCount; }

    int m_width;
    int m_height;

private:
    int m_updateCount = 0;
};

}  // namespace engine
