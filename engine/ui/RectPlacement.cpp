#include "engine/ui/RectPlacement.h"

namespace engine {
namespace {

Vector2 AnchorAreaSize(const RectPlacement& p, const Rect& parent) {
    return Vector2::Scale(p.anchorMax - p.anchorMin, parent.size());
}

}  // namespace

Rect RectPlacement::LocalRect(const Rect& parentRect) const {
    const Vector2 size = AnchorAreaSize(*this, parentRect) + sizeDelta;
    return Rect(-Vector2::Scale(pivot, size), size);
}

Vector2 RectPlacement::PivotInParent(const Rect& parentRect) const {
    const Vector2 anchorMinPoint = parentRect.position() + Vector2::Scale(anchorMin, parentRect.size());
    const Vector2 area = AnchorAreaSize(*this, parentRect);
    return anchorMinPoint + Vector2::Scale(area, pivot) + anchoredPosition;
}

Rect RectPlacement::RectInParent(const Rect& parentRect) const {
    const Rect local = LocalRect(parentRect);
    return Rect(PivotInParent(parentRect) + local.position(), local.size());
}

// With anchors at a and b and an area A = (b - a) * parent size: offsetMin is the rect's lower-left corner
// minus the anchors' lower-left corner, which does not depend on the parent's size:
//   offsetMin = anchoredPosition - sizeDelta * pivot, offsetMax = anchoredPosition + sizeDelta * (1 - pivot).
Vector2 RectPlacement::OffsetMin() const {
    return anchoredPosition - Vector2::Scale(sizeDelta, pivot);
}

Vector2 RectPlacement::OffsetMax() const {
    return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::One() - pivot);
}

void RectPlacement::SetOffsetMin(Vector2 offset) {
    const Vector2 change = offset - OffsetMin();
    sizeDelta -= change;
    anchoredPosition += Vector2::Scale(change, Vector2::One() - pivot);
}

void RectPlacement::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - OffsetMax();
    sizeDelta += change;
    anchoredPosition += Vector2::Scale(change, pivot);
}

}  // namespace engine
