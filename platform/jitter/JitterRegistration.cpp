/*
 * Enters the jitter component in the engine's registry under a fixed text name.
 */
#include "platform/jitter/JitterRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "platform/jitter/CameraJitter.h"

namespace platform {

void RegisterJitterTypes() {
    engine::ComponentRegistry::Get().Register<CameraJitter>("CameraJitter");
}

}  // namespace platform
