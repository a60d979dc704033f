#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/HitPart.h"

namespace game {

class CharacterControl;

// A body part of a character that hits land on; filled in by the character at creation.
class CharacterHitBox final : public engine::Behaviour {
public:
    engine::Handle<CharacterControl> Character;
    engine::Handle<engine::Rigidbody> Rigidbody;
    engine::Handle<engine::Collider> Collider;
    game::HitPart HitPart = game::HitPart::None;
    int BodyLayer = 0;  // the layer authored on its body (Default or Mech); a kinematic body goes back to it
    // The body's local pose as authored: a revival stands the part up again where the ragdoll left it.
    engine::Vector3 RestPosition;
    engine::Quaternion RestRotation;

    static void Fields(engine::FieldTable<CharacterHitBox>& t);
};

}  // namespace game
