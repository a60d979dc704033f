/*
 * Answers questions about a character's condition, position and surroundings without changing it.
 * Timed conditions compare the engine clock with stamps in Timings, while others compare the
 * current animation tag with known hashes. The broader answers, such as CanSprint and
 * CanNegotiate, are built from the simpler ones, so a change to one of those spreads to them and
 * to the per-frame state step. Position queries prefer what the IK solver produced over the raw
 * bones.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/AnimationTags.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterTemplate.h"
#include "game/characters/ICharacterCamera.h"
#include "game/characters/IDialogService.h"
#include "game/characters/ITeamRosters.h"
#include "game/characters/TeamStatus.h"
#include "game/characters/WeaponControl.h"
#include "game/core/CharacterProfile.h"
#include "game/core/ILevelStatus.h"
#include "game/core/Provider.h"

namespace game {
namespace {

float Now() {
    return engine::Time::time();
}

// The level's player: the player member of the player's roster.
const CharacterControl* LevelPlayer() {
    ITeamRosters* rosters = Provider<ITeamRosters>::Get();
    TeamStatus* roster = rosters != nullptr ? rosters->FindTeam(0) : nullptr;
    if (roster == nullptr) return nullptr;
    // Members whose handle yields nothing are skipped, and the first player found wins. The search
    // runs anew on each call, so each player distance below walks the roster.
    for (const engine::Handle<CharacterControl>& member : roster->Characters)
        if (const CharacterControl* character = member.Get(); character != nullptr && character->IsPlayer())
            return character;
    return nullptr;
}

}  // namespace

// koTime is a deadline, not a start time. UpdateState sets it back to zero once it has passed.
bool CharacterControl::IsKnockedDown() const {
    return Now() < Timings.koTime;
}

// Also holds after the deadline while the KO animation is still tagged, so a character getting up
// does not count as standing too early.
bool CharacterControl::IsLayingDown() const {
    return IsKnockedDown() || Fields.AnimationStateTagHash == AnimationTags::Get().KO;
}

// Alarm starts after a delay and ends at a deadline, with both ends excluded: with a delay stamp
// of 10.2 and an end of 17, it holds at 12 but not at 10.2 or 17.
bool CharacterControl::IsAlarmed() const {
    const float now = Now();
    return now > Timings.alarmDelay && now < Timings.alarmTime;
}

// Works as a window like the alarm, but fleeing overrides it.
bool CharacterControl::IsSurprised() const {
    const float now = Now();
    return !IsFleeing() && now > Timings.surpriseDelay && now < Timings.surpriseTime;
}

bool CharacterControl::IsFleeing() const {
    return Now() < Timings.fleeTime;
}

// Takes the latest of five stamps and holds for 5 seconds after it: a hit at 12 keeps combat on at
// 16.9 and lets it end at 17. Spawning counts as well, so a fresh character starts in combat. A
// player whose profile has permanent death is never in combat.
bool CharacterControl::IsInCombat() const {
    if (IsPlayer() && CharacterProfile != nullptr && CharacterProfile->IsPermanentDeath) return false;
    const float latest = std::max(
        {Timings.lastDamageDone, Timings.lastFire, Timings.spawnTime, Timings.lastAlert, Timings.lastHit});
    // A zero stamp means nothing has happened. Without the first test, any clock reading below 5
    // seconds would count as combat.
    if (!(latest > 0.0f) || !(Now() - latest < 5.0f)) return false;
    ILevelStatus* level = Provider<ILevelStatus>::Get();
    // A won level ends combat at once; with no level service, the level counts as not won.
    return level == nullptr || !level->State().IsVictory;
}

bool CharacterControl::CanNegotiate() const {
    return !IsInCombat() && !IsDead() && !IsLayingDown() && !Flags.IsBurning;
}

// True from the moment the fire starts, whereas Flags.IsBurning is raised by ApplyBurning only
// after a random delay. Callers choose between the fire itself and the visible reaction to it.
bool CharacterControl::IsOnFire() const {
    return Now() < Timings.burnTime;
}

// The squared threshold of 0.1 asks for a move vector longer than about 0.32, and half a second
// must have passed since fireTime. A single failing condition is enough to refuse.
bool CharacterControl::CanSprint() const {
    const float now = Now();
    return StaticFlags.CanSprint && !IsDead() && now >= Timings.koTime && !IsLayingDown() &&
           !Flags.IsScopeActive && !IsUsing() && Fields.AnimationStateTagHash != AnimationTags::Get().Throw &&
           !Flags.IsBurning && !IsHit() && Flags.Frenzy && MoveVector.SqrMagnitude() > 0.1f &&
           now - Timings.fireTime > 0.5f;
}

// Needs both permission and time left, so losing either stops the sprint in the same frame.
bool CharacterControl::IsSprinting() const {
    return CanSprint() && Now() < Timings.sprintTime;
}

bool CharacterControl::IsTargeted() const {
    return Now() - Timings.isTargetTime < 5.0f;
}

// Read from the animation tag rather than a timer, so it lasts until the stored tag changes, not
// for a set time. The jump and cheer queries work the same way.
bool CharacterControl::IsHit() const {
    return Fields.AnimationStateTagHash == AnimationTags::Get().Hit;
}

bool CharacterControl::IsJumping() const {
    return Fields.AnimationStateTagHash == AnimationTags::Get().Jump;
}

bool CharacterControl::IsCheering() const {
    return Fields.AnimationStateTagHash == AnimationTags::Get().Victory;
}

// Idle can play in the main state or on a separate idle layer, so both are asked. The layer index
// is checked against the animator's layer count before it is used.
bool CharacterControl::IsInIdleState() const {
    const int idle = AnimationTags::Get().Idle;
    if (Fields.AnimationStateTagHash == idle) return true;
    engine::Animator* animator = Animator();
    return animator != nullptr && IdlesLayer >= 0 && IdlesLayer < animator->layerCount() &&
           animator->GetCurrentAnimatorStateInfo(IdlesLayer).tagHash == idle;
}

// A zero move target means none was set. The squared limit of 0.05 treats a target within about
// 0.22 m as reached.
bool CharacterControl::IsMovingInput() const {
    return !(Fields.lastMoveTarget == engine::Vector3::Zero()) &&
           engine::Vector3::SqrDistance(Fields.lastMoveTarget, transform().position()) > 0.05f;
}

bool CharacterControl::IsDialogActive() const {
    const IDialogService* dialogs = Provider<IDialogService>::Get();
    return IsPlayer() && dialogs != nullptr && dialogs->IsDialogOpen();
}

bool CharacterControl::IsGhost() const {
    return IsPlayer() && !IsDead() && CharacterProfile != nullptr && CharacterProfile->IsPermanentDeath;
}

// Tests the renderer's bounds against the character camera. Without a level, camera or body
// renderer, the answer is false.
bool CharacterControl::IsOnScreen() const {
    const ICharacterCamera* camera = Provider<ICharacterCamera>::Get();
    const engine::Renderer* body = selfRenderer.Get();
    return Provider<ILevelStatus>::Get() != nullptr && camera != nullptr && body != nullptr &&
           camera->IsVisible(body->bounds());
}

// The tiny lower bound prevents a division by zero. 30 health of 120 gives 25; the result is not
// clamped, so health above the maximum gives more than 100.
float CharacterControl::HealthPct() const {
    return StaticFields.Health / std::max(StaticFields.MaxHealth, 0.000001f) * 100.0f;
}

// Without a player the result is kNoDistance, the same unsquared constant that DistanceFromPlayer
// returns, so both variants can be tested against it.
float CharacterControl::DistanceFromPlayerSq() const {
    const CharacterControl* player = LevelPlayer();
    return player != nullptr
               ? engine::Vector3::SqrDistance(player->transform().position(), transform().position())
               : kNoDistance;
}

float CharacterControl::DistanceFromPlayer() const {
    const CharacterControl* player = LevelPlayer();
    return player != nullptr
               ? engine::Vector3::Distance(player->transform().position(), transform().position())
               : kNoDistance;
}

// Uses the same kNoDistance answer when there is no target.
float CharacterControl::DistanceFromTargetSq() const {
    const CharacterControl* target = Target.Get();
    return target != nullptr
               ? engine::Vector3::SqrDistance(target->transform().position(), transform().position())
               : kNoDistance;
}

// After the first solve, where the IK left the bones; before it, the animated bones. A body without a head
// or spine bone takes its authored offset from its feet.
engine::Vector3 CharacterControl::HeadPosition() const {
    if (const game::CharacterIK* ik = StaticFlags.HasCharacteIK ? CharacterIK.Get() : nullptr;
        ik != nullptr && !(ik->AfterIKPositions.Head == engine::Vector3::Zero()))
        return ik->AfterIKPositions.Head;
    const engine::Transform* head = headTransform.Get();
    return head != nullptr ? head->position() : transform().position() + HeadOffset;
}

// Raised by the kind's spine offset, so that aims at the spine meet the chest rather than the belly.
engine::Vector3 CharacterControl::SpinePosition() const {
    const game::CharacterTemplate* kind = CharacterTemplate.get();
    // Added on each path below, so the change from animated bone to solved position does not shift
    // the spine by the offset. A character without a template gets no raise.
    const engine::Vector3 raise =
        engine::Vector3::Up() * (kind != nullptr ? kind->SpineTransformUpOffset : 0.0f);
    if (const game::CharacterIK* ik = StaticFlags.HasCharacteIK ? CharacterIK.Get() : nullptr;
        ik != nullptr && !(ik->AfterIKPositions.Spine == engine::Vector3::Zero()))
        return ik->AfterIKPositions.Spine + raise;
    const engine::Transform* spine = spineTransform.Get();
    return (spine != nullptr ? spine->position() : transform().position() + SpineOffset) + raise;
}

// Measures from the head but against the body's forward direction. The angle counts to either
// side, so 30 accepts a cone 60 degrees wide. A point exactly at the head counts as straight
// ahead.
bool CharacterControl::IsFacingHead(const engine::Vector3& point, float angle) const {
    const engine::Vector3 toPoint = point - HeadPosition();
    const float off =
        toPoint == engine::Vector3::Zero() ? 0.0f : engine::Vector3::Angle(transform().forward(), toPoint);
    return off < angle;
}

// Gives 1 straight ahead, 0.5 at 60 degrees aside, 0 beside and -1 behind. The character's own
// position also gives 0, since it has no direction to normalise.
float CharacterControl::Dot(const engine::Vector3& point) const {
    const engine::Vector3 toPoint = point - transform().position();
    if (toPoint == engine::Vector3::Zero()) return 0.0f;
    return engine::Vector3::Dot(transform().forward(), toPoint.Normalized());
}

// An active scope uses the weapon configuration's scale in place of the camera's; with neither,
// shake keeps its full strength of 1.
float CharacterControl::CameraShakeScale() const {
    if (Flags.IsScopeActive) return Config().AgentConfig.CameraShakeScale;
    const ICharacterCamera* camera = Provider<ICharacterCamera>::Get();
    return camera != nullptr ? camera->CameraShakeScale() : 1.0f;
}

// A character out of view still updates while it reloads or aims, so an action begun on screen
// goes on after it leaves the view.
bool CharacterControl::ShoulUpdateAI() const {
    const engine::Renderer* body = selfRenderer.Get();
    const WeaponControl* weapon = Weapon.Get();
    return IsPlayer() || (body != nullptr && body->isVisible()) || Flags.IsReloading ||
           (weapon != nullptr && weapon->Aiming);
}

std::string CharacterControl::GetName() const {
    return gameObject().name();
}

// Accepts null and answers with the word itself, so callers need no check of their own.
std::string CharacterControl::GetName(const CharacterControl* character) {
    return character != nullptr ? character->GetName() : "null";
}

}  // namespace game
