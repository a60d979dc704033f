#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIRaycastResult.h"

namespace engine {

enum class PointerButton { Left, Right, Middle };

// One pointer (a mouse button or a finger) as the event system tracks it; handed to every pointer handler.
// Positions in screen pixels from the bottom left.
struct PointerEventData {
    int pointerId = -1;  // mouse: -1 left, -2 right, -3 middle; touches: the finger id
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;  // since the last frame
    Vector2 pressPosition;
    Vector2 scrollDelta;
    UIRaycastResult pointerCurrentRaycast;  // the topmost hit this frame
    UIRaycastResult pointerPressRaycast;    // the hit when the press began
    Handle<GameObject> pointerEnter;        // the object the pointer is over
    Handle<GameObject> pointerPress;        // the object that took the press (down or click handler)
    Handle<GameObject> rawPointerPress;     // the object hit when the press began
    Handle<GameObject> pointerDrag;         // the drag handler found at the press
    bool eligibleForClick = false;
    bool dragging = false;
    int clickCount = 0;
    float clickTime = 0.0f;  // unscaled time of the last click, s
    bool used = false;       // a handler may set it to say it took the event
};

// Navigation and submit events from keys and gamepads.
enum class MoveDirection { Left, Up, Right, Down, None };

struct AxisEventData {
    MoveDirection moveDir = MoveDirection::None;
    Vector2 moveVector;
    bool used = false;
};

}  // namespace engine
