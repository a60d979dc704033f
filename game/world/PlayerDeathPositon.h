#pragma once

#include "game/world/PointerBase.h"

namespace game {

// Where a dead player comes back in a level with a fixed start.
class PlayerDeathPositon final : public PointerBase<PlayerDeathPositon> {
public:
    static void Fields(engine::FieldTable<PlayerDeathPositon>& t) { BaseFields(t); }
};

}  // namespace game
