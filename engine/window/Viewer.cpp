/*
 * Draws each frame through hooks on the Render phase and brings it to the window. BeginFrame picks
 * and clears the target and gathers the scene lists, the camera event draws the scene for each
 * camera, and DrawUi adds the UI on top. The target is the window itself when frames need not be
 * kept and its pixel size equals the render size; otherwise it is an offscreen frame that Present
 * scales into place. A frame drawn straight into the window must be read with ReadFrame before
 * Present.
 */
#include "engine/window/Viewer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/window/ScreenFit.h"
#include "engine/window/detail/FontAtlas.h"
#include "engine/window/detail/GlResources.h"
#include "engine/window/detail/SceneRenderer.h"
#include "engine/window/detail/UiRenderer.h"

namespace engine {

using namespace detail;

namespace {

// Whether the context's window is shown with `width` x `height` pixels. A hidden window's pixels belong to
// no screen, so what is drawn there need not stay.
bool WindowShownAt(int width, int height) {
    // With no current window the answer is false, so frames go to the offscreen target.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN) != 0) return false;
    int shownWidth = 0, shownHeight = 0;
    // The drawable size counts real pixels, which on high-density displays can differ from the
    // window's nominal size.
    SDL_GL_GetDrawableSize(window, &shownWidth, &shownHeight);
    return shownWidth == width && shownHeight == height;
}

}  // namespace

// Members are destroyed in reverse order, so `resources` comes first to outlive the two renderers
// created from it.
struct Viewer::Parts {
    GlResources resources;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<UiRenderer> ui;
    GlTarget frame;   // the frame of its own, when it is not drawn into the window
    GlTarget window;  // the window's framebuffer at the render size
    bool keepsFrames = false;
    bool intoWindow = false;
    bool presented = false;  // since the frame drawn into the window was drawn
    SceneLists lists;
    bool drawn = false;
    HookId beginHook = 0, uiHook = 0;
    EventToken cameraToken;

    const GlTarget& target() const { return intoWindow ? window : frame; }
};

// Returns null when either renderer cannot be made. Hooks are added only in the constructor, so a
// failed creation leaves none behind.
std::unique_ptr<Viewer> Viewer::Create() {
    auto parts = std::make_unique<Parts>();
    parts->scene = SceneRenderer::Create(parts->resources);
    parts->ui = UiRenderer::Create(parts->resources, FontAtlas::Open(SURVIVAL_FONT_DIR));
    if (!parts->scene || !parts->ui) return nullptr;
    return std::unique_ptr<Viewer>(new Viewer(std::move(parts)));
}

// The hooks and the camera callback capture `this`, so they must be removed before the viewer goes
// away; the destructor does that.
Viewer::Viewer(std::unique_ptr<Parts> parts) : m_parts(std::move(parts)) {
    RenderSystem::Get();  // the cameras render through it
    Runtime& runtime = Runtime::Get();
    // After the UI's layout pass (-1000), before RenderSystem's cameras (0); the UI after everything.
    m_parts->beginHook = runtime.AddSystemHook(Phase::Render, -500, [this] { BeginFrame(); });
    m_parts->uiHook = runtime.AddSystemHook(Phase::Render, 1000, [this] { DrawUi(); });
    m_parts->cameraToken = Camera::onPreRender().Subscribe(
        [this](Camera& camera) { m_parts->scene->Draw(camera, m_parts->lists, m_parts->target()); });
}

// Callbacks are removed before anything is freed, so none can reach parts that are gone. Only
// `frame` is freed here, since `window` is never built as a target of its own.
Viewer::~Viewer() {
    Runtime::Get().RemoveSystemHook(m_parts->beginHook);
    Runtime::Get().RemoveSystemHook(m_parts->uiHook);
    Camera::onPreRender().Unsubscribe(m_parts->cameraToken);
    FreeTarget(m_parts->frame);
}

void Viewer::BeginFrame() {
    Parts& p = *m_parts;
    p.resources.Collect();
    const int width = Screen::width(), height = Screen::height();
    // Decided anew each frame, because the window may have been resized, hidden or shown since the
    // last one.
    p.intoWindow = !p.keepsFrames && WindowShownAt(width, height);
    p.presented = false;
    if (p.intoWindow) {
        // The offscreen frame is not needed while the window serves as the target, so its memory
        // is given back.
        FreeTarget(p.frame);
        p.window.width = width;
        p.window.height = height;
    } else if (p.frame.framebuffer == 0 || p.frame.width != width || p.frame.height != height) {
        BuildTarget(p.frame, width, height, true);
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, p.target().framebuffer);
    gl.Viewport(0, 0, width, height);
    gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl.ClearDepth(1.0);
    // Clearing depth obeys the depth mask, so a mask left off by earlier drawing would keep the
    // old depth values.
    gl.DepthMask(GL_TRUE);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Gathered once a frame, then used by every camera that draws in it.
    p.lists.Gather();
    p.drawn = true;
}

void Viewer::DrawUi() {
    const GlTarget& target = m_parts->target();
    m_parts->ui->Draw(target, target.width, target.height);
}

void Viewer::Present(int windowWidth, int windowHeight) {
    // The picture is already in the window, so there is nothing to copy. The flag makes ReadFrame
    // refuse from here on, as the window's pixels need not survive being shown.
    if (m_parts->intoWindow) {
        m_parts->presented = true;
        return;
    }
    const GlTarget& frame = m_parts->frame;
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, windowWidth, windowHeight);
    // Each edge is rounded to a whole pixel for the blit, so the size drawn is the difference of
    // the rounded edges.
    const Rect to = ScreenFit(frame.width, frame.height, windowWidth, windowHeight).viewport();
    const auto x0 = static_cast<GLint>(std::lround(to.xMin())),
               y0 = static_cast<GLint>(std::lround(to.yMin()));
    const auto x1 = static_cast<GLint>(std::lround(to.xMax())),
               y1 = static_cast<GLint>(std::lround(to.yMax()));
    // The clear is skipped only when the frame will overwrite the whole window.
    const bool covers = m_parts->drawn && x0 == 0 && y0 == 0 && x1 == windowWidth && y1 == windowHeight;
    if (!covers) {  // the bars, or all of it before the first frame
        gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl.Clear(GL_COLOR_BUFFER_BIT);
    }
    if (!m_parts->drawn) return;
    // At equal size nearest filtering copies pixels exactly; linear smooths a scaled picture.
    const bool sameSize = x1 - x0 == frame.width && y1 - y0 == frame.height;
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, frame.framebuffer);
    gl.BlitFramebuffer(0, 0, frame.width, frame.height, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT,
                       sameSize ? GL_NEAREST : GL_LINEAR);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

// Takes effect at the next BeginFrame; a frame already drawn stays where it is.
void Viewer::SetKeepsFrames(bool keeps) {
    m_parts->keepsFrames = keeps;
}

bool Viewer::drewIntoWindow() const {
    return m_parts->drawn && m_parts->intoWindow;
}

// The image is empty before the first frame, and also, with a logged error, once a frame drawn
// into the window has been presented.
RgbaImage Viewer::ReadFrame() const {
    const GlTarget& frame = m_parts->target();
    RgbaImage image;
    if (!m_parts->drawn) return image;
    if (m_parts->intoWindow && m_parts->presented) {
        Log::Error("Viewer: the frame was drawn into the window and shown; it cannot be read back");
        return image;
    }
    image.width = frame.width;
    image.height = frame.height;
    const size_t row = static_cast<size_t>(frame.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<size_t>(frame.height));
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, frame.framebuffer);
    // Rows are read without padding, to match the size of the buffer.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    image.pixels.resize(bottomUp.size());
    // GL gives the bottom row first, while RgbaImage starts at the top: with height 3, output row
    // 0 comes from source row 2.
    for (int y = 0; y < frame.height; ++y)
        std::copy_n(
            bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(frame.height - 1 - y)),
            row, image.pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;  // the screen has no alpha of its own
    return image;
}

}  // namespace engine
