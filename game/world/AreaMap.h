#pragma once

#include <memory>

#include "engine/assets/JsonRecord.h"
#include "platform/dungeon/DungeonFlow.h"

namespace game {

// A weighted level layout of an area: the flow the dungeon generator builds.
struct AreaMap {
    std::shared_ptr<platform::DungeonFlow> Flow;  // by content path
    float weight = 0.0f;

    float Weight() const { return weight; }

    static void Fields(engine::RecordFields<AreaMap>& f) {
        f.Add("Flow", &AreaMap::Flow).Add("weight", &AreaMap::weight);
    }
};

}  // namespace game
