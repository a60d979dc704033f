#pragma once

#include "engine/assets/JsonRecord.h"
#include "engine/core/Asset.h"

namespace game {

// A faction: an authored asset without fields, only an identity that character templates name and the
// faction table pairs up. Its hash is its stable asset id.
class UnitFaction final : public engine::Asset {
public:
    static void Fields(engine::RecordFields<UnitFaction>&) {}
};

}  // namespace game
