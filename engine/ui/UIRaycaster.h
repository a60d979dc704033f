#pragma once

#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIRaycastResult.h"

namespace engine {

class Canvas;
class Graphic;

// One graphic in draw order, with what the objects above it say about ray casts.
struct DrawnGraphic {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    bool blocksRaycasts = true;  // every canvas group above allows ray casts
    bool clipped = false;        // a mask above has a clip rect
    Rect clipRect;               // screen pixels, meaningful when clipped
};

// The UI ray cast: the graphics under a screen point, topmost first, in reverse draw order (later siblings
// and higher canvases on top). A graphic is hit when its object is active, it is enabled with raycastTarget,
// no canvas group above blocks ray casts, the point lies inside every mask above it, and inside its rect.
class UIRaycaster {
public:
    // Returns the count; `out` is cleared first and keeps its capacity.
    static int RaycastAll(Vector2 screenPoint, std::vector<UIRaycastResult>& out);
    // Every enabled graphic on an active object, in draw order (bottom first).
    static void GraphicsInDrawOrder(std::vector<DrawnGraphic>& out);
};

}  // namespace engine
