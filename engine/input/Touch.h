#pragma once

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as Input reports it for this frame. Positions in pixels from the bottom left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the last frame; zero in the frame it began
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
