#pragma once

#include "engine/assets/JsonRecord.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

// One saved object pose inside a saved place.
class SceneObjectState {
public:
    engine::Vector3 position;
    engine::Quaternion location{0.0f, 0.0f, 0.0f, 0.0f};

    static void Fields(engine::RecordFields<SceneObjectState>& f) {
        f.Add("position", &SceneObjectState::position).Add("location", &SceneObjectState::location);
    }
};

}  // namespace game
