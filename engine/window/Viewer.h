#pragma once

#include <memory>

#include "engine/window/PngWriter.h"

namespace engine {

// Draws the game with OpenGL into a frame at the render size (Screen), which Present scales into the
// window. It joins the Render phase: as the phase begins the frame is cleared; each camera draws its view as
// it renders (Camera::onPreRender, in depth order, after its own OnPreRender handlers), into its target
// texture or the frame; after the cameras (and their image effects, which RenderSystem runs) the UI is drawn
// over the frame. The frame stays until the next one begins, so it can be shown and read back.
class Viewer {
public:
    // Needs the window's OpenGL context current, for the viewer's whole life. nullptr (logged) when its
    // shaders do not build.
    static std::unique_ptr<Viewer> Create();
    ~Viewer();
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;

    // Copies the last frame into the window's framebuffer (pixels), as large as fits with its shape kept,
    // black around it.
    void Present(int windowWidth, int windowHeight);
    // The last frame at the render size, opaque; empty before the first frame.
    RgbaImage ReadFrame() const;

private:
    struct Parts;
    explicit Viewer(std::unique_ptr<Parts> parts);
    void BeginFrame();
    void DrawUi();

    std::unique_ptr<Parts> m_parts;
};

}  // namespace engine
