#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

// A readable image. Pixels are stored row by row from the bottom row up; x runs right, y up. Reads and writes
// outside the image are brought inside by wrapMode. Writes show in a viewer after Apply.
class Texture2D final : public Texture {
public:
    // A size outside 1..16384 is logged and clamped. Every pixel starts as (0, 0, 0, 0) as the format keeps
    // it.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true);

    // The JSON form in content/ (detail/RenderAssetFiles.h, TextureFile); problems go through `reader`.
    static std::shared_ptr<Texture2D> FromJson(const Json& json, JsonReader& reader);

    // One plain white (1, 1, 1, 1) / black (0, 0, 0, 1) 4 x 4 texture for the whole run.
    static const std::shared_ptr<Texture2D>& whiteTexture();
    static const std::shared_ptr<Texture2D>& blackTexture();

    TextureFormat format() const { return m_format; }
    bool mipChain() const { return m_mipChain; }

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);
    // width * height pixels, bottom row first.
    std::vector<Color> GetPixels() const { return m_pixels; }
    std::vector<Color32> GetPixels32() const;
    // Needs exactly width * height pixels, bottom row first; any other count is logged and nothing changes.
    bool SetPixels(std::span<const Color> pixels);
    bool SetPixels32(std::span<const Color32> pixels);
    // Hands the pixels over to the viewer.
    void Apply() { MarkUpdated(); }

private:
    size_t Index(int x, int y) const;

    TextureFormat m_format;
    bool m_mipChain;
    std::vector<Color> m_pixels;
};

}  // namespace engine
