/*
 * Registers the three fog component types with the shared component registry, each under a string
 * equal to its class name, without creating any component.
 */
#include "platform/fog/FogRegistration.h"

#include "engine/core/ComponentRegistry.h"
#include "platform/fog/DynamicFog.h"
#include "platform/fog/HeightFog.h"
#include "platform/fog/HeightFogOverride.h"

namespace platform {

void RegisterFogTypes() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Get();
    registry.Register<DynamicFog>("DynamicFog");
    registry.Register<HeightFog>("HeightFog");
    registry.Register<HeightFogOverride>("HeightFogOverride");
}

}  // namespace platform
