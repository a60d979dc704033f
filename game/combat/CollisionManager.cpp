#include "game/combat/CollisionManager.h"

#include "game/combat/LayerMasks.h"

namespace game {

void CollisionManager::Awake() {
    LayerMasks::Build();
}

}  // namespace game
