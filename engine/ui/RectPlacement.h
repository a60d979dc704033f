#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// How a rect sits in its parent's rect. Anchors and pivot are fractions of a rect (0 = left or bottom,
// 1 = right or top); positions and sizes are in the parent's units (canvas units at the top level).
struct RectPlacement {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2
        anchoredPosition;  // from the anchor reference point (the anchors' area at the pivot) to the pivot
    Vector2 sizeDelta{100.0f, 100.0f};  // size minus the anchors' area

    // The rect in its own space: the pivot at the origin.
    Rect LocalRect(const Rect& parentRect) const;
    // Where the pivot lands in the parent's space (the parent's pivot at the origin).
    Vector2 PivotInParent(const Rect& parentRect) const;
    // The rect in the parent's space.
    Rect RectInParent(const Rect& parentRect) const;

    // The lower-left and upper-right corners relative to the anchors' corners.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    // Keep the other corner, anchors and pivot where they are.
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);
};

}  // namespace engine
