#pragma once

#include <memory>

#include "engine/assets/JsonRecord.h"
#include "game/world/Encounter.h"

namespace game {

// A weighted encounter of an area.
struct AreaEncounter {
    std::shared_ptr<game::Encounter> Encounter;  // by content path
    float weight = 0.0f;

    float Weight() const { return weight; }

    static void Fields(engine::RecordFields<AreaEncounter>& f) {
        f.Add("Encounter", &AreaEncounter::Encounter).Add("weight", &AreaEncounter::weight);
    }
};

}  // namespace game
