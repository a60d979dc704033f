#pragma once

#include "game/world/PointerBase.h"

namespace game {

// Where the player starts in a level with a fixed start.
class PlayerStartPositon final : public PointerBase<PlayerStartPositon> {
public:
    static void Fields(engine::FieldTable<PlayerStartPositon>& t) { BaseFields(t); }
};

}  // namespace game
