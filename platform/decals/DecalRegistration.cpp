/*
 * Enters the Decal component in the engine's registry under its scene name.
 */
#include "platform/decals/DecalRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "platform/decals/Decal.h"

namespace platform {

void RegisterDecalTypes() {
    engine::ComponentRegistry::Get().Register<Decal>("Decal");
}

}  // namespace platform
