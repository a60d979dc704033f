/*
 * Turns anchors, pivot and size into rectangles, and converts points between a rect's own space,
 * canvas units and screen pixels. Nothing is cached: rect() and LocalToCanvas() climb the parent
 * chain on each call, so a change to a parent shows in the next query. The root canvas ends the
 * climb with the screen size divided by its scale factor, and the screen conversions multiply that
 * factor back in.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

Rect UiSpace::Apply(const Rect& local) const {
    // A negative scale swaps the corners, so they are sorted again: offset 50 and scale -1 map
    // 0..10 to 50..40, which becomes 40..50.
    const Vector2 a = Apply(local.min());
    const Vector2 b = Apply(local.max());
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

bool UiSpace::Invert(Vector2 canvas, Vector2& local) const {
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    local = {(canvas.x - offset.x) / scale.x, (canvas.y - offset.y) / scale.y};
    return true;
}

void RectTransform::SetPlacement(const RectPlacement& p) {
    anchorMin = p.anchorMin;
    anchorMax = p.anchorMax;
    pivot = p.pivot;
    anchoredPosition = p.anchoredPosition;
    sizeDelta = p.sizeDelta;
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    RectPlacement p = placement();
    p.SetOffsetMin(offset);
    SetPlacement(p);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    RectPlacement p = placement();
    p.SetOffsetMax(offset);
    SetPlacement(p);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    UiSpace unused;
    const Rect parent = ParentRect(unused);
    // With anchors stretched across a parent 400 wide, a size of 300 gives a sizeDelta of -100.
    const float area = (anchorMax[axis] - anchorMin[axis]) * parent.size()[axis];
    sizeDelta[axis] = size - area;
}

RectTransform* RectTransform::parentRect() const {
    // Looks only one level up, so a plain Transform in between ends the UI chain and the rect
    // below it is treated as top level.
    const Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* root = nullptr;
    // Climbs to the end instead of stopping at the first canvas, so the outermost one wins over
    // nested canvases.
    for (const RectTransform* r = this; r != nullptr; r = r->parentRect())
        if (Canvas* canvas = r->GetComponent<Canvas>()) root = canvas;
    return root;
}

float RectTransform::scaleFactor() const {
    const Canvas* canvas = rootCanvas();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

Rect RectTransform::ParentRect(UiSpace& parentSpace) const {
    if (const RectTransform* parent = parentRect()) {
        parentSpace = parent->LocalToCanvas();
        return parent->rect();
    }
    parentSpace = UiSpace{};
    // Without a parent rect the screen stands in, in canvas units: 1920 pixels at scale factor 2
    // are 960 units.
    return Rect(
        Vector2::Zero(),
        Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor());
}

Rect RectTransform::rect() const {
    UiSpace parentSpace;
    const Rect parent = ParentRect(parentSpace);
    // A root canvas ignores its own anchors, position and sizeDelta and covers the screen. At 960
    // wide with pivot 0.5 it spans -480..480.
    if (parentRect() == nullptr && GetComponent<Canvas>() != nullptr)
        return Rect(-Vector2::Scale(pivot, parent.size()), parent.size());
    return placement().LocalRect(parent);
}

UiSpace RectTransform::LocalToCanvas() const {
    UiSpace parentSpace;
    const Rect parent = ParentRect(parentSpace);
    // This offset undoes the pivot shift made in rect(), which puts the origin of canvas units at
    // the screen's bottom-left corner.
    if (parentRect() == nullptr && GetComponent<Canvas>() != nullptr)
        return UiSpace{Vector2::Scale(pivot, parent.size()), Vector2::One()};
    const Vector3& scale = transform().localScale();
    // The pivot goes through the parent's map, and scales multiply down the chain: a parent at 2
    // and a child at 0.5 give 1.
    return UiSpace{parentSpace.Apply(placement().PivotInParent(parent)),
                   Vector2::Scale(parentSpace.scale, Vector2(scale.x, scale.y))};
}

Rect RectTransform::ScreenRect() const {
    const Rect canvas = CanvasRect();
    const float s = scaleFactor();
    return Rect(canvas.position() * s, canvas.size() * s);
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
    return LocalToCanvas().Apply(local) * scaleFactor();
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const {
    const float s = scaleFactor();
    // The scale check comes first, so the division by s is never reached with zero.
    return s > 0.0f && LocalToCanvas().Invert(screen / s, local);
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint) {
    return rect.ScreenToLocal(screenPoint, localPoint);
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    return rect.ScreenRect().Contains(screenPoint);
}

}  // namespace engine
