/*
 * Turns characters into places in one texture, making each on its first request. Glyph looks in
 * the cache; on a miss it has FreeType render the character, asks Place for room, uploads the
 * pixels and stores the result. Advance goes through Glyph too, so measuring a text already fills
 * the atlas, while Ascent and Descent read only the face's own numbers. When Place finds no room,
 * Glyph sets m_full, and the next BeginFrame empties the cache. Open creates the texture, so the
 * OpenGL context must be current and LoadGl done before it.
 */
#include "engine/window/detail/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {

constexpr std::array<const char*, 4> kFaceFiles = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                                   "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
constexpr int kPadding = 1;  // empty pixels around each glyph, so that filtering never bleeds

// The result indexes both kFaceFiles and Library::faces, so their order must stay regular, bold,
// italic, bold italic: bold and italic together give 1 + 2 = 3.
int FaceIndex(const FontFaceKey& face) {
    return (face.bold ? 1 : 0) + (face.italic ? 2 : 0);
}

int ClampedSize(int size) {
    return std::clamp(size, 1, FontAtlas::kMaxPixelSize);
}

// The style takes bits 0 and 1, the size (at most 512) bits 2 to 11, and the character starts at
// bit 16, so the parts never overlap. 'A' (0x41) in bold at size 16 gives 0x410000 | 0x40 | 1 =
// 0x410041. Sizes beyond the limits share the entry of the clamped size.
std::uint64_t GlyphKey(char32_t codepoint, const FontFaceKey& face) {
    return (static_cast<std::uint64_t>(codepoint) << 16) |
           (static_cast<std::uint64_t>(ClampedSize(face.pixelSize)) << 2) |
           static_cast<std::uint64_t>(FaceIndex(face));
}

}  // namespace

struct FontAtlas::Library {
    FT_Library library = nullptr;
    std::array<FT_Face, 4> faces{};  // regular, bold, italic, bold italic; a missing one is the regular face

    // A slot that fell back holds the same pointer as slot 0, so it is skipped here and the
    // regular face is released once. The faces go before the library, which would otherwise free
    // them itself. Open relies on this cleanup when it returns early.
    ~Library() {
        for (size_t i = 1; i < faces.size(); ++i)
            if (faces[i] && faces[i] != faces[0]) FT_Done_Face(faces[i]);
        if (faces[0]) FT_Done_Face(faces[0]);
        if (library) FT_Done_FreeType(library);
    }
};

std::unique_ptr<FontAtlas> FontAtlas::Open(const std::string& folder) {
    auto library = std::make_unique<Library>();
    if (FT_Init_FreeType(&library->library) != 0) {
        Log::Error("Viewer: FreeType did not start; texts are not drawn");
        return nullptr;
    }
    for (size_t i = 0; i < kFaceFiles.size(); ++i) {
        const std::string path = folder + "/" + kFaceFiles[i];
        FT_Face face = nullptr;
        if (FT_New_Face(library->library, path.c_str(), 0, &face) != 0) {
            // Slot 0 is loaded first because the other slots fall back to it; without it there is
            // nothing to fall back to.
            if (i == 0) {
                Log::Error("Viewer: the UI font {} could not be read; texts are not drawn", path);
                return nullptr;
            }
            Log::Warning("Viewer: the UI font {} could not be read; using the regular face", path);
            face = library->faces[0];
        }
        library->faces[i] = face;
    }
    return std::unique_ptr<FontAtlas>(new FontAtlas(std::move(library)));
}

FontAtlas::FontAtlas(std::unique_ptr<Library> library) : m_library(std::move(library)) {
    gl.GenTextures(1, &m_texture);
    gl.BindTexture(GL_TEXTURE_2D, m_texture);
    // Storage made without data has undefined contents; zeros mean no coverage.
    std::vector<unsigned char> empty(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, empty.data());
    // No mipmaps are made, and the default minifying filter needs them: the texture would count as
    // incomplete without this line.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampled as white with the coverage in alpha, like any other UI texture.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
}

FontAtlas::~FontAtlas() {
    gl.DeleteTextures(1, &m_texture);
}

// Starting over waits for a new frame because glyphs handed out earlier in the frame still point
// at their places in the texture. Clearing the cache ends the references Glyph returned, so none
// may be kept across this call.
void FontAtlas::BeginFrame() {
    if (!m_full) return;
    Log::Info("Viewer: the font atlas is full; it starts afresh");
    m_glyphs.clear();
    m_shelfX = m_shelfY = m_shelfHeight = 0;
    m_full = false;
}

// Fills the atlas in shelves, left to right and then upwards, each as high as its tallest cell. A
// 10 x 12 glyph takes a 12 x 14 cell: in an empty atlas it lands at (1, 1), and the next cell
// starts at x = 12. x and y are set only when the result is true.
bool FontAtlas::Place(int width, int height, int& x, int& y) {
    if (width + 2 * kPadding > kAtlasSize || height + 2 * kPadding > kAtlasSize) return false;
    // The row is used up, so the next shelf starts above the tallest cell of this one.
    if (m_shelfX + width + 2 * kPadding > kAtlasSize) {
        m_shelfY += m_shelfHeight;
        m_shelfX = 0;
        m_shelfHeight = 0;
    }
    if (m_shelfY + height + 2 * kPadding > kAtlasSize) return false;
    x = m_shelfX + kPadding;
    y = m_shelfY + kPadding;
    m_shelfX += width + 2 * kPadding;
    m_shelfHeight = std::max(m_shelfHeight, height + 2 * kPadding);
    return true;
}

// The reference points into the map, where later insertions do not move it. Failed, blank and
// unplaced characters are cached as well, so they are not rendered again at each request.
const AtlasGlyph& FontAtlas::Glyph(char32_t codepoint, const FontFaceKey& face) {
    const std::uint64_t key = GlyphKey(codepoint, face);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end()) return it->second;
    AtlasGlyph glyph;
    FT_Face ft = m_library->faces[static_cast<size_t>(FaceIndex(face))];
    // One face serves all sizes, so the size is set before each load; a width of 0 means the same
    // as the height.
    FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(ClampedSize(face.pixelSize)));
    FT_UInt index = FT_Get_Char_Index(ft, codepoint);
    // A character the font lacks is shown as U+FFFD, the replacement character; if that is missing
    // too, index 0 is the font's own missing-glyph shape.
    if (index == 0) index = FT_Get_Char_Index(ft, 0xFFFD);
    if (FT_Load_Glyph(ft, index, FT_LOAD_RENDER) != 0) return m_glyphs[key] = glyph;
    const FT_GlyphSlot slot = ft->glyph;
    // FreeType counts the advance in 64ths of a pixel: 640 is 10 pixels. It is set before the
    // early returns below, so blanks and characters without room still move the pen.
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
    if (width == 0 || height == 0) return m_glyphs[key] = glyph;
    int x = 0, y = 0;
    if (!Place(width, height, x, y)) {
        m_full = true;
        return m_glyphs[key] = glyph;
    }
    // FreeType rows run top down; the atlas keeps them bottom up like every GL texture.
    std::vector<unsigned char> rows(static_cast<size_t>(width) * static_cast<size_t>(height));
    // The source steps by pitch, which can be more than the width; the copy is packed tightly.
    // With a height of 3, row 0 goes to row 2.
    for (int row = 0; row < height; ++row)
        std::copy_n(bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch, width,
                    rows.begin() + static_cast<std::ptrdiff_t>(height - 1 - row) * width);
    gl.BindTexture(GL_TEXTURE_2D, m_texture);
    // Rows are packed at one byte per pixel; with the default alignment of 4, a 10 pixel row would
    // be read as 12 bytes.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, rows.data());
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    // bitmap_top is the distance from the baseline up to the top edge, so taking off the height
    // gives the bottom: 9 - 12 = -3 reaches 3 pixels below the baseline.
    glyph.box = Rect(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top) - h, w, h);
    constexpr auto size = static_cast<float>(kAtlasSize);
    glyph.uv = Rect(static_cast<float>(x) / size, static_cast<float>(y) / size, w / size, h / size);
    glyph.placed = true;
    return m_glyphs[key] = glyph;
}

// Scales from font units to pixels: 1536 units of 2048 per em at size 16 give 12 pixels. The size
// is clamped as in Glyph, so the metrics match the drawn characters.
float FontAtlas::Ascent(const FontFaceKey& face) {
    const FT_Face ft = m_library->faces[static_cast<size_t>(FaceIndex(face))];
    return static_cast<float>(ft->ascender) / static_cast<float>(ft->units_per_EM) *
           static_cast<float>(ClampedSize(face.pixelSize));
}

// FreeType's descender is negative below the baseline; the sign is turned so that the result is a
// positive depth.
float FontAtlas::Descent(const FontFaceKey& face) {
    const FT_Face ft = m_library->faces[static_cast<size_t>(FaceIndex(face))];
    return -static_cast<float>(ft->descender) / static_cast<float>(ft->units_per_EM) *
           static_cast<float>(ClampedSize(face.pixelSize));
}

}  // namespace engine::detail
