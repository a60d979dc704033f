#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/SphereCollider.h"

namespace game {

class CharacterControl;

// A character's view of the others and its steering, on a child object of the character that carries a
// sphere collider (on the AI layer) whose radius follows the aggro range. Every character has one, the
// player too: the player's input steers through SetDestination like an opponent's decisions.
class AIControl : public engine::Behaviour {
public:
    engine::Handle<engine::SphereCollider> SelfCollider;
    engine::Handle<game::CharacterControl> CharacterControl;
    engine::Handle<engine::Transform> localTransform;
    // Every roster member within the aggro range this frame, the character itself included.
    std::vector<engine::Handle<game::CharacterControl>> Characters;

    static void Fields(engine::FieldTable<AIControl>& t);

    // Binds to the character under the AI object's parent.
    void Awake() override;
    void OnChangeCharacter();

    // Follows the character and gathers the nearby characters.
    virtual void UpdateManaged();
    // The opponents' decision step; decisions come with the AI's own behaviour, so an opponent keeps the
    // destination it was last given.
    virtual void UpdateAI() {}
    // The target lies within fov/2 degrees of the character's forward on the ground plane.
    bool WithinSight(const game::CharacterControl* target, float fov) const;

    // Steers toward the point; the zero vector means stand still.
    void SetDestination(const engine::Vector3& target);
    void UpdateSteering(engine::Vector3 poi);

private:
    void ReadMoveVector(game::CharacterControl& character);
};

}  // namespace game
