#pragma once

#include <memory>

#include "engine/core/FieldTable.h"
#include "game/core/ComponentSingleton.h"
#include "game/core/LutCollection.h"

namespace game {

// The holder of the level's post-processing, reached by the heads-up display, the flow tasks and the
// day-night cycle: its colour look-up textures. The engine draws no post-processing yet, so there is no
// camera effect on the object for it to hold.
class LevelPostProcessing final : public ComponentSingleton<LevelPostProcessing> {
public:
    std::shared_ptr<game::LutCollection> LutCollection;

    static void Fields(engine::FieldTable<LevelPostProcessing>& t) {
        t.Add("LutCollection", &LevelPostProcessing::LutCollection);
    }
};

}  // namespace game
