#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

// A readable volume (colour look-up tables). Texel (x, y, z) is pixel x + width * (y + height * z).
class Texture3D final : public Texture {
public:
    // Sizes outside 1..16384 are logged and clamped (and the whole volume to 2^28 texels).
    Texture3D(int width, int height, int depth, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = false);

    int depth() const { return m_depth; }
    TextureFormat format() const { return m_format; }
    bool mipChain() const { return m_mipChain; }

    Color GetPixel(int x, int y, int z) const;
    void SetPixel(int x, int y, int z, const Color& color);
    std::vector<Color> GetPixels() const { return m_pixels; }
    // Needs exactly width * height * depth texels; any other count is logged and nothing changes.
    bool SetPixels(std::span<const Color> pixels);
    void Apply() { MarkUpdated(); }

private:
    size_t Index(int x, int y, int z) const;

    int m_depth;
    TextureFormat m_format;
    bool m_mipChain;
    std::vector<Color> m_pixels;
};

}  // namespace engine
