/*
 * Finds canvases and works out their scale and draw order. Each canvas enters a shared list when
 * built and leaves it when destroyed, and the draw order is filtered and sorted from that list.
 * Scale and render mode are read from the root, so nested canvases follow it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

std::vector<Canvas*>& Canvas::Live() {
    static std::vector<Canvas*> live;
    return live;
}

Canvas::Canvas() {
    Live().push_back(this);
}

Canvas::~Canvas() {
    std::erase(Live(), this);
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    // The walk goes on to the top and each canvas found replaces the last, so the highest one
    // wins.
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent())
        if (Canvas* canvas = t->gameObject().GetComponent<Canvas>()) root = canvas;
    return root;
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    const CanvasScaler* scaler = root->GetComponent<CanvasScaler>();
    if (scaler == nullptr) return 1.0f;
    return scaler->ScaleFactorFor(
        Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())));
}

Vector2 Canvas::size() const {
    // With a 1600x1200 screen and a scale factor of 2, this gives 800x600.
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

void Canvas::CanvasesInDrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : Live()) {
        if (canvas->IsDestroyed() || !canvas->enabled() || !canvas->gameObject().activeInHierarchy())
            continue;
        // A nested batch is also left out when its root is disabled.
        if (canvas->startsBatch() && canvas->rootCanvas()->enabled()) out.push_back(canvas);
    }
    // A nested batch is drawn with its root's render mode.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        const bool aOverlay = a->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay;
        // Overlay sorts last because later canvases are drawn on top. Equal canvases keep their
        // creation order through the stable sort.
        if (aOverlay != bOverlay) return bOverlay;
        return a->sortingOrder < b->sortingOrder;
    });
}

void Canvas::ForceUpdateCanvases() {
    LayoutRebuilder::RebuildAll();
}

}  // namespace engine
