/*
 * Builds the shared masks by asking the engine for layer names, so the layers must be named before
 * Build runs.
 */
#include "game/core/LayerMasks.h"

#include "engine/physics/LayerMask.h"

namespace game {

void LayerMasks::Build() {
    using engine::LayerMask;
    AI = LayerMask::GetMask("AI");
    GroundMask = LayerMask::GetMask("Floor");
    UI3DMask = LayerMask::GetMask("UI3D");
    RaycastSolidMask = LayerMask::GetMask("Metal", "Mech", "Floor", "Props", "Wood");
    // Derived from AI, which must be assigned first.
    RaycastShootMask = ~AI;
    CharactersMask = LayerMask::GetMask("Default");
    WeaponLayer = LayerMask::NameToLayer("Weapon");
}

}  // namespace game
