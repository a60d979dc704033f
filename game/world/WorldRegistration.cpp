#include "game/world/WorldRegistration.h"

#include "engine/assets/Resources.h"
#include "game/world/AreaTemplate.h"
#include "game/world/ZoneTemplate.h"

namespace game {

void RegisterWorldTypes() {
    static const bool registered = [] {
        engine::Resources::Register<ZoneTemplate>();
        engine::Resources::Register<AreaTemplate>();
        return true;
    }();
    (void)registered;
}

}  // namespace game
