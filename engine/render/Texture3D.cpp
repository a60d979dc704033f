/*
 * Stores a volume as one flat array, slice after slice, and passes each write through StoreTexel
 * so that texels hold only what the format keeps. The constructor limits each side first and then
 * the total, so m_depth may end up smaller than asked. Index, the bulk count check and depth() all
 * rely on that final value.
 */
#include "engine/render/Texture3D.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/detail/Texels.h"

namespace engine {

namespace {

// Limits on the sides alone would still let a volume reach 2^42 texels.
constexpr size_t kMaxTexels = size_t{1} << 28;

}  // namespace

Texture3D::Texture3D(int width, int height, int depth, TextureFormat format, bool mipChain)
    : Texture(detail::CheckedTextureSize(width, "Texture3D width"),
              detail::CheckedTextureSize(height, "Texture3D height")),
      m_depth(detail::CheckedTextureSize(depth, "Texture3D depth")),
      m_format(format),
      m_mipChain(mipChain) {
    const size_t slice = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
    if (slice * static_cast<size_t>(m_depth) > kMaxTexels) {
        // Only depth gives way. For 1024 x 1024 x 512 a slice is 2^20 texels, so depth becomes
        // 2^28 / 2^20 = 256. This must come before the array is sized.
        const int fitting = static_cast<int>(std::max<size_t>(1, kMaxTexels / slice));
        Log::Error("Texture3D: {} x {} x {} is over {} texels; depth cut to {}", m_width, m_height, m_depth,
                   kMaxTexels, fitting);
        m_depth = fitting;
    }
    m_pixels.assign(slice * static_cast<size_t>(m_depth), detail::StoreTexel(format, Color::Clear()));
}

// In a 4 x 3 x 2 volume, (1, 2, 1) gives 1 + 4 * (2 + 3 * 1) = 21. The arithmetic is done in
// size_t, and each axis wraps by the same wrapMode.
size_t Texture3D::Index(int x, int y, int z) const {
    const auto wx = static_cast<size_t>(detail::WrapTexelIndex(x, m_width, wrapMode));
    const auto wy = static_cast<size_t>(detail::WrapTexelIndex(y, m_height, wrapMode));
    const auto wz = static_cast<size_t>(detail::WrapTexelIndex(z, m_depth, wrapMode));
    const auto width = static_cast<size_t>(m_width);
    return wx + width * (wy + static_cast<size_t>(m_height) * wz);
}

Color Texture3D::GetPixel(int x, int y, int z) const {
    return m_pixels[Index(x, y, z)];
}

void Texture3D::SetPixel(int x, int y, int z, const Color& color) {
    m_pixels[Index(x, y, z)] = detail::StoreTexel(m_format, color);
}

bool Texture3D::SetPixels(std::span<const Color> pixels) {
    // A wrong count is refused before anything is written, so no partial update can occur.
    if (pixels.size() != m_pixels.size()) {
        Log::Error("Texture3D '{}': SetPixels got {} texels for {} x {} x {}; nothing changed", name(),
                   pixels.size(), m_width, m_height, m_depth);
        return false;
    }
    for (size_t i = 0; i < pixels.size(); ++i)
        m_pixels[i] = detail::StoreTexel(m_format, pixels[i]);
    return true;
}

}  // namespace engine
