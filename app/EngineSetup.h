#pragma once

namespace app {

// Registers every engine component and asset type with the registries and joins every engine system to the
// frame, with the devices a headless or windowed run uses. Once, before the first scene loads.
void InstallEngine(bool headless);

}  // namespace app
