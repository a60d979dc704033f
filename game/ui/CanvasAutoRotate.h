#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasScaler.h"

namespace game {

// Turns a canvas's layout with the screen: the scaler's authored reference resolution is the portrait one,
// and its width and height exchanged the landscape one. When the screen size changes, a portrait screen
// (narrower than high) takes the portrait size and, with AutoMatch, scales with the width, else by
// PortraitDownscale; a landscape screen takes the landscape size and, with AutoMatch, scales with the
// height.
class CanvasAutoRotate final : public engine::Behaviour {
public:
    engine::Handle<engine::CanvasScaler> CanvasScaler;  // found among the parents at start when empty
    engine::Vector2 SizePortrait;                       // set at start
    engine::Vector2 SizeLandscape;                      // set at start
    engine::Vector2 ScreenSize;                         // the screen size seen last frame, pixels
    bool AutoMatch = true;
    float PortraitDownscale = 1.0f;  // without AutoMatch: the portrait size times this, when above 0

    static void Fields(engine::FieldTable<CanvasAutoRotate>& t);

    void Start() override;
    void Update() override;
};

}  // namespace game
