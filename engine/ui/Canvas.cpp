#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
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
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

void Canvas::CanvasesInDrawOrder(std::vector<Canvas*>& out) {
    Object::FindObjectsOfType(out);  // active objects, in creation order
    std::erase_if(out, [](const Canvas* c) {
        return !c->enabled() || !c->startsBatch() || !c->rootCanvas()->enabled();
    });
    // A nested batch is drawn with its root's render mode.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        const bool aOverlay = a->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay;
        if (aOverlay != bOverlay) return bOverlay;
        return a->sortingOrder < b->sortingOrder;
    });
}

void Canvas::ForceUpdateCanvases() {
    LayoutRebuilder::RebuildAll();
}

}  // namespace engine
