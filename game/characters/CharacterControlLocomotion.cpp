/*
 * Moves and turns the character and keeps its navigation agent in step with its body. UpdatePlayer
 * picks the player's destination each time it runs, from the round's end, a point of interest or
 * the input. UpdateRotation chooses one facing by priority and turns toward it at a limited rate,
 * while OnAnimatorMove applies the walk or the animation's motion to the body and then reports the
 * position to the agent. The timers in Timings link these steps: several use zero for not running,
 * so they must be cleared when their condition ends.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Camera.h"
#include "game/characters/AIControl.h"
#include "game/characters/AnimationTags.h"
#include "game/characters/AnimatorParameters.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterLinkMover.h"
#include "game/characters/ICharacterCamera.h"
#include "game/characters/IUsable.h"
#include "game/characters/WeaponControl.h"
#include "game/core/CharacterProfile.h"
#include "game/core/ILevelStatus.h"
#include "game/core/Provider.h"

namespace game {
namespace {

constexpr float kUnitLength = 0.00001f;
// Squared, like the distances it is compared with, which saves a square root.
constexpr float kFacedTargetSqrRange = 75.0f * 75.0f;
constexpr float kMinOutOfRangeSqr = 25.0f;
constexpr float kOutOfRangeDelay = 0.5f;   // s out of range before the body turns to its path instead
// In square metres, so about 0.32 m.
constexpr float kSqrStillSteering = 0.1f;  // a steering target this close means standing

// Gives zero for a vector too short to have a direction, where dividing would yield huge or
// invalid numbers.
engine::Vector3 Unit(const engine::Vector3& v) {
    return v.Magnitude() > kUnitLength ? v / v.Magnitude() : engine::Vector3::Zero();
}

// Zero when the vector points straight up or down, so callers must be ready for a result without
// direction.
engine::Vector3 Planar(engine::Vector3 v) {
    v.y = 0.0f;
    return Unit(v);
}

}  // namespace

// Directions relative to the player's camera. Without a camera offering them, the main camera's yaw (or,
// without one, the character's own) stands in, with unit smoothing.
engine::Vector3 CharacterControl::CameraDirection(float forward, float right, float scale) const {
    if (const ICharacterCamera* camera = Provider<ICharacterCamera>::Get())
        return camera->TransformDirection(forward, right, scale);
    const engine::Vector3 f = CameraPlanarForward();
    // With forward (0, 0, 1) this gives (1, 0, 0), the right-hand side; swapping the operands
    // would mirror left and right.
    const engine::Vector3 r = engine::Vector3::Cross(engine::Vector3::Up(), f);
    return (f * forward + r * right) * scale;
}

engine::Vector3 CharacterControl::CameraPlanarForward() const {
    if (const ICharacterCamera* camera = Provider<ICharacterCamera>::Get()) return camera->PlanarForward();
    const engine::Camera* main = engine::Camera::Main();
    const engine::Vector3 f = Planar(main != nullptr ? main->transform().forward() : transform().forward());
    // A camera looking straight down has no planar direction, so world forward stands in and this
    // fallback does not return zero.
    return f == engine::Vector3::Zero() ? engine::Vector3::Forward() : f;
}

// Characters other than the player turn to where they walk, and so does a player without a
// character camera; otherwise the camera's setting decides.
bool CharacterControl::TurnsTowardMoveVector() const {
    const ICharacterCamera* camera = Provider<ICharacterCamera>::Get();
    return !IsPlayer() || camera == nullptr || camera->RotateCharacterToMoveVector();
}

// Destinations go through the AI control even for the player; without one the call does nothing.
void CharacterControl::SetDestination(const engine::Vector3& point) {
    if (AIControl* ai = AiControl.Get()) ai->SetDestination(point);
}

// The checks run in order of precedence, and each early return shuts out the later ones: a
// knocked-out player does nothing, the end of the round overrides a point of interest, and that
// overrides the player's input and automatic fire.
void CharacterControl::UpdatePlayer() {
    const float now = engine::Time::time();
    if (now < Timings.koTime) return;
    ILevelStatus* level = Provider<ILevelStatus>::Get();
    if (level != nullptr && level->State().IsRoundOver) {
        OnPlayerRoundOver();
        return;
    }
    if (engine::Animator* animator = Animator()) {
        // While paused, scaled time would freeze a weapon switch, so the animator runs on unscaled
        // time for one real second after it: a switch at 10.0 s plays on at 10.6 s and is back to
        // normal mode at 11.0 s.
        const bool switchPlaysOn =
            level != nullptr && level->IsPaused() &&
            engine::Time::RealtimeSinceStartup() - Timings.weaponSwitchTimeUnscaled < 1.0f;
        animator->updateMode =
            switchPlaysOn ? engine::AnimatorUpdateMode::UnscaledTime : engine::AnimatorUpdateMode::Normal;
    }
    if (engine::Transform* poi = POI.Get()) {
        SetDestination(poi->position());
        return;
    }
    UpdateInput();
    AutoFire();
}

void CharacterControl::OnPlayerRoundOver() {
    Target.Reset();
    // A dead character's agent is switched off, a living one's is switched on for the walk below.
    if (engine::NavMeshAgent* agent = NavMeshAgent.Get()) agent->SetEnabled(!IsDead());
    if (IsDead()) return;
    if (Flags.Cheering) {
        SetDestination(engine::Vector3::Zero());
        return;
    }
    // Despite its name this field is used as a position: the player walks there and cheers once
    // within 1.5 m. The Cheering flag keeps the trigger from firing again.
    if (engine::Vector3::Distance(transform().position(), Fields.endScreenVelocity) <= 1.5f) {
        Flags.Cheering = true;
        if (engine::Animator* animator = Animator()) animator->SetTrigger(AnimatorParameters::Get().Cheering);
    } else {
        SetDestination(Fields.endScreenVelocity);
    }
}

void CharacterControl::Sprint() {
    // The time reaches just 0.1 s ahead, so the call must be repeated for sprintTime to stay ahead
    // of the clock.
    if (CanSprint() && !Flags.IsReloading) Timings.sprintTime = engine::Time::time() + 0.1f;
}

void CharacterControl::StopSprint() {
    Timings.sprintTime = 0.0f;
    Flags.IsSprinting = false;
    Timings.extraSprintTime = engine::Time::time() + 0.1f;
}

// Eases the animator's values toward zero with a damping time of 0.1 s, so one call does not bring
// them all the way; the agent itself is not stopped here.
void CharacterControl::StopAllMovement() {
    engine::Animator* animator = Animator();
    if (animator == nullptr) return;
    const AnimatorParameters& p = AnimatorParameters::Get();
    animator->SetFloat(p.Forward, 0.0f, 0.1f, engine::Time::DeltaTime());
    animator->SetFloat(p.Turn, 0.0f, 0.1f, engine::Time::DeltaTime());
}

// Moves the agent, its next position and its destination to the same point, so that it does not
// set off for its former goal afterwards. The agent is enabled first, since a disabled one cannot
// be placed on the mesh.
void CharacterControl::Warp(const engine::Vector3& point) {
    engine::NavMeshAgent* agent = NavMeshAgent.Get();
    if (agent == nullptr) return;
    if (!agent->enabled()) agent->SetEnabled(true);
    agent->Warp(point);
    agent->SetNextPosition(point);
    agent->SetDestination(point);
}

// Brings the agent to where the body stands now, for use after the body has moved without it.
void CharacterControl::SyncNavmeshAgent() {
    Warp(transform().position());
}

// Both ends are first snapped to the mesh within 1.5 m. If either fails, the result is false and
// navMeshPath keeps its former content; a usable path needs at least two corners.
bool CharacterControl::UpdatePath(const engine::Vector3& point) {
    engine::NavMeshHit from, to;
    if (!engine::NavMesh::SamplePosition(transform().position(), from, 1.5f, engine::NavMesh::AllAreas) ||
        !engine::NavMesh::SamplePosition(point, to, 1.5f, engine::NavMesh::AllAreas))
        return false;
    engine::NavMesh::CalculatePath(from.position, to.position, engine::NavMesh::AllAreas, navMeshPath);
    return navMeshPath.GetCornersNonAlloc(navMeshCorners) > 1;
}

// Sums over the neighbours in range and turns the averages into unit directions. A factor below 1
// lets enemies come closer than team mates before they count.
CharacterControl::FlockVectors CharacterControl::DetermineFlockParameters(float enemyAvoidanceFactor) const {
    FlockVectors result;
    // Combat widens the range by a quarter: with avoidanceRadius 2 and an enemy factor of 0.5, an
    // enemy counts within 1.25 m in combat and 1 m outside it.
    const float reach = IsInCombat() ? 1.25f : 1.0f;
    int counted = 0;
    for (const engine::Handle<CharacterControl>& handle : Neighbours) {
        const CharacterControl* other = handle.Get();
        // A handle may no longer lead to a character, and the list may hold this character itself.
        if (other == nullptr || other->InstanceID == InstanceID) continue;
        const float radius = other->StaticFields.Team == StaticFields.Team
                                 ? avoidanceRadius
                                 : avoidanceRadius * enemyAvoidanceFactor;
        if (engine::Vector3::Distance(other->Fields.position, Fields.position) >= reach * radius) continue;
        result.alignment += other->Fields.agentVelocity;
        result.cohesion += other->Fields.position;
        result.separation += other->Fields.position - Fields.position;
        ++counted;
    }
    // Without a neighbour in range there is nothing to average, and n would be zero.
    if (counted == 0) return result;
    const float n = static_cast<float>(counted);
    result.alignment = Unit(result.alignment / n);
    // Cohesion points to the neighbours' centre and separation away from it: with neighbours 1 m
    // and 3 m off along x, cohesion is (1, 0, 0) and separation (-1, 0, 0).
    result.cohesion = Unit(result.cohesion / n - Fields.position);
    result.separation = Unit(result.separation / n) * -1.0f;
    return result;
}

// Takes layer 1 out of the pose for the jump; NavmeshLinkEnd must follow to restore its weight and
// clear IsJumping.
void CharacterControl::NavmeshLinkStart(const engine::OffMeshLinkData& /*link*/) {
    Timings.jumpStartTime = engine::Time::time();
    engine::Animator* animator = Animator();
    if (animator == nullptr) return;
    if (animator->layerCount() > 1) animator->SetLayerWeight(1, 0.0f);
    animator->SetTrigger(AnimatorParameters::Get().JumpStart);
    animator->SetBool(AnimatorParameters::Get().IsJumping, true);
}

// The end time is recorded even without an animator, as the start time is.
void CharacterControl::NavmeshLinkEnd(const engine::OffMeshLinkData& /*link*/) {
    engine::Animator* animator = Animator();
    if (animator != nullptr && animator->layerCount() > 1) animator->SetLayerWeight(1, 1.0f);
    Timings.jumpEndTime = engine::Time::time();
    if (animator != nullptr) animator->SetBool(AnimatorParameters::Get().IsJumping, false);
}

void CharacterControl::UpdateRotation() {
    // Cleared first, so that it holds just for calls that reach the first-person branch below.
    Flags.StaticCameraRotation = false;
    const AnimationTags& tags = AnimationTags::Get();
    const ILevelStatus* level = Provider<ILevelStatus>::Get();
    const int tag = Fields.AnimationStateTagHash;
    const bool attacking = tag == tags.Melee || tag == tags.Fire || tag == tags.PreAttack;
    // With NavAgentMovement the body is turned here only during melee, fire or the moment before
    // an attack.
    if (IsDead() || IsLayingDown() || tag == tags.Throw ||
        (IsPlayer() && level != nullptr && !level->IsPlaying()) || IsDialogActive() || IsInIdleState() ||
        (StaticFlags.NavAgentMovement && !attacking))
        return;
    const float now = engine::Time::time();
    ICharacterCamera* camera = Provider<ICharacterCamera>::Get();
    engine::Transform& body = transform();
    const engine::Vector3 planarForward = Planar(body.forward());
    // Gives the stored direction a valid start; later it keeps the last facing chosen.
    if (Fields.currentDirection.SqrMagnitude() < kUnitLength * kUnitLength)
        Fields.currentDirection = planarForward;

    // Makes up for the camera reset that LockCameraOnTarget put off while the player was looking
    // around.
    if (IsPlayer() && !IsLookInput() && Fields.PendingLookRotationReset && CharacterProfile != nullptr &&
        CharacterProfile->CameraAutoFollow && camera != nullptr && !camera->NoAutoForward()) {
        camera->ResetManualLookY();
        Fields.PendingLookRotationReset = false;
    }
    float turnSpeed = now < Timings.weaponMeleeTime ? 275.0f : 225.0f;  // degrees per second
    // Set when the body turns to something other than a target, which selects another camera
    // smoothing below.
    bool noTarget = false;
    engine::Vector3 desired = planarForward;
    IUsable* usable = Fields.UsableObject.Get();
    // The turn toward a usable begins beyond 45 degrees, or at any angle while NeedFacing is set.
    // Closer than 0.1 m the offset gives no dependable direction, so it is skipped.
    const engine::Vector3 toUsable =
        usable != nullptr ? usable->transformSnapshot().position - body.position() : engine::Vector3::Zero();
    if (IsSprinting()) {
        desired = CameraPlanarForward();
    } else if (usable != nullptr && usable->RequiresFacing() &&
               (usable->UsableUserState().NeedFacing ||
                engine::Vector3::Angle(body.forward(), toUsable) > 45.0f) &&
               toUsable.Magnitude() >= 0.1f) {
        usable->SetUsableUserState({true});
        desired = toUsable;
        noTarget = true;
    } else if (!Flags.CanRotate) {
        // Keeps the current heading; just a tilt is levelled out, since the direction is flattened
        // below.
        desired = body.forward();
        turnSpeed *= 4.0f;
    } else if (Flags.IsScopeActive || (Flags.ManualAim && !IsSprinting())) {
        // Without an aim transform the heading stays as it is.
        if (engine::Transform* aim = AimTargetTransform.Get()) desired = aim->position() - body.position();
    } else if (const CharacterControl* target = RotationTarget()) {
        // RotationTarget returns a character only if a weapon is present, which FaceTarget relies
        // on.
        if (!FaceTarget(*target, now, desired, noTarget)) return;
    } else {
        // Zero means the timer is not running; FaceTarget resets it as soon as a target is faced.
        if (Timings.noTargetTime == 0.0f) Timings.noTargetTime = now;
        Timings.outOrRangeTime = 0.0f;
        if (!IsPlayer() || !Flags.FirstPerson) {
            // Waits half a second after losing a target before turning to the walk, so a brief
            // loss does not swing the body round.
            if (MoveVector.Magnitude() >= 0.5f && now - Timings.noTargetTime >= 0.5f)
                desired = TurnsTowardMoveVector() ? Unit(body.TransformDirection(MoveVector))
                                                  : CameraPlanarForward();
        } else {
            Flags.StaticCameraRotation = true;
            // Raises 225 degrees per second to 2250, so the body keeps up with the first-person
            // view.
            turnSpeed *= 10.0f;
            desired = CameraPlanarForward();
        }
        // Comes last because a surprised character looks at what drew its attention whatever
        // direction was chosen above, if that is in sight or nearer than 3 m.
        const CharacterControl* attraction = Fields.attraction.Get();
        const AIControl* ai = AiControl.Get();
        if (IsSurprised() && attraction != nullptr &&
            ((ai != nullptr && ai->WithinSight(attraction, 180.0f)) ||
             engine::Vector3::Distance(attraction->transform().position(), body.position()) < 3.0f))
            desired = attraction->transform().position() - body.position();
    }
    desired = Planar(desired);
    // No usable direction, so the rotation and currentDirection both stay.
    if (desired == engine::Vector3::Zero()) return;
    Fields.currentDirection = desired;

    const float dt = engine::Time::DeltaTime();
    // The largest turn for this call, in degrees.
    float step = turnSpeed * dt;
    if (IsPlayer()) {
        const float smoothing = camera == nullptr ? 1.0f
                                : noTarget        ? camera->SmoothNoTarget()
                                                  : camera->SmoothRelaxed();
        step = turnSpeed * smoothing * dt;
        if (!IsSprinting() && Flags.ManualAim)
            step = turnSpeed * (camera != nullptr ? camera->SmoothManualAim() : 1.0f);
    }
    const engine::Quaternion from = body.rotation();
    const engine::Quaternion to = engine::Quaternion::LookRotation(desired);
    // A quaternion and its negative are the same rotation, so the sign must not matter; otherwise
    // a small turn could be measured as a large one.
    const float dot = std::fabs(engine::Quaternion::Dot(from, to));
    // Below about 0.16 degrees the body snaps to the goal, which also keeps the division by the
    // angle away from zero.
    if (dot > 0.999999f) {
        if (!(from == to)) body.SetRotation(to);
        return;
    }
    // Rounding can push the dot product past 1, where acos has no result.
    const float angle = 2.0f * std::acos(std::min(dot, 1.0f)) * engine::Mathf::Rad2Deg;
    // Slerp wants a fraction of the whole turn: a step of 4.5 degrees out of 90 gives 0.05, and
    // the limit of 1 prevents overshooting.
    body.SetRotation(engine::Quaternion::Slerp(from, to, std::min(1.0f, step / angle)));
}

// Null without a weapon, without a living target, or when it is more than 75 m away;
// UpdateRotation then treats the character as having no target.
const CharacterControl* CharacterControl::RotationTarget() const {
    const CharacterControl* target = Target.Get();
    if (!Weapon || target == nullptr || target->IsDead()) return nullptr;
    return (target->Fields.position - Fields.position).SqrMagnitude() > kFacedTargetSqrRange ? nullptr
                                                                                             : target;
}

// The body faces a target in the weapon's reach; one out of reach for a while, the way it walks. False when
// it stands out of reach and should not turn this frame.
bool CharacterControl::FaceTarget(const CharacterControl& target, float now, engine::Vector3& desired,
                                  bool& noTarget) {
    // Must be reset here, so that the half second in UpdateRotation counts from the moment the
    // target is lost.
    Timings.noTargetTime = 0.0f;
    Timings.lastTargetTime = now;
    const WeaponControl& weapon = *Weapon.Get();
    // A fleeing character with an automatic firearm keeps facing targets within its aggro range
    // instead of the weapon's own.
    const float reach = IsFleeing() && weapon.IsAutomaticFirearm() ? Fields.AggroRange : weapon.Range().Max;
    // The reach is at least 5 m: a weapon with a range of 2 m gives max(4, 25) = 25.
    const float sqrReach = std::max(reach * reach, kMinOutOfRangeSqr);
    const engine::Vector3& position = transform().position();
    // Until throwableFire has passed, the target counts as in reach, so the body goes on facing
    // it.
    if ((target.Fields.position - Fields.position).SqrMagnitude() > sqrReach && now > Timings.throwableFire) {
        // Holds a deadline, not a start: a target that leaves reach at 10.0 s is still faced until
        // 10.5 s.
        if (Timings.outOrRangeTime == 0.0f) Timings.outOrRangeTime = now + kOutOfRangeDelay;
        if (now > Timings.outOrRangeTime) {
            // A standing character has no path to turn to, so the caller is told to leave the
            // rotation alone.
            if ((MoveTarget - position).SqrMagnitude() <= kSqrStillSteering) return false;
            desired = TurnsTowardMoveVector() ? Unit(transform().TransformDirection(MoveVector))
                                              : CameraPlanarForward();
            noTarget = IsPlayer() && now > Timings.weaponMeleeTime;
            return true;
        }
    } else {
        // Back in reach, so the next departure gets the full delay again.
        Timings.outOrRangeTime = 0.0f;
    }
    if (IsPlayer()) LockCameraOnTarget(target);
    desired = target.transform().position() - position;
    return true;
}

// A new target re-centres the auto-following camera's look: at once, or once no finger looks.
void CharacterControl::LockCameraOnTarget(const CharacterControl& target) {
    const int id = target.gameObject().GetInstanceID();
    ICharacterCamera* camera = Provider<ICharacterCamera>::Get();
    // The lock is not recorded while the camera cannot follow, so the same target is tried again
    // on later calls. Once recorded, it is not re-centred a second time.
    if (Fields.TargetLock == id || CharacterProfile == nullptr || !CharacterProfile->CameraAutoFollow ||
        camera == nullptr || camera->NoAutoForward())
        return;
    Fields.TargetLock = id;
    if (IsLookInput())
        Fields.PendingLookRotationReset = true;
    else
        camera->ResetManualLookY();
}

void CharacterControl::OnAnimatorMove() {
    const ILevelStatus* level = Provider<ILevelStatus>::Get();
    if (level != nullptr &&
        (level->IsPaused() || level->IsInMenu() || level->IsWorldMap() || level->IsExiting()))
        return;
    // The floor of 0.01 s keeps the division by t below valid when the frame time is zero.
    const float t = std::max(
        engine::Time::InFixedStep() ? engine::Time::FixedDeltaTime() : engine::Time::DeltaTime(), 0.01f);
    engine::Transform& body = transform();
    const engine::Vector3 position = body.position();
    const float velocitySmoothing = Config().AgentConfig.VelocitySmoothing;
    engine::Vector3& velocity = Fields.agentVelocity;
    // A value that is not finite would carry over from one call to the next, since each velocity
    // is built on the last.
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z))
        velocity = engine::Vector3::Zero();
    // Measured from the distance the body really covered: 0.1 m in 0.02 s aims at 5 m/s, and the
    // stored value approaches that by at most t * velocitySmoothing per call.
    velocity = engine::Vector3::MoveTowards(velocity, (position - Fields.lastTransformPosition) / t,
                                            t * velocitySmoothing);
    // Must follow the velocity step, which needs the old position, and precede the returns below,
    // or the next measured distance would span several calls.
    Fields.lastTransformPosition = position;
    if (IsPlayer() && Flags.IsDestroyed) return;
    if (StaticFlags.NavAgentMovement) {
        // In this mode only the agent's speed is set, and no position is written here.
        NavmeshMoveAutomatic();
        return;
    }
    const AnimationTags& tags = AnimationTags::Get();
    const int tag = Fields.AnimationStateTagHash;
    if (tag == tags.Jump) return;
    engine::Animator* animator = Animator();
    engine::Vector3 v;
    if (tag == tags.Grounded_K) {
        float start = 1.0f;
        if (Config().AgentConfig.StartMovementSmoothing) {
            const bool moving = IsMoving();
            // Eases a factor between 0 and 1, faster when stopping than when starting, so that
            // walking does not begin at full speed. With the setting off the factor stays 1.
            Fields.moveStart =
                engine::Mathf::SmoothDamp(Fields.moveStart, moving ? 1.0f : 0.0f, Fields.moveStartDump,
                                          moving ? 0.1f : 0.05f, 100.0f, t);
            start = Fields.moveStart;
        }
        v = (body.forward() * MoveVector.z + body.right() * MoveVector.x) * Fields.CurrentMovementSpeed * t *
            engine::Time::TimeScale() * start;
        Fields.animatorDelta = v;
    } else {
        v = animator != nullptr ? animator->deltaPosition() : engine::Vector3::Zero();
        // Stored before the motion is dropped or scaled below, so it holds what the animation
        // asked for.
        Fields.animatorDelta = v;
        // Only a motion can leave the mesh: a body at rest, or in a use, needs no mesh look-up.
        const bool still = v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
        engine::NavMeshHit hit;
        // A step that would end more than 0.15 m from the mesh is dropped whole, so the body stays
        // where it is.
        if (tag == tags.Use || (!still && !engine::NavMesh::SamplePosition(position + v, hit, 0.15f, 1)))
            v = engine::Vector3::Zero();
        else if (tag == tags.Melee)
            v *= Fields.AttackMotionScale;
    }
    engine::Vector3 next = position + v;
    engine::NavMeshAgent* agent = NavMeshAgent.Get();
    // The height comes from the agent, which follows the mesh, unless the character floats.
    if (agent != nullptr && !Flags.IsFloating) next.y = agent->nextPosition().y;
    const game::CharacterLinkMover* mover = CharacterLinkMover.Get();
    if (agent != nullptr && agent->isOnOffMeshLink() && (mover == nullptr || !mover->isConsumed)) {
        // A character that can jump and has a link mover is not positioned here while on the link;
        // for others the link is completed at once.
        if (StaticFlags.CanJump && mover != nullptr) return;
        agent->CompleteOffMeshLink();
    }
    // An unchanged position is not written: a write moves every body under the character.
    if (!(next == position)) body.SetPosition(next);
    // Reported even when the body did not move, so that agent and body do not drift apart.
    if (agent != nullptr) agent->SetNextPosition(next);
}

// Limits the agent to the speed the animation really shows. With a wanted speed of 4 and an
// animation that moves 0.04 m in 0.02 s, the observed speed is 2 and the agent gets 2.
void CharacterControl::NavmeshMoveAutomatic() {
    const float t = std::max(
        engine::Time::InFixedStep() ? engine::Time::FixedDeltaTime() : engine::Time::DeltaTime(), 0.01f);
    engine::NavMeshAgent* agent = NavMeshAgent.Get();
    if (agent == nullptr) return;
    // Stays zero without an animator outside the Grounded_K state, and the agent then stands
    // still.
    float observed = 0.0f;
    if (Fields.AnimationStateTagHash == AnimationTags::Get().Grounded_K) {
        const engine::Transform& body = transform();
        observed =
            ((body.forward() * MoveVector.z + body.right() * MoveVector.x) * Fields.CurrentMovementSpeed)
                .Magnitude();
    } else if (const engine::Animator* animator = Animator()) {
        observed = animator->deltaPosition().Magnitude() / t;
    }
    agent->speed = std::min(Fields.CurrentMovementSpeed, observed);
}

}  // namespace game
