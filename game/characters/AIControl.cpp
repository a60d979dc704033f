/*
 * Keeps the AI object on its character and turns a goal point into agent movement and animator
 * input. UpdateManaged follows the character and rebuilds the list of those in range.
 * SetDestination passes a point to UpdateSteering, which corrects it, adds a smoothed separation
 * offset, hands it to the navigation agent and ends in ReadMoveVector, where the agent's answer
 * becomes a local move vector. The working state lives in the character's Fields and Timings, so
 * OnChangeCharacter must have bound a character first. The zero vector is reserved for standing
 * still.
 */
#include "game/characters/AIControl.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "game/characters/AnimatorParameters.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterTemplate.h"
#include "game/characters/ITeamRosters.h"
#include "game/characters/RosterSnapshot.h"
#include "game/characters/TeamStatus.h"
#include "game/core/Layers.h"
#include "game/core/Provider.h"

namespace game {
namespace {

constexpr int kLayerCount = 32;
constexpr float kUnitLength = 0.00001f;
// Only a reservation, not a limit: the lists still grow when more characters are near.
constexpr std::size_t kListCapacity = 50;
// An area mask with bits 0 and 2 set (1 + 4).
constexpr int kWalkAndJumpAreas = 5;

}  // namespace

void AIControl::Fields(engine::FieldTable<AIControl>& t) {
    t.Add("SelfCollider", &AIControl::SelfCollider);
}

void AIControl::Awake() {
    // The aggro sphere serves area queries only; contacts with it would cost every frame for nothing.
    const int layer = gameObject().layer();
    // The setting applies to the whole layer, not just this object, so layer 0 is left alone: an
    // AI object placed there would switch off contacts for everything else on it.
    if (layer != 0)
        for (int other = 0; other < kLayerCount; ++other)
            engine::Physics::IgnoreLayerCollision(layer, other);
    OnChangeCharacter();
}

// Repeats the binding after a character swap. When the parent holds no character it returns early
// and the earlier binding stays. A collider already assigned is kept.
void AIControl::OnChangeCharacter() {
    localTransform = &transform();
    engine::Transform* parent = transform().parent();
    game::CharacterControl* character =
        parent != nullptr ? parent->GetComponentInChildren<game::CharacterControl>(true) : nullptr;
    if (character == nullptr) return;
    if (!SelfCollider) SelfCollider = GetComponent<engine::SphereCollider>();
    CharacterControl = character;
    character->AiControl = this;
    Characters.reserve(kListCapacity);
    character->hostiles.reserve(kListCapacity);
    character->Neighbours.reserve(kListCapacity);
    character->enemies.reserve(kListCapacity);
    m_candidates.reserve(kListCapacity);
}

void AIControl::UpdateManaged() {
    game::CharacterControl* character = CharacterControl.Get();
    if (character == nullptr) return;
    const engine::Vector3 at = character->transform().position();
    // The position is written only when it differs, which spares a transform change for a
    // character standing still.
    if (!(transform().position() == at)) transform().SetPosition(at);
    if (character->IsDead()) {
        gameObject().SetActive(false);
        Characters.clear();
        return;
    }
    // Cleared before the roster lookup, so a missing roster leaves an empty list and not last
    // frame's.
    Characters.clear();
    ITeamRosters* rosters = Provider<ITeamRosters>::Get();
    if (rosters == nullptr) return;
    // Squared distances are compared, strictly: with a range of 10, a squared distance of 99 is in
    // and 100 is out. A range of 0 leaves out even the character itself.
    const float range = character->Fields.AggroRange;
    const engine::Vector3 own = character->transform().position();
    for (const engine::Handle<game::CharacterControl>& member : RosterSnapshot::Members(*rosters)) {
        const game::CharacterControl* other = member.Get();
        if (other != nullptr &&
            engine::Vector3::SqrDistance(other->transform().position(), own) < range * range)
            Characters.push_back(member);
    }
}

bool AIControl::WithinSight(const game::CharacterControl* target, float fov) const {
    const game::CharacterControl* character = CharacterControl.Get();
    if (target == nullptr || character == nullptr) return false;
    engine::Vector3 d = target->transform().position() - character->transform().position();
    d.y = 0.0f;
    const engine::Vector3 f = character->transform().forward();
    // With both standing on the same spot there is no direction to measure, so the angle counts as
    // 0 and any positive field of view sees the target. Otherwise half the field applies to either
    // side: 180 accepts up to 90 degrees left or right.
    if (d.Magnitude() * f.Magnitude() < 1e-15f) return fov / 2.0f > 0.0f;
    return engine::Vector3::Angle(d, f) < fov / 2.0f;
}

// Remembers the point as requested, before the corrections made in UpdateSteering. A zero request
// leaves lastTarget untouched, so fleeing and searching can return to the last real goal.
void AIControl::SetDestination(const engine::Vector3& target) {
    UpdateSteering(target);
    game::CharacterControl* character = CharacterControl.Get();
    if (character == nullptr || target == engine::Vector3::Zero()) return;
    character->Fields.lastTarget = target;
    character->Timings.moveTime = engine::Time::time();
}

void AIControl::UpdateSteering(engine::Vector3 poi) {
    game::CharacterControl* character = CharacterControl.Get();
    if (character == nullptr) return;
    // Leaves before ReadMoveVector, so the move vector and the animator parameters keep their
    // previous values while the idle state finishes.
    if (character->CharacterTemplate != nullptr && character->CharacterTemplate->WaitForIdleStateFinish &&
        character->IsInIdleState())
        return;
    const AgentConfig& config = game::CharacterControl::Config().AgentConfig;
    engine::Transform& body = character->transform();
    const engine::Vector3 own = body.position();
    const bool player = character->IsPlayer();
    // Sprinting replaces whatever was asked for, and must come before the zero test: a sprinting
    // character keeps running even when told to stand still.
    if (character->Flags.IsSprinting) poi = own + body.forward() * 2.0f;
    if (poi == engine::Vector3::Zero()) {
        poi = own;
    } else {
        character->Timings.lastMove = engine::Time::time();
        if (player && config.GLOBAL_ValidatePlayerMovement) {
            // The ray runs parallel to the line from the character to the goal, raised by 0.8 so
            // that it clears the ground.
            const engine::Vector3 origin = own + engine::Vector3::Up() * 0.8f;
            const engine::Vector3 toward = poi - own;
            const float distance = toward.Magnitude();
            if (distance > kUnitLength) {
                // Static to avoid filling the stack on each call. At most 100 hits are considered,
                // and the contents are valid only within this call.
                static std::array<engine::RaycastHit, 100> hits;
                // Weapons and the shots in flight, the character's own among them, never block the way.
                const int blocking =
                    engine::Physics::kDefaultRaycastLayers & ~(1 << static_cast<int>(game::Layers::Weapon));
                const int count =
                    engine::Physics::RaycastNonAlloc(engine::Ray(origin, toward / distance), hits, distance,
                                                     blocking, engine::QueryTriggerInteraction::Ignore);
                // A wall in the way: walk to the mesh point at the hit nearest the goal instead.
                const engine::RaycastHit* closest = nullptr;
                // Nearness is measured from the goal, not from the character: with the goal 10 m
                // away and hits at 3 m and 8 m, the one at 8 m is chosen.
                for (int i = 0; i < count; ++i) {
                    const engine::Collider* collider = hits[static_cast<std::size_t>(i)].collider;
                    if (collider != nullptr &&
                        collider->GetComponentInParent<game::CharacterControl>(true) != nullptr)
                        continue;  // characters do not block the way
                    if (closest == nullptr ||
                        engine::Vector3::SqrDistance(hits[static_cast<std::size_t>(i)].point, poi) <
                            engine::Vector3::SqrDistance(closest->point, poi))
                        closest = &hits[static_cast<std::size_t>(i)];
                }
                engine::NavMeshHit meshHit;
                // When no mesh point lies within 1 m of the hit, the requested goal stays as it
                // was.
                if (closest != nullptr && !(closest->point == engine::Vector3::Zero()) &&
                    engine::NavMesh::SamplePosition(closest->point, meshHit, 1.0f, 1))
                    poi = meshHit.position;
            }
        }
    }
    character->Fields.poiDump = poi;
    engine::NavMeshAgent* agent = character->NavMeshAgent.Get();
    // Without a usable agent no destination is set, and the own position is recorded as the move
    // target. The move vector is still refreshed below.
    if (agent == nullptr || !agent->isOnNavMesh() || character->Flags.IsFloating) {
        character->Fields.lastMoveTarget = own;
    } else {
        engine::Vector3 separation;
        if (!character->Flags.IsBurning && !character->IsLayingDown())
            separation = character->DetermineFlockParameters(0.5f).separation;
        // Separation fades over the last half metre, so neighbours do not keep pushing a character
        // off the spot it has reached: at 0.25 m left the factor is 0.5, from 0.5 m on it is 1.
        separation *= engine::Mathf::Clamp(2.0f * agent->remainingDistance(), 0.0f, 1.0f);
        // The offset and its velocity persist in the character, so separation eases in and out
        // instead of jerking the destination about.
        character->Fields.separationDump = engine::Vector3::SmoothDamp(
            character->Fields.separationDump, separation, character->Fields.separationDumpVelocity, 0.1f,
            engine::Mathf::Infinity, engine::Time::DeltaTime());
        const engine::Vector3 destination = poi + character->Fields.separationDump;
        // Compared with a squared distance, so 0.01 means 0.1 m. Smaller shifts do not trigger a
        // new path, which would otherwise be requested almost every frame because of the changing
        // separation.
        const float threshold =
            player ? config.MinDestinationDistanceThreshold * config.MinDestinationDistanceThreshold : 0.01f;
        if (engine::Vector3::SqrDistance(destination, character->Fields.lastDestination) > threshold) {
            agent->SetDestination(destination);
            character->Fields.lastDestination = destination;
        }
        // Stored without the separation offset. ShortenPlayerPath may overwrite it, so it has to
        // run afterwards.
        character->Fields.lastMoveTarget = poi;
        if (player && config.GLOBAL_SimplifyPlayerPath) ShortenPlayerPath(*character, *agent, destination);
    }
    ReadMoveVector(*character);
}

// A winding path is cut to its straight part: up to where the mesh stops a straight walk, or, when nothing
// stops it, to the last corner kept. A path over an off-mesh link (two corners the mesh does not join) stays
// whole: a straight walk would end at the link and leave the tapped point out of reach.
void AIControl::ShortenPlayerPath(game::CharacterControl& player, engine::NavMeshAgent& agent,
                                  const engine::Vector3& destination) {
    const AgentConfig& config = game::CharacterControl::Config().AgentConfig;
    const int corners = agent.path().GetCornersNonAlloc(player.navMeshCorners);
    const int kept = config.GLOBAL_PlayerPathMaxCorners;
    // A negative limit turns shortening off. Past this test corners exceeds kept, which makes the
    // index kept valid below: with a limit of 3 and 5 corners, the fourth corner is the goal.
    if (kept < 0 || corners <= kept) return;
    engine::NavMeshHit hit;
    for (int i = 1; i < corners; ++i)
        if (engine::NavMesh::Raycast(player.navMeshCorners[static_cast<std::size_t>(i - 1)],
                                     player.navMeshCorners[static_cast<std::size_t>(i)], hit,
                                     kWalkAndJumpAreas))
            return;
    agent.ResetPath();
    const engine::Vector3 own = player.transform().position();
    engine::Vector3 goal;
    if (engine::NavMesh::Raycast(own, destination, hit, kWalkAndJumpAreas)) {
        // When the straight walk would end closer than the cutoff, the player stays put: the path
        // is already reset and no new one is set.
        if (engine::Vector3::Distance(hit.position, own) < config.GLOBAL_PlayerPathNavhitCutoff) {
            player.Fields.lastMoveTarget = own;
            return;
        }
        goal = hit.position;
    } else {
        goal = player.navMeshCorners[static_cast<std::size_t>(kept)];
    }
    // lastDestination still holds the full destination, so UpdateSteering does not restore the
    // long path until the destination moves beyond its threshold.
    agent.SetDestination(goal);
    player.Fields.lastMoveTarget = goal;
}

void AIControl::ReadMoveVector(game::CharacterControl& character) {
    const AgentConfig& config = game::CharacterControl::Config().AgentConfig;
    engine::NavMeshAgent* agent = character.NavMeshAgent.Get();
    engine::Transform& body = character.transform();
    engine::Vector3 move;
    if (agent != nullptr && !character.Flags.IsFloating) {
        // In the character's own axes, z is ahead and x is sideways. Without an agent, or while
        // floating, the vector stays zero.
        move = body.InverseTransformDirection(agent->steeringTarget() - body.position());
        // Further than 1 m from the end, x and z are scaled to full ground speed whatever the
        // slope: (3, 0, 4) gives (0.6, 0, 0.8). Nearer, the raw offset remains, so an offset of
        // 0.4 m gives a speed of 0.4 and the character slows as it arrives.
        if (agent->isOnNavMesh() && agent->remainingDistance() > 1.0f) {
            const engine::Vector3 ground = engine::Vector3(move.x, 0.0f, move.z).Normalized();
            move = move.Normalized();
            move.x = ground.x;
            move.z = ground.z;
        }
    }
    if (move.Magnitude() < config.MinMoveDistanceThreshold) move = engine::Vector3::Zero();
    character.MoveVector = move;
    character.MoveTarget = agent != nullptr ? agent->steeringTarget() : body.position();
    character.MoveDirectionalSpeed = std::min(move.Magnitude(), 1.0f);
    engine::Animator* animator = character.Animator();
    if (animator == nullptr) return;
    const AnimatorParameters& p = AnimatorParameters::Get();
    const float dt = engine::Time::DeltaTime();
    // An agent-driven body needs only a forward amount, taken from the vector's length and so
    // never negative. Otherwise the signed z and x drive walking and turning separately, backwards
    // included.
    if (character.StaticFlags.NavAgentMovement) {
        animator->SetFloat(p.Forward, std::min(move.Magnitude(), 1.0f), 0.1f, dt);
    } else {
        animator->SetFloat(p.Forward, engine::Mathf::Clamp(move.z, -1.0f, 1.0f), 0.1f, dt);
        animator->SetFloat(p.Turn, engine::Mathf::Clamp(move.x, -1.0f, 1.0f), 0.1f, dt);
    }
}

}  // namespace game
