#pragma once

namespace app {

// Registers the platform stand-ins' and the game's component, asset and task types. Once, after
// InstallEngine and before the first scene loads.
void InstallGame();

}  // namespace app
