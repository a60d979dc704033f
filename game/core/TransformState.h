#pragma once

#include <vector>

#include "engine/assets/JsonRecord.h"
#include "engine/core/Asset.h"
#include "engine/math/Vector3.h"

namespace game {

// One part's authored local pose.
struct TransformStateData {
    engine::Vector3 Position;
    engine::Vector3 Rotation;  // Euler degrees

    static void Fields(engine::RecordFields<TransformStateData>& f) {
        f.Add("Position", &TransformStateData::Position);
        f.Add("Rotation", &TransformStateData::Rotation);
    }
};

// The saved local poses of an object's parts (a weapon's moving parts), in the order of its part list.
class TransformState final : public engine::Asset {
public:
    static constexpr const char* AssetPath = "Assets/Template/System/TransformState";

    std::vector<TransformStateData> Transforms;

    static void Fields(engine::RecordFields<TransformState>& f) {
        f.Add("Transforms", &TransformState::Transforms);
    }
};

}  // namespace game
