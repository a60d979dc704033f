#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "platform/ik/HitReaction.h"

namespace game {

class CharacterControl;

// Beside a character under their common parent: binds its hit-reaction solver to that character's rig at
// creation (each hit point's collider and each link's bone from the character's animator, the modifier to
// the character's biped solver) and tells the character which hit reaction it has.
class HitReactionSetup final : public engine::Behaviour {
public:
    engine::Handle<CharacterControl> characterControl;
    engine::Handle<platform::HitReaction> hitReaction;
    float hitForce = 1.0f;

    static void Fields(engine::FieldTable<HitReactionSetup>& t);

    void Awake() override;
    // Takes the first character among the parent's children and binds the own hit reaction to it.
    void OnChangeCharacter();
};

}  // namespace game
