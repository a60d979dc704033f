#include "app/GameSetup.h"

#include "game/core/GameRegistration.h"
#include "game/core/SaveRegistration.h"
#include "platform/decals/DecalRegistration.h"
#include "platform/dungeon/DungeonRegistration.h"
#include "platform/fog/FogRegistration.h"
#include "platform/ik/IKRegistration.h"
#include "platform/jitter/JitterRegistration.h"
#include "platform/widgets/WidgetRegistration.h"

namespace app {

void InstallGame() {
    platform::RegisterDecalTypes();
    platform::RegisterDungeonTypes();
    platform::RegisterFogTypes();
    platform::RegisterIKTypes();
    platform::RegisterJitterTypes();
    platform::RegisterWidgetTypes();
    game::RegisterGameComponents();
    game::RegisterSaveComponents();
}

}  // namespace app
