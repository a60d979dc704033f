/*
 * Registers the camera's components under their content names, and its configuration asset by
 * type, on the first call.
 */
#include "game/world/camera/CameraRegistration.h"

#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "game/world/camera/CameraConfig.h"
#include "game/world/camera/CameraShake.h"
#include "game/world/camera/CameraTrigger.h"
#include "game/world/camera/ThirdPersonCamera.h"
#include "game/world/camera/ThirdPersonCameraBump.h"

namespace game {

void RegisterCameraTypes() {
    // The static's initialiser runs a single time, which makes repeated calls harmless.
    static const bool registered = [] {
        engine::ComponentRegistry& registry = engine::ComponentRegistry::Get();
        // These strings are what scenes refer to, so they must outlive any class rename.
        registry.Register<ThirdPersonCamera>("ThirdPersonCamera");
        registry.Register<CameraShake>("CameraShake");
        registry.Register<ThirdPersonCameraBump>("ThirdPersonCameraBump");
        registry.Register<CameraTrigger>("CameraTrigger");
        engine::Resources::Register<CameraConfig>();
        return true;
    }();
    (void)registered;
}

}  // namespace game
