/*
 * Keeps one rect laid over another and lets a cover ignore points inside it. FitTo fits at once
 * and LateUpdate repeats it, so a moving target is followed; MaskCover asks Contains during its
 * ray cast.
 */
#include "platform/widgets/Unmask.h"

#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"

namespace platform {

void Unmask::FitTo(engine::RectTransform& target) {
    m_target = &target;
    Fit();
}

void Unmask::LateUpdate() {
    Fit();
}

void Unmask::Fit() {
    const engine::RectTransform* target = m_target.Get();
    auto* own = GetComponent<engine::RectTransform>();
    // With the target gone, the rect stays where it was last fitted.
    if (target == nullptr || own == nullptr) return;
    const engine::Rect screen = target->ScreenRect();
    const engine::RectTransform* parent = own->parentRect();
    engine::Vector2 lowerLeft{screen.x, screen.y};
    engine::Vector2 upperRight{screen.x + screen.width, screen.y + screen.height};
    if (parent != nullptr) {
        parent->ScreenToLocal(lowerLeft, lowerLeft);
        parent->ScreenToLocal(upperRight, upperRight);
        // The parent's space has its pivot at the origin; the offsets count from the anchors (here its
        // lower-left corner).
        const engine::Rect parentRect = parent->rect();
        lowerLeft = lowerLeft - engine::Vector2{parentRect.x, parentRect.y};
        upperRight = upperRight - engine::Vector2{parentRect.x, parentRect.y};
    }
    // With both anchors on one point, sizeDelta is the whole size, and the centred pivot makes
    // anchoredPosition the middle. Corners (300, 250) and (500, 350) give size (200, 100) at (400,
    // 300).
    own->anchorMin = own->anchorMax = engine::Vector2::Zero();
    own->pivot = {0.5f, 0.5f};
    own->sizeDelta = upperRight - lowerLeft;
    own->anchoredPosition = (lowerLeft + upperRight) * 0.5f;
}

bool Unmask::Contains(engine::Vector2 screenPoint) const {
    if (!isActiveAndEnabled()) return false;
    const auto* own = GetComponent<engine::RectTransform>();
    return own != nullptr && engine::RectangleContainsScreenPoint(*own, screenPoint);
}

bool MaskCover::Raycast(engine::Vector2 screenPoint) const {
    const Unmask* hole = unmask.Get();
    // Without an unmask, or with an inactive one, the cover blocks its whole rect.
    return Graphic::Raycast(screenPoint) && (hole == nullptr || !hole->Contains(screenPoint));
}

}  // namespace platform
