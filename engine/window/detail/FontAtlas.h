#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/math/Rect.h"
#include "engine/window/detail/Gl.h"
#include "engine/window/detail/TextLayout.h"

namespace engine::detail {

// A rasterised character in the atlas: its bitmap's place from the pen (pixels, y up) and in the atlas.
struct AtlasGlyph {
    float advance = 0.0f;
    Rect box;             // from the pen position on the baseline, pixels, y up; empty for blank characters
    Rect uv;              // 0..1 in the atlas
    bool placed = false;  // false: blank, or no room left this frame
};

// The UI font, DejaVu Sans in its four styles, rasterised by FreeType on first use into one alpha atlas
// texture (sampled as white with the coverage in alpha). When the atlas is full, characters that do not fit
// are left out for the frame and the atlas starts afresh at the next BeginFrame.
class FontAtlas final : public GlyphSource {
public:
    // `folder` holds DejaVuSans.ttf (needed) and its Bold, Oblique and BoldOblique files (each falls back to
    // the regular one, logged). nullptr, logged, without the regular face.
    static std::unique_ptr<FontAtlas> Open(const std::string& folder);
    ~FontAtlas() override;

    void BeginFrame();
    const AtlasGlyph& Glyph(char32_t codepoint, const FontFaceKey& face);
    GLuint texture() const { return m_texture; }

    float Advance(char32_t codepoint, const FontFaceKey& face) override {
        return Glyph(codepoint, face).advance;
    }
    float Ascent(const FontFaceKey& face) override;
    float Descent(const FontFaceKey& face) override;

    static constexpr int kAtlasSize = 2048;
    static constexpr int kMaxPixelSize = 512;

private:
    struct Library;
    explicit FontAtlas(std::unique_ptr<Library> library);
    bool Place(int width, int height, int& x, int& y);

    std::unique_ptr<Library> m_library;
    std::unordered_map<std::uint64_t, AtlasGlyph> m_glyphs;
    GLuint m_texture = 0;
    int m_shelfX = 0, m_shelfY = 0, m_shelfHeight = 0;
    bool m_full = false;
};

}  // namespace engine::detail
