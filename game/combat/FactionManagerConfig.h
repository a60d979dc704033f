#pragma once

#include "engine/assets/JsonRecord.h"
#include "engine/core/Asset.h"
#include "game/combat/UnitFactionTuple.h"
#include "game/combat/UnitRelation.h"
#include "game/core/SerializableMap.h"

namespace game {

// The faction table: the relation of each listed pair of factions, in either order. A pair it does not
// list is hostile.
using FractionMap = SerializableMap<UnitFactionTuple, UnitRelation>;

// The game's faction table, an authored asset the scene's faction manager names.
class FactionManagerConfig final : public engine::Asset {
public:
    FractionMap Relations;

    static void Fields(engine::RecordFields<FactionManagerConfig>& f) {
        f.Add("Relations", &FactionManagerConfig::Relations);
    }
};

}  // namespace game
