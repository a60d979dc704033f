#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"

namespace game {

class CharacterControl;
class WeaponControl;
struct AiTypeConfig;
class IDamageSystem;

// A character's view of the others and its steering, on a child object of the character that carries a
// sphere collider (on the AI layer) whose radius follows the aggro range. Every character has one, the
// player too: the player's input steers through SetDestination like an opponent's decisions.
//
// Each frame the character runs UpdateManaged (the nearby list), UpdateTarget (hostiles and, at most every
// 0.33 s, the scored target) and UpdateAggroStatus (frenzy and aggro range); an opponent then decides where
// to go with UpdateAI.
class AIControl : public engine::Behaviour {
public:
    static constexpr int kRayCastCapacity = 100;
    static constexpr float kScoringInterval = 0.33f;  // s between target scorings
    static constexpr float kDamageWindow = 30.0f;     // s of damage log read by the scoring

    engine::Handle<engine::SphereCollider> SelfCollider;
    engine::Handle<game::CharacterControl> CharacterControl;
    engine::Handle<engine::Transform> localTransform;
    // Every roster member within the aggro range this frame, the character itself included.
    std::vector<engine::Handle<game::CharacterControl>> Characters;
    // Flee candidates of the last EvadeSimple, farthest from the enemies first.
    std::vector<engine::Vector3> evadePositions;
    // Shared by every AI component for its line-of-sight rays; each use ends within one call.
    static inline std::array<engine::RaycastHit, kRayCastCapacity> RayCasts{};

    static void Fields(engine::FieldTable<AIControl>& t);

    // Binds to the character under the AI object's parent.
    void Awake() override;
    void OnChangeCharacter();

    // Follows the character and gathers the nearby characters.
    virtual void UpdateManaged();
    // Sorts the nearby characters into neighbours and hostiles and, at most every kScoringInterval, scores
    // the hostiles in sight to choose the Target.
    void UpdateTarget();
    // Frenzy, and the aggro range of the character and of its team mates nearby.
    void UpdateAggroStatus();
    // The opponent's decision step: one destination a frame, given to SetDestination.
    virtual void UpdateAI();
    // The target lies within fov/2 degrees of the character's forward on the ground plane.
    bool WithinSight(const game::CharacterControl* target, float fov) const;

    // Steers toward the point; the zero vector means stand still.
    void SetDestination(const engine::Vector3& target);
    void UpdateSteering(engine::Vector3 poi);

    // The next wander point around `anchor`, within maxRange when that is above 0 and below the usual radius.
    engine::Vector3 WanderSimple(const engine::Vector3& anchor, float maxRange);
    // The next flee point: of RunAwayComplexity directions `distance` away (kept inside the anchor, cut
    // short by the navigation mesh), the one farthest from the enemies' predicted mean and at least half the
    // distance away; the own position when none is. Refused, with an error, without a target.
    engine::Vector3 EvadeSimple(const game::CharacterControl* target,
                                const std::vector<engine::Handle<game::CharacterControl>>& enemies,
                                float distance);
    // The mean of the group's positions a frame ahead; the target's position for an empty group.
    static engine::Vector3 Average(const game::CharacterControl& target,
                                   const std::vector<engine::Handle<game::CharacterControl>>& group);

    // Whether the ray hits show `enemy` to `self`: the hits are examined nearest first whatever order they
    // come in (the buffer is sorted), up to the first scenery nearer than √sqrDistance (sight blocked) or
    // the first hit box of the enemy. Triggers, the AI layer and other characters' bodies do not block; a
    // held weapon counts as its owner's chest.
    static bool SeesThrough(std::span<engine::RaycastHit> hits, const game::CharacterControl& self,
                            const game::CharacterControl& enemy, float sqrDistance);

private:
    void ReadMoveVector(game::CharacterControl& character);
    static void ShortenPlayerPath(game::CharacterControl& player, engine::NavMeshAgent& agent,
                                  const engine::Vector3& destination);
    void ScoreTargets(game::CharacterControl& character, float now);
    float Score(const game::CharacterControl& character, const game::CharacterControl& enemy,
                float sqrDistance, float sqrRange, const IDamageSystem* damage, float received,
                const engine::Vector3& cameraForward) const;
    bool InLineOfSight(const game::CharacterControl& character, const game::CharacterControl& enemy,
                       float sqrDistance) const;
    engine::Vector3 Decide(game::CharacterControl& character, const AiTypeConfig& kind, float now,
                           bool& done);
    bool ShouldFlee(const game::CharacterControl& character) const;
    engine::Vector3 Flee(game::CharacterControl& character, const AiTypeConfig& kind, float now, bool& done);
    engine::Vector3 Fight(game::CharacterControl& character, const WeaponControl& weapon, float now);
    engine::Vector3 LostTarget(game::CharacterControl& character, const AiTypeConfig& kind, float now);
    // The anchor's centre, or the start position (once logged as an error) when the anchor has lost its
    // object.
    engine::Vector3 AnchorCentre(const game::CharacterControl& character);
    bool AnchorContains(const game::CharacterControl& character, const engine::Vector3& point);

    // An enemy worth a sight ray at this scoring, in the order the enemies were found.
    struct Candidate {
        float score;
        int order;
        float sqrDistance;
        game::CharacterControl* enemy;
    };
    std::vector<Candidate> m_candidates;
    bool m_anchorMissingLogged = false;
};

}  // namespace game
