/*
 * Fits the render size into the window with one scale and maps window points back.
 */
#include "engine/window/ScreenFit.h"

#include <algorithm>

namespace engine {

ScreenFit::ScreenFit(int renderWidth, int renderHeight, int windowWidth, int windowHeight)
    : m_render(static_cast<float>(std::max(renderWidth, 1)), static_cast<float>(std::max(renderHeight, 1))) {
    const Vector2 window(static_cast<float>(std::max(windowWidth, 1)),
                         static_cast<float>(std::max(windowHeight, 1)));
    // The smaller ratio fits both sides: 800 x 600 in 1000 x 600 gives min(1.25, 1) = 1, with 100
    // pixel bars left and right.
    const float scale = std::min(window.x / m_render.x, window.y / m_render.y);
    const Vector2 size = m_render * scale;
    m_viewport = Rect((window - size) * 0.5f, size);
}

Vector2 ScreenFit::WindowToScreen(Vector2 windowPoint) const {
    return WindowDeltaToScreen(windowPoint - m_viewport.position());
}

// A movement has no origin, so the viewport's offset is not subtracted here.
Vector2 ScreenFit::WindowDeltaToScreen(Vector2 windowDelta) const {
    return {windowDelta.x * m_render.x / m_viewport.width, windowDelta.y * m_render.y / m_viewport.height};
}

}  // namespace engine
