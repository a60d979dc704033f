#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class Graphic;

// One graphic under a screen point.
struct UIRaycastResult {
    Handle<GameObject> gameObject;
    Handle<Graphic> graphic;
    Handle<Canvas> canvas;  // the canvas whose batch drew it
    int depth = 0;          // its place in the canvas's draw order; later is on top
    int sortingOrder = 0;
    Vector2 screenPosition;

    bool isValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace engine
