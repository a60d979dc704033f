/*
 * Turns drags, wheel steps and requested positions into offsets in canvas units and applies them
 * to the content. These paths all end in MoveContent, which drops disabled axes, clamps the
 * offset, writes anchoredPosition and raises the event. No scroll position is stored:
 * normalizedPosition derives it from the two rects on each call.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/FieldTable.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// How far the content's lower edge lies below the viewport's, as a fraction of the hidden length, per axis.
float Normalized(float viewMin, float viewSize, float contentMin, float contentSize) {
    const float hidden = contentSize - viewSize;
    // Content that fits has no hidden length to divide by, so the answer is one of the two ends.
    if (hidden <= 0.0f) return viewMin > contentMin ? 1.0f : 0.0f;
    // With a viewport from 0 to 100 and content from -50 to 250, hidden is 200 and the result is
    // 50 / 200 = 0.25.
    return (viewMin - contentMin) / hidden;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

Vector2 ScrollRect::normalizedPosition() const {
    const RectTransform* c = content.Get();
    const RectTransform* v = ViewRect();
    if (c == nullptr || v == nullptr) return Vector2::Zero();
    const Rect view = v->CanvasRect();
    const Rect box = c->CanvasRect();
    return {Normalized(view.xMin(), view.width, box.xMin(), box.width),
            Normalized(view.yMin(), view.height, box.yMin(), box.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    const RectTransform* c = content.Get();
    const RectTransform* v = ViewRect();
    if (c == nullptr || v == nullptr) return;
    const Rect view = v->CanvasRect();
    const Rect box = c->CanvasRect();
    Vector2 delta;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = box.size()[axis] - view.size()[axis];
        if (hidden <= 0.0f) continue;
        // Solves Normalized for the content's lower edge: with the viewport at 0 and 200 hidden,
        // 0.25 asks for -50.
        const float wantedMin = view.min()[axis] - Mathf::Clamp01(position[axis]) * hidden;
        delta[axis] = wantedMin - box.min()[axis];
    }
    MoveContent(delta);
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* c = content.Get();
    const RectTransform* v = ViewRect();
    if (c == nullptr || v == nullptr) return;
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    const Rect view = v->CanvasRect();
    const Rect box = c->CanvasRect();
    // Clamp: the content may not leave a gap inside the viewport; a smaller one stays where it is put.
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = box.size()[axis] - view.size()[axis];
        if (hidden <= 0.0f) {
            delta[axis] = 0.0f;
            continue;
        }
        const float newMin = box.min()[axis] + delta[axis];
        // At the upper bound the lower edges meet, at the lower bound the upper edges do. With 200
        // hidden and the viewport at 0, content at -10 moved by 30 would reach 20; it is held at 0
        // and delta becomes 10. std::clamp needs ordered bounds, which hidden > 0 ensures.
        const float clampedMin = std::clamp(newMin, view.min()[axis] - hidden, view.min()[axis]);
        delta[axis] += clampedMin - newMin;
    }
    // Pulling further against an edge ends here, without an event.
    if (delta.x == 0.0f && delta.y == 0.0f) return;
    // Canvas units to the content's parent space.
    const RectTransform* parent = c->parentRect();
    const Vector2 scale = parent ? parent->LocalToCanvas().scale : Vector2::One();
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    // Under a parent scaled by 2, a move of 10 canvas units adds only 5 here.
    c->anchoredPosition += Vector2(delta.x / scale.x, delta.y / scale.y);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left || !isActiveAndEnabled()) return;
    const RectTransform* v = ViewRect();
    const float factor = v ? v->scaleFactor() : 1.0f;
    MoveContent(data.delta / factor);
}

// Wheel up (away from the user) shows more of the top, so the content moves down; right shows more of the
// right.
void ScrollRect::OnScroll(PointerEventData& data) {
    if (!isActiveAndEnabled()) return;
    Vector2 delta = data.scrollDelta;
    // A vertical-only view also obeys a sideways wheel: (1, 0) becomes (1, 1), and MoveContent
    // drops the x part.
    if (vertical && !horizontal && delta.y == 0.0f) delta.y = delta.x;
    MoveContent(-delta * scrollSensitivity);
}

void ScrollRect::Fields(FieldTable<ScrollRect>& t) {
    t.Add("content", &ScrollRect::content);
    t.Add("viewport", &ScrollRect::viewport);
    t.Add("horizontal", &ScrollRect::horizontal);
    t.Add("vertical", &ScrollRect::vertical);
    t.Add("scrollSensitivity", &ScrollRect::scrollSensitivity);
    t.Add("onValueChanged", &ScrollRect::onValueChanged);
}

}  // namespace engine
