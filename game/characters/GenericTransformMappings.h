#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace game {

// The bones of a rig that is not humanoid, authored on the character.
struct GenericTransformMappings {
    engine::Handle<engine::Transform> Head;
    engine::Handle<engine::Transform> Spine;
    engine::Handle<engine::Transform> WeaponL;
    engine::Handle<engine::Transform> WeaponR;
    engine::Handle<engine::Transform> LegL;
    engine::Handle<engine::Transform> LegR;
    engine::Handle<engine::Transform> ArmL;
    engine::Handle<engine::Transform> ArmR;
    engine::Handle<engine::Transform> Groin;
};

}  // namespace game
