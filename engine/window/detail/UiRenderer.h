#pragma once

#include <memory>
#include <vector>

#include "engine/window/detail/FontAtlas.h"
#include "engine/window/detail/GlProgram.h"
#include "engine/window/detail/GlResources.h"
#include "engine/window/detail/UiGeometry.h"

namespace engine {
class Text;
}  // namespace engine

namespace engine::detail {

// Draws the UI over the frame: every enabled graphic of every canvas in draw order (UIRaycaster's), in the
// colour it draws with (tint and canvas groups' alpha included), cut to the masks above it. A Mask that
// hides its graphic hides only its own. Without a font, texts are left out (logged once at opening).
class UiRenderer {
public:
    // nullptr (logged) when the program does not build. `font` may be null.
    static std::unique_ptr<UiRenderer> Create(GlResources& resources, std::unique_ptr<FontAtlas> font);
    ~UiRenderer();

    // Into `screen`, whose size is the render size in pixels.
    void Draw(const GlTarget& screen, int width, int height);

private:
    struct Batch {
        GLuint texture = 0;
        bool clipped = false;
        Rect clip;
    };
    UiRenderer(GlResources& resources, std::unique_ptr<FontAtlas> font, std::unique_ptr<GlProgram> program);

    void AddText(const Text& text, const Rect& rect);
    // Starts a new batch when the texture or the clip changes.
    void Use(const Batch& batch);
    void Flush();

    GlResources& m_resources;
    std::unique_ptr<FontAtlas> m_font;
    std::unique_ptr<GlProgram> m_program;
    GLint m_screenUniform = -1;
    GLuint m_vertexArray = 0, m_buffer = 0;
    Batch m_batch;
    std::vector<UiVertex> m_vertices;
    std::vector<PlacedGlyph> m_glyphs;  // reused by every text
};

}  // namespace engine::detail
