/*
 * Holds a number within a range and shows it through the anchors of a fill and a handle. A press
 * or drag becomes a fraction of the rect's length and then a value; a move along the axis becomes
 * a step. Set constrains the value, stores it, redraws and notifies, in that order, so listeners
 * already see the new state.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldTable.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int Slider::Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::Constrained(float value) const {
    // NaN would pass through the clamp, and as it equals nothing, Set would treat it as a change
    // each time.
    if (std::isnan(value)) value = m_minValue;
    // The limits may be given in descending order, but std::clamp needs them ascending.
    value = std::clamp(value, std::min(m_minValue, m_maxValue), std::max(m_minValue, m_maxValue));
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetRange(float minValue, float maxValue) {
    m_minValue = minValue;
    m_maxValue = maxValue;
    SetValue(m_value);
    // The same value can sit elsewhere in a new range: 5 is halfway in 0..10 but a quarter in
    // 0..20. Set skips the redraw for an unchanged value, so it is done here.
    UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
    const float constrained = Constrained(value);
    // Dragging within one whole number therefore raises no repeated events.
    if (constrained == m_value) return;
    m_value = constrained;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(m_value);
}

float Slider::normalizedValue() const {
    if (m_minValue == m_maxValue) return 0.0f;
    return Mathf::InverseLerp(m_minValue, m_maxValue, m_value);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Mathf::Lerp(m_minValue, m_maxValue, t));
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        // At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed. The other axis keeps
        // its authored anchors.
        fill->anchorMin[axis] = Reversed() ? 1.0f - t : 0.0f;
        fill->anchorMax[axis] = Reversed() ? 1.0f : t;
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = Reversed() ? 1.0f - t : t;
        handle->anchorMin[axis] = handle->anchorMax[axis] = at;
    }
}

void Slider::SetFromPointer(const PointerEventData& data) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr) return;
    Vector2 local;
    if (!rect->ScreenToLocal(data.position, local)) return;
    const Rect r = rect->rect();
    const int axis = Axis();
    const float length = r.size()[axis];
    if (length <= 0.0f) return;
    // In a rect from -100 to 100, a pointer at -50 gives 0.25. Clamping holds the value at the end
    // when a drag runs past it.
    const float t = Mathf::Clamp01((local[axis] - r.min()[axis]) / length);
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button == PointerButton::Left && IsInteractable()) SetFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.button == PointerButton::Left && isActiveAndEnabled() && IsInteractable()) SetFromPointer(data);
}

// Keys and gamepad sticks move a tenth of the range along the slider's axis (one step for whole numbers).
void Slider::OnMove(AxisEventData& data) {
    const bool horizontal = Axis() == 0;
    const bool along = horizontal
                           ? (data.moveDir == MoveDirection::Left || data.moveDir == MoveDirection::Right)
                           : (data.moveDir == MoveDirection::Up || data.moveDir == MoveDirection::Down);
    // Moves across the axis, or on a locked slider, navigate to a neighbour instead.
    if (!along || !IsInteractable()) {
        Selectable::OnMove(data);
        return;
    }
    const bool increase = data.moveDir == MoveDirection::Right || data.moveDir == MoveDirection::Up;
    const float step = wholeNumbers ? 1.0f : (m_maxValue - m_minValue) * 0.1f;
    // Right on a RightToLeft slider has both flags true and so subtracts the step, which moves the
    // handle right.
    SetValue(m_value + ((increase != Reversed()) ? step : -step));
    // Used even at the end of the range, so the selection does not leave the slider.
    data.used = true;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // The field table binds m_value and the limits directly, bypassing Set, so a loaded value is
    // first constrained here, without an event.
    m_value = Constrained(m_value);
    UpdateVisuals();
}

void Slider::Fields(FieldTable<Slider>& t) {
    BaseFields(t);
    t.Add("fillRect", &Slider::fillRect);
    t.Add("handleRect", &Slider::handleRect);
    t.Add("direction", &Slider::direction);
    t.Add("minValue", &Slider::m_minValue);
    t.Add("maxValue", &Slider::m_maxValue);
    t.Add("wholeNumbers", &Slider::wholeNumbers);
    t.Add("value", &Slider::m_value);
    t.Add("onValueChanged", &Slider::onValueChanged);
}

}  // namespace engine
