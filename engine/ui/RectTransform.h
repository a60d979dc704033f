#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectPlacement.h"

namespace engine {

class Canvas;

// A map from a rect transform's own space (its pivot at the origin) to canvas units:
// canvas = offset + scale * local.
struct UiSpace {
    Vector2 offset;
    Vector2 scale{1.0f, 1.0f};

    Vector2 Apply(Vector2 local) const { return offset + Vector2::Scale(scale, local); }
    Rect Apply(const Rect& local) const;
    // False when a scale is 0 and the point has no local place.
    bool Invert(Vector2 canvas, Vector2& local) const;
};

// The UI's rectangle on an object: anchors in its parent's rect, a pivot, a position and a size. The parent
// is the parent object's RectTransform; a root canvas's rect is the whole screen in canvas units. The
// transform's local scale (x, y) scales the rect and its children about the pivot; rotation is not used.
class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;           // canvas units, from the anchors' reference point to the pivot
    Vector2 sizeDelta{100.0f, 100.0f};  // canvas units, size minus the anchors' area

    RectPlacement placement() const { return {anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}; }
    void SetPlacement(const RectPlacement& p);
    Vector2 offsetMin() const { return placement().OffsetMin(); }
    Vector2 offsetMax() const { return placement().OffsetMax(); }
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);
    // axis 0 = width, 1 = height: sizeDelta so that the rect has `size` with the present anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The parent object's RectTransform, or nullptr.
    RectTransform* parentRect() const;
    // The canvas at the top of this UI tree (self included), or nullptr.
    Canvas* rootCanvas() const;

    // In own space: the pivot at the origin.
    Rect rect() const;
    UiSpace LocalToCanvas() const;
    Rect CanvasRect() const { return LocalToCanvas().Apply(rect()); }
    // Pixels from the bottom left of the screen.
    Rect ScreenRect() const;
    Vector2 LocalToScreen(Vector2 local) const;
    // False when the point has no place in this rect's space (a zero scale).
    bool ScreenToLocal(Vector2 screen, Vector2& local) const;
    // Canvas units per screen pixel are 1 / this.
    float scaleFactor() const;

private:
    // The parent's rect in its own space, and the map of that space to canvas units.
    Rect ParentRect(UiSpace& parentSpace) const;
};

// Convenience forms of the conversions, in screen pixels from the bottom left.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);

}  // namespace engine
