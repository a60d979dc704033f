#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// How the render size (Screen) sits in the window: scaled as large as fits with its shape kept, centred,
// with bars on the two other sides. Window and screen points both count pixels from the bottom left.
class ScreenFit {
public:
    // Sizes below 1 count as 1.
    ScreenFit(int renderWidth, int renderHeight, int windowWidth, int windowHeight);

    // The part of the window the render fills, in window pixels.
    const Rect& viewport() const { return m_viewport; }
    // A window point in screen pixels; points on the bars land outside 0..size.
    Vector2 WindowToScreen(Vector2 windowPoint) const;
    // A movement in window pixels as screen pixels.
    Vector2 WindowDeltaToScreen(Vector2 windowDelta) const;

private:
    Vector2 m_render;
    Rect m_viewport;
};

}  // namespace engine
