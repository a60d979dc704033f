#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue set by dragging along the slider's rect. The fill rect's far anchor
// and the handle's anchors follow the value.
class Slider final : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    float minValue() const { return m_minValue; }
    float maxValue() const { return m_maxValue; }
    // The value is clamped into the new range (with its event when it moves).
    void SetRange(float minValue, float maxValue);

    float value() const { return m_value; }
    // Clamped to the range and rounded for wholeNumbers; raises onValueChanged when the value changes.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override { data.used = true; }
    void OnMove(AxisEventData& data) override;
    void OnEnable() override;

    static void Fields(FieldTable<Slider>& table);

private:
    void Set(float value, bool notify);
    float Constrained(float value) const;
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& data);
    int Axis() const;
    bool Reversed() const;

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    float m_value = 0.0f;
};

}  // namespace engine
