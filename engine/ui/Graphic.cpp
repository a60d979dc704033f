/*
 * Works out a graphic's final colour and default hit area. Both are computed on each call, so
 * changes to groups or the rect need no notification. Without a RectTransform, no point hits it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Color Graphic::DrawColor() const {
    Color c = color * m_tint;
    c.a *= CanvasGroup::EffectFor(gameObject()).alpha;
    return c;
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>(true);
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    const RectTransform* rect = rectTransform();
    return rect != nullptr && rect->ScreenRect().Contains(screenPoint);
}

}  // namespace engine
