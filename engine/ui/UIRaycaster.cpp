/*
 * Lists the enabled graphics of the canvases in draw order and tests them against a screen point
 * from the top down. Collect walks a canvas's tree with parents before children, passing the
 * inherited blocking and clipping by value so that one branch cannot affect its siblings.
 * RaycastAll reads the list backwards, which puts the topmost hit first.
 */
#include "engine/ui/UIRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// What an object takes from its ancestors; clipRect has meaning only while clipped is true.
struct Inherited {
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clipRect;
};

Rect Intersect(const Rect& a, const Rect& b) {
    const float xMin = std::max(a.xMin(), b.xMin()), yMin = std::max(a.yMin(), b.yMin());
    const float xMax = std::min(a.xMax(), b.xMax()), yMax = std::min(a.yMax(), b.yMax());
    // The inner max keeps rects that do not overlap from giving a negative size: spans 0..10 and
    // 20..30 give xMin 20 and xMax 10, which becomes 20, so the width is 0.
    return Rect::MinMaxRect(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax));
}

void Collect(const GameObject& object, Canvas& canvas, Inherited state, std::vector<DrawnGraphic>& out) {
    if (!object.activeInHierarchy()) return;
    std::vector<CanvasGroup*> groups;
    object.GetComponents(groups);
    for (const CanvasGroup* group : groups) {
        if (!group->enabled()) continue;
        // ignoreParentGroups discards the inherited value but not the group's own: under a parent
        // that does not block, such a group with blocksRaycasts on blocks again.
        state.blocksRaycasts = (group->ignoreParentGroups || state.blocksRaycasts) && group->blocksRaycasts;
    }
    std::vector<Graphic*> graphics;
    object.GetComponents(graphics);
    // Graphics that take no raycasts are listed too, since this is the full draw order; RaycastAll
    // filters them.
    for (Graphic* graphic : graphics)
        if (graphic->enabled())
            out.push_back({graphic, &canvas, state.blocksRaycasts, state.clipped, state.clipRect});

    const Mask* mask = object.GetComponent<Mask>();
    const RectMask2D* rectMask = object.GetComponent<RectMask2D>();
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // Applied after the object's own graphics were added, so a mask clips its descendants but not
    // itself. Nested masks narrow the rect to their overlap.
    if (rect != nullptr && ((mask && mask->enabled()) || (rectMask && rectMask->enabled()))) {
        const Rect own = rect->ScreenRect();
        state.clipRect = state.clipped ? Intersect(state.clipRect, own) : own;
        state.clipped = true;
    }
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const GameObject& child = t.GetChild(i)->gameObject();
        const Canvas* nested = child.GetComponent<Canvas>();
        if (nested != nullptr && nested->overrideSorting) continue;  // drawn as its own batch
        Collect(child, canvas, state, out);
    }
}

}  // namespace

void UIRaycaster::GraphicsInDrawOrder(std::vector<DrawnGraphic>& out) {
    out.clear();
    std::vector<Canvas*> canvases;
    Canvas::CanvasesInDrawOrder(canvases);
    for (Canvas* canvas : canvases) {
        Inherited state;
        // The walk starts at the canvas, so groups above it are brought in here. Asking for the
        // parent leaves the canvas's own groups to Collect.
        if (const Transform* parent = canvas->transform().parent())
            state.blocksRaycasts = CanvasGroup::EffectFor(parent->gameObject()).blocksRaycasts;
        Collect(canvas->gameObject(), *canvas, state, out);
    }
}

int UIRaycaster::RaycastAll(Vector2 screenPoint, std::vector<UIRaycastResult>& out) {
    out.clear();
    std::vector<DrawnGraphic> drawn;
    GraphicsInDrawOrder(drawn);
    // The decrement inside the test visits index 0 and then stops without wrapping the unsigned
    // counter; an empty list never enters the loop.
    for (size_t i = drawn.size(); i-- > 0;) {
        const DrawnGraphic& d = drawn[i];
        if (!d.graphic->raycastTarget || !d.blocksRaycasts) continue;
        if (d.clipped && !d.clipRect.Contains(screenPoint)) continue;
        if (!d.graphic->Raycast(screenPoint)) continue;
        // The depth is the index in the whole list, across canvases.
        out.push_back(UIRaycastResult{Handle<GameObject>(&d.graphic->gameObject()),
                                      Handle<Graphic>(d.graphic), Handle<Canvas>(d.canvas),
                                      static_cast<int>(i), d.canvas->sortingOrder, screenPoint});
    }
    return static_cast<int>(out.size());
}

}  // namespace engine
