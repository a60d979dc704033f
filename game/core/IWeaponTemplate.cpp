/*
 * Recognises a weapon template by a run-time cast, so the item's ItemClass plays no part.
 */
#include "game/core/IWeaponTemplate.h"

#include "game/core/Item.h"

namespace game {

const IWeaponTemplate* IWeaponTemplate::Of(const Item* item) {
    return dynamic_cast<const IWeaponTemplate*>(item);
}

}  // namespace game
