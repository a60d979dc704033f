#pragma once

#include "engine/assets/JsonRecord.h"
#include "engine/core/Asset.h"
#include "game/core/ParticleFXType.h"
#include "game/core/SerializableMap.h"

namespace game {

// The impact effect of each surface: physics layer (0..31) to effect kind.
using DamageComponentCollision = SerializableMap<int, ParticleFXType>;

// The authored impact effects per physics layer.
class CollisionLayersConfig final : public engine::Asset {
public:
    DamageComponentCollision CollisionFXLayers;

    static void Fields(engine::RecordFields<CollisionLayersConfig>& f) {
        f.Add("CollisionFXLayers", &CollisionLayersConfig::CollisionFXLayers);
    }
};

}  // namespace game
