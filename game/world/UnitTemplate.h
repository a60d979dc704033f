#pragma once

#include "engine/assets/JsonRecord.h"
#include "engine/core/Asset.h"

namespace game {

// An authored unit asset with no fields of its own (class tag "UnitTemplate").
class UnitTemplate final : public engine::Asset {
public:
    static void Fields(engine::RecordFields<UnitTemplate>&) {}
};

}  // namespace game
