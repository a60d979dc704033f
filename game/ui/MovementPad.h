#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The on-screen movement stick's visual. While the player steers, the pad sits where the move touch began
// and its knob leans the way the player moves, at most Range from the pad's centre; otherwise both glide
// back home. A rect's local position here is its pivot in its parent's space (the parent's pivot at the
// origin).
class MovementPad final : public engine::Behaviour {
public:
    engine::Handle<engine::RectTransform> AnchorDummyPosition;  // the space the pad is placed in
    engine::Handle<engine::RectTransform> PadCenter;            // the knob
    float Range = 100.0f;                                       // canvas units
    float RecenterSpeed = 2000.0f;                              // canvas units per real second

    static void Fields(engine::FieldTable<MovementPad>& t);

    void LateUpdate() override;

    static engine::Vector2 LocalPosition(const engine::RectTransform& rect);
    static void SetLocalPosition(engine::RectTransform& rect, engine::Vector2 local);

private:
    void Recenter(engine::RectTransform* rect, float step);
};

}  // namespace game
