#pragma once

namespace app {

// Registers the game's component, asset and task types, and the platform stand-ins' it uses. Once, after
// InstallEngine and before the first scene loads.
void InstallGame();

}  // namespace app
