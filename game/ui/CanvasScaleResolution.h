#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasScaler.h"

namespace game {

// Keeps a canvas the same size on every screen: when the screen size changes, the scale factor becomes
// the longer screen side over the reference width.
class CanvasScaleResolution final : public engine::Behaviour {
public:
    engine::Handle<engine::CanvasScaler> scaler;      // on the object, found at creation
    engine::Vector2 Resolution;                       // the screen size last applied, pixels
    engine::Vector2 RefResolution{1920.0f, 1080.0f};  // only the width is used

    static void Fields(engine::FieldTable<CanvasScaleResolution>& t);

    void Awake() override;
    void LateUpdate() override;

private:
    bool m_reportedReference = false;
};

}  // namespace game
