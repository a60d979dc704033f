/*
 * Draws the UI graphics into a framebuffer, joining neighbours that share a texture and clip into
 * one draw call. Draw walks the graphics in draw order and for each calls Use with its texture and
 * clip, then appends triangles to m_vertices; Use calls Flush when that state changes, and Flush
 * uploads and draws what has gathered. Use must therefore come before the vertices it describes,
 * and a last Flush must end the frame. The class needs a current OpenGL context from construction
 * through to its destructor.
 */
#include "engine/window/detail/UiRenderer.h"

#include <cmath>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRaycaster.h"

namespace engine::detail {
namespace {

// Maps screen pixels, y up, to clip space: x 960 of 1920 becomes 0.5 * 2 - 1 = 0.
constexpr const char* kUiVertexShader = R"(#version 330 core
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kUiFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

bool HidesOwnGraphic(const GameObject& object) {
    const Mask* mask = object.GetComponent<Mask>();
    return mask && mask->enabled() && !mask->showMaskGraphic;
}

ImageShape ShapeOf(const Image& image, float scale) {
    ImageShape shape;
    shape.type = image.type;
    shape.fillMethod = image.fillMethod;
    shape.fillOrigin = image.fillOrigin;
    shape.fillClockwise = image.fillClockwise;
    shape.fillAmount = image.fillAmount();
    shape.preserveAspect = image.preserveAspect;
    shape.hasSprite = image.sprite != nullptr;
    if (image.sprite) {
        shape.spriteSize = image.sprite->size;
        shape.border = image.sprite->border;
    }
    shape.scale = scale;
    return shape;
}

// Screen pixels per canvas unit for this rect, its own scale included.
float ScaleOf(const RectTransform& rect, const Rect& screen) {
    // A rect 50 units high that covers 100 pixels gives 2. Without a height there is nothing to
    // divide by, so scaleFactor() stands in.
    const Rect local = rect.rect();
    return local.height > 0.0f ? screen.height / local.height : rect.scaleFactor();
}

}  // namespace

std::unique_ptr<UiRenderer> UiRenderer::Create(GlResources& resources, std::unique_ptr<FontAtlas> font) {
    auto program = GlProgram::Build("ui", kUiVertexShader, kUiFragmentShader,
                                    {{0, "aPosition"}, {1, "aUv"}, {2, "aColor"}});
    if (!program) return nullptr;
    return std::unique_ptr<UiRenderer>(new UiRenderer(resources, std::move(font), std::move(program)));
}

UiRenderer::UiRenderer(GlResources& resources, std::unique_ptr<FontAtlas> font,
                       std::unique_ptr<GlProgram> program)
    : m_resources(resources), m_font(std::move(font)), m_program(std::move(program)) {
    m_screenUniform = m_program->Uniform("uScreen");
    // Uniform1i writes to the program in use. The sampler's unit 0 stays set in the program and
    // matches GL_TEXTURE0 in Flush.
    m_program->Use();
    gl.Uniform1i(m_program->Uniform("uTexture"), 0);
    gl.GenVertexArrays(1, &m_vertexArray);
    gl.GenBuffers(1, &m_buffer);
    gl.BindVertexArray(m_vertexArray);
    // The buffer has to be bound before the VertexAttribPointer calls, which record it in the
    // vertex array along with the layout.
    gl.BindBuffer(GL_ARRAY_BUFFER, m_buffer);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(offsetof(UiVertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<void*>(offsetof(UiVertex, color)));
    gl.BindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    gl.DeleteBuffers(1, &m_buffer);
    gl.DeleteVertexArrays(1, &m_vertexArray);
}

void UiRenderer::Draw(const GlTarget& screen, int width, int height) {
    // Without a font the other graphics are still drawn and text is skipped.
    if (m_font) m_font->BeginFrame();
    std::vector<DrawnGraphic> graphics;
    UIRaycaster::GraphicsInDrawOrder(graphics);
    gl.BindFramebuffer(GL_FRAMEBUFFER, screen.framebuffer);
    gl.Viewport(0, 0, width, height);
    gl.Enable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, and an opaque target stays opaque.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_program->Use();
    gl.Uniform2f(m_screenUniform, static_cast<float>(width), static_cast<float>(height));
    gl.BindVertexArray(m_vertexArray);
    m_batch = Batch();
    m_vertices.clear();
    for (const DrawnGraphic& drawn : graphics) {
        const Graphic& graphic = *drawn.graphic;
        const RectTransform* rectTransform = graphic.rectTransform();
        if (rectTransform == nullptr || HidesOwnGraphic(graphic.gameObject())) continue;
        const Rect rect = rectTransform->ScreenRect();
        const Batch clip{0, drawn.clipped, drawn.clipRect};
        if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
            const Texture* texture = image->sprite ? image->sprite->texture.get() : nullptr;
            Use({m_resources.Texture(texture), clip.clipped, clip.clip});
            BuildImage(ShapeOf(*image, ScaleOf(*rectTransform, rect)), rect, graphic.DrawColor(), m_vertices);
        } else if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
            Use({m_resources.Texture(raw->texture.get()), clip.clipped, clip.clip});
            AddQuad(m_vertices, rect, raw->uvRect, graphic.DrawColor());
        } else if (const auto* text = dynamic_cast<const Text*>(&graphic); text && m_font) {
            Use({m_font->texture(), clip.clipped, clip.clip});
            AddText(*text, rect);
        }
    }
    Flush();
    gl.BindVertexArray(0);
    // Leaves blending and the scissor test off for whatever draws next; a scissor left on would
    // clip even glClear.
    gl.Disable(GL_BLEND);
    gl.Disable(GL_SCISSOR_TEST);
}

// Draw has checked that the rect transform and m_font exist; both are dereferenced here.
void UiRenderer::AddText(const Text& text, const Rect& rect) {
    const RectTransform& rectTransform = *text.rectTransform();
    TextBox box;
    box.rect = rect;
    box.alignment = text.alignment;
    box.wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
    box.lineSpacing = text.lineSpacing;
    box.scale = ScaleOf(rectTransform, rect);
    LayOutText(text.Runs(), box, *m_font, m_glyphs);
    const Color tint = text.tint();
    // Each piece has its own colour, so the tint and the group's alpha are multiplied in per
    // glyph, where the other graphics pass one DrawColor().
    const float alpha = CanvasGroup::EffectFor(text.gameObject()).alpha;
    for (const PlacedGlyph& placed : m_glyphs) {
        const AtlasGlyph& glyph = m_font->Glyph(placed.codepoint, placed.face);
        // The pen positions are already laid out, so a skipped glyph leaves a gap and does not
        // pull the rest along.
        if (!glyph.placed) continue;
        Color color = placed.color * tint;
        color.a *= alpha;
        // Whole pixels keep small letters sharp.
        const Vector2 pen{std::round(placed.pen.x), std::round(placed.pen.y)};
        AddQuad(m_vertices, Rect(pen + glyph.box.position(), glyph.box.size()), glyph.uv, color);
    }
}

void UiRenderer::Use(const Batch& batch) {
    // Clip rects are compared only when clipping is on, so unclipped graphics with one texture
    // share a batch whatever their clip holds.
    const bool same = batch.texture == m_batch.texture && batch.clipped == m_batch.clipped &&
                      (!batch.clipped || batch.clip == m_batch.clip);
    if (same) return;
    Flush();
    m_batch = batch;
}

void UiRenderer::Flush() {
    if (m_vertices.empty()) return;
    if (m_batch.clipped) {
        const Rect& c = m_batch.clip;
        gl.Enable(GL_SCISSOR_TEST);
        // Scissor takes whole pixels and rejects negative sizes, so the corner is floored, the
        // size rounded up and an inverted clip becomes empty: x 10.6 with width 20.2 gives 10 and
        // 21.
        gl.Scissor(static_cast<GLint>(std::floor(c.xMin())), static_cast<GLint>(std::floor(c.yMin())),
                   static_cast<GLsizei>(std::max(0.0f, std::ceil(c.width))),
                   static_cast<GLsizei>(std::max(0.0f, std::ceil(c.height))));
    } else {
        gl.Disable(GL_SCISSOR_TEST);
    }
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, m_batch.texture);
    // The array buffer binding is not part of the vertex array, so it is set again before
    // BufferData, which replaces the old contents.
    gl.BindBuffer(GL_ARRAY_BUFFER, m_buffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(UiVertex)),
                  m_vertices.data(), GL_STREAM_DRAW);
    gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vertices.size()));
    m_vertices.clear();
}

}  // namespace engine::detail
