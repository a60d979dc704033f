#pragma once

#include <memory>

#include "engine/core/FieldTable.h"
#include "game/core/ComponentSingleton.h"
#include "game/core/LutCollection.h"

namespace game {

// The holder of the level's post-processing, reached by the heads-up display, the flow tasks and the
// day-night cycle: its colour look-up textures and the vignette amount. The engine draws no post-processing
// yet, so there is no camera effect on the object for it to hold.
class LevelPostProcessing final : public ComponentSingleton<LevelPostProcessing> {
public:
    std::shared_ptr<game::LutCollection> LutCollection;
    float VignetteAmount = 0.0f;  // 0..1, eased by the third-person camera
    float BlurAmount = 0.0f;      // 0..1, eased by the heads-up display behind the pause and open screens
    bool Blur = false;            // on while BlurAmount is above 0

    static void Fields(engine::FieldTable<LevelPostProcessing>& t) {
        t.Add("LutCollection", &LevelPostProcessing::LutCollection);
        t.Add("VignetteAmount", &LevelPostProcessing::VignetteAmount).Range(0.0, 1.0);
        t.Add("BlurAmount", &LevelPostProcessing::BlurAmount).Range(0.0, 1.0);
        t.Add("Blur", &LevelPostProcessing::Blur);
    }
};

}  // namespace game
