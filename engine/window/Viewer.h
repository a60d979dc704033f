#pragma once

#include <memory>

#include "engine/window/PngWriter.h"

namespace engine {

// Draws the game with OpenGL into a frame at the render size (Screen): straight into the window's
// framebuffer when the window is shown at that size, else into a frame of its own that Present scales into
// the window. A hidden window (an offscreen run) always gets a frame of its own, whose pixels are kept
// whatever the display does. It joins the Render phase: as the phase begins the frame is cleared; each
// camera draws its view as it renders (Camera::onPreRender, in depth order, after its own OnPreRender
// handlers), into its target texture or the frame; after the cameras (and their image effects, which
// RenderSystem runs) the UI is drawn over the frame. The frame stays until the next one begins, so it can be
// shown and read back.
class Viewer {
public:
    // Needs the window's OpenGL context current, for the viewer's whole life. nullptr (logged) when its
    // shaders do not build.
    static std::unique_ptr<Viewer> Create();
    ~Viewer();
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;

    // Copies the last frame into the window's framebuffer (pixels), as large as fits with its shape kept,
    // black around it; nothing to do for a frame drawn there. Call before the window's swap.
    void Present(int windowWidth, int windowHeight);
    // The last frame at the render size, opaque; empty before the first frame, and (logged) for a frame
    // drawn into the window and presented since: a swapped window's buffer holds nothing certain.
    RgbaImage ReadFrame() const;
    // Every frame gets a frame of its own, also where it could be drawn into the window: for a caller that
    // reads frames back after showing them (screenshots of a shown window).
    void SetKeepsFrames(bool keeps);
    // Whether the last frame was drawn straight into the window.
    bool drewIntoWindow() const;

private:
    struct Parts;
    explicit Viewer(std::unique_ptr<Parts> parts);
    void BeginFrame();
    void DrawUi();

    std::unique_ptr<Parts> m_parts;
};

}  // namespace engine
