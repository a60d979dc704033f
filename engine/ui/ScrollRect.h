#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// Moves its content under a viewport (its own rect when none is set) by dragging and the scroll wheel,
// kept inside the viewport (clamped). A normalised position of (0, 0) shows the content's lower-left corner,
// (0, 1) its top left.
class ScrollRect final : public Behaviour,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    float scrollSensitivity = 20.0f;  // canvas units per wheel step
    UIEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    // Each axis clamped to 0..1; raises onValueChanged when the content moves.
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

    void OnInitializePotentialDrag(PointerEventData& data) override { data.used = true; }
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData&) override {}
    void OnScroll(PointerEventData& data) override;

    static void Fields(FieldTable<ScrollRect>& table);

private:
    RectTransform* ViewRect() const;
    // Moves the content by `delta` canvas units on the enabled axes, then clamps it into the viewport.
    void MoveContent(Vector2 delta);
};

}  // namespace engine
