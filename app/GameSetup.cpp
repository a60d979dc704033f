#include "app/GameSetup.h"

#include "game/core/GameRegistration.h"

namespace app {

void InstallGame() {
    game::RegisterGameComponents();
}

}  // namespace app
