#include "game/world/WorldRegistration.h"

#include "engine/assets/Resources.h"
#include "game/world/AreaTemplate.h"
#include "game/world/ZoneTemplate.h"

namespace game {

void RegisterWorldTypes() {
    engine::Resources::Register<ZoneTemplate>();
    engine::Resources::Register<AreaTemplate>();
}

}  // namespace game
