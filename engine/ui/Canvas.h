#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// The top of a UI tree (or, with overrideSorting, a nested batch drawn in its own order). Both render modes
// fill the screen: a camera canvas lies on a plane in front of its camera and covers its view, so screen
// points map to it exactly as to an overlay. Overlay canvases are drawn over camera ones; within a mode by
// sortingOrder, then creation order. A disabled canvas draws nothing and takes no ray casts.
class Canvas final : public Behaviour {
public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;  // for a nested canvas: draw as its own batch at sortingOrder

    // The canvas at the top of this tree (self when this is a root).
    Canvas* rootCanvas() const;
    bool isRootCanvas() const;
    // True for a root canvas and a nested one with overrideSorting: it starts a draw batch.
    bool startsBatch() const { return isRootCanvas() || overrideSorting; }
    // Screen pixels per canvas unit, from the root's CanvasScaler (1 without one).
    float scaleFactor() const;
    // The root rect: the screen in canvas units.
    Vector2 size() const;

    // Canvases that start a batch, enabled, on active objects, in draw order (bottom first).
    static void CanvasesInDrawOrder(std::vector<Canvas*>& out);
    // Runs the layout pass (layout groups, content size fitters) over every canvas now.
    static void ForceUpdateCanvases();

private:
    // Every canvas alive, in creation order: the draw order's source, so finding them takes no search of the
    // scene.
    static std::vector<Canvas*>& Live();
};

}  // namespace engine
