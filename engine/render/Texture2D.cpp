/*
 * Keeps a 2D image as one flat array of colours and passes each write through StoreTexel, so reads
 * return what the format can hold. Single-pixel access wraps its coordinates through Index, while
 * bulk writes demand an exact count. Writing does not raise the update count; Apply does, which is
 * why the factories here fill the pixels first and apply last.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/detail/RenderAssetFiles.h"
#include "engine/render/detail/Texels.h"

namespace engine {

namespace {

std::shared_ptr<Texture2D> MakePlain(const Color& color, const char* name) {
    auto texture = std::make_shared<Texture2D>(4, 4, TextureFormat::RGBA32, false);
    texture->SetName(name);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            texture->SetPixel(x, y, color);
    }
    texture->Apply();
    return texture;
}

}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture(detail::CheckedTextureSize(width, "Texture2D width"),
              detail::CheckedTextureSize(height, "Texture2D height")),
      m_format(format),
      m_mipChain(mipChain) {
    // Uses the members, not the arguments, because the base has already clamped them. Clear goes
    // through the format too: RGB24 starts as (0, 0, 0, 1) and Alpha8 as (1, 1, 1, 0).
    m_pixels.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height),
                    detail::StoreTexel(format, Color::Clear()));
}

std::shared_ptr<Texture2D> Texture2D::FromJson(const Json& json, JsonReader& reader) {
    detail::TextureFile file;
    ReadJsonValue(json, file, reader);
    // Sizes are corrected before construction so that the problem is reported through the reader
    // and the constructor finds nothing to log. Writing back into the file record keeps the pixel
    // count below in step with the texture.
    for (int* size : {&file.width, &file.height}) {
        if (*size >= 1 && *size <= detail::MaxTextureSize) continue;
        const int clamped = std::clamp(*size, 1, detail::MaxTextureSize);
        reader.Problem(fmt::format("a texture size of {} is outside 1..{}", *size, detail::MaxTextureSize),
                       fmt::format("using {}", clamped));
        *size = clamped;
    }
    auto texture = std::make_shared<Texture2D>(file.width, file.height, file.format, false);
    texture->wrapMode = file.wrapMode;
    texture->filterMode = file.filterMode;
    const size_t count = static_cast<size_t>(file.width) * static_cast<size_t>(file.height);
    // The count is checked against the clamped size: a 0 x 2 file becomes 1 x 2 and needs 2
    // colours. An empty list is no error; it asks for a plain fill.
    if (!file.pixels.empty() && file.pixels.size() != count) {
        reader.Problem(
            fmt::format("'pixels' holds {} colours for {} x {}", file.pixels.size(), file.width, file.height),
            "filling with 'color'");
        file.pixels.clear();
    }
    if (file.pixels.empty()) file.pixels.assign(count, file.color);
    texture->SetPixels(file.pixels);
    texture->Apply();
    return texture;
}

// Made on the first call and shared from then on. The texture is not const, so a write through it
// changes white for every user.
const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    static const std::shared_ptr<Texture2D> white = MakePlain(Color::White(), "UnityWhite");
    return white;
}

const std::shared_ptr<Texture2D>& Texture2D::blackTexture() {
    static const std::shared_ptr<Texture2D> black = MakePlain(Color::Black(), "UnityBlack");
    return black;
}

// Row-major position after wrapping both axes. With Repeat on a 4 x 3 image, (5, 1) wraps to (1,
// 1) and gives 1 * 4 + 1 = 5.
size_t Texture2D::Index(int x, int y) const {
    const int wx = detail::WrapTexelIndex(x, m_width, wrapMode);
    const int wy = detail::WrapTexelIndex(y, m_height, wrapMode);
    return static_cast<size_t>(wy) * static_cast<size_t>(m_width) + static_cast<size_t>(wx);
}

Color Texture2D::GetPixel(int x, int y) const {
    return m_pixels[Index(x, y)];
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    m_pixels[Index(x, y)] = detail::StoreTexel(m_format, color);
}

std::vector<Color32> Texture2D::GetPixels32() const {
    return {m_pixels.begin(), m_pixels.end()};
}

bool Texture2D::SetPixels(std::span<const Color> pixels) {
    // Checked before the first write, so a failed call leaves the image whole.
    if (pixels.size() != m_pixels.size()) {
        Log::Error("Texture2D '{}': SetPixels got {} pixels for a {} x {} image; nothing changed", name(),
                   pixels.size(), m_width, m_height);
        return false;
    }
    for (size_t i = 0; i < pixels.size(); ++i)
        m_pixels[i] = detail::StoreTexel(m_format, pixels[i]);
    return true;
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
    // Widened to Color first so that the count check and format rules of SetPixels apply here as
    // well.
    const std::vector<Color> colors(pixels.begin(), pixels.end());
    return SetPixels(colors);
}

}  // namespace engine
