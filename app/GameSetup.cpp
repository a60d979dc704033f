/*
 * Passes start-up on to the game's own type registration.
 */
#include "app/GameSetup.h"

#include "game/level/LevelRegistration.h"

namespace app {

void InstallGame() {
    game::RegisterGameTypes();
}

}  // namespace app
