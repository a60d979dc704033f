/*
 * Chooses the enemy an AI character goes for and sets how alert that character and its team are.
 * UpdateTarget rebuilds the neighbour and enemy lists from Characters, and at a slower pace
 * ScoreTargets ranks those enemies with Score, then casts rays through InLineOfSight and
 * SeesThrough until one of them is in view. UpdateAggroStatus reads the Target left by that work,
 * so it reflects a new choice only when called afterwards. m_candidates and RayCasts are scratch
 * buffers that later passes overwrite.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/AIControl.h"
#include "game/characters/AnimatorParameters.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterHitBox.h"
#include "game/characters/CharacterTemplate.h"
#include "game/characters/ICharacterCamera.h"
#include "game/characters/IDamageSystem.h"
#include "game/characters/IUnitRelations.h"
#include "game/characters/WeaponControl.h"
#include "game/core/ILevelStatus.h"
#include "game/core/Provider.h"

namespace game {
namespace {

constexpr int kWeaponLayer = 6;
constexpr int kAILayer = 15;
constexpr float kStartCalm = 2.0f;     // s after the level's start without targets out of combat
constexpr float kNoScore = -10000.0f;  // below every score
constexpr float kScoreBase = 3.0f;     // keeps a score positive before it is weighted (see Score)
constexpr float kUnarmedThreat = 0.1f;
constexpr float kMeleeSqrDistance = 1.0f;  // head to head
constexpr float kUnitLength = 0.00001f;
constexpr int kKnownTeams = 8;  // teams whose relation one perception pass remembers
// Third state beside 0 (not hostile) and 1 (hostile), hence the signed element type.
constexpr std::int8_t kUnknown = -1;

}  // namespace

// While the level is paused or in its calm start, or the character is knocked down, the lists and
// Target of the last full pass stay as they were. Death clears the target.
void AIControl::UpdateTarget() {
    game::CharacterControl* character = CharacterControl.Get();
    if (character == nullptr) return;
    const float now = engine::Time::time();
    ILevelStatus* level = Provider<ILevelStatus>::Get();
    // With a StartTime of 10 the calm lasts until 12, unless the character is already in combat.
    // Without a level status neither check applies.
    if (level != nullptr &&
        (level->IsPaused() || (now - level->State().StartTime < kStartCalm && !character->IsInCombat())))
        return;
    if (character->IsDead()) {
        character->Target.Reset();
        return;
    }
    if (character->IsKnockedDown()) return;
    // hostiles and enemies have to be emptied together: an entry left in hostiles could keep that
    // character out of enemies below.
    character->hostiles.clear();
    character->Neighbours.clear();
    character->enemies.clear();
    IUnitRelations* relations = Provider<IUnitRelations>::Get();
    // Relations hold between teams, so each other team is asked about once a pass.
    std::array<std::int8_t, kKnownTeams> hostileTeams;
    hostileTeams.fill(kUnknown);
    for (const engine::Handle<game::CharacterControl>& handle : Characters) {
        game::CharacterControl* other = handle.Get();
        if (other == nullptr || other->IsDead()) continue;
        // Filled before the team test, so that living members of the same team count as neighbours
        // too.
        character->Neighbours.push_back(handle);
        const int team = other->StaticFields.Team;
        if (team == character->StaticFields.Team) continue;
        // The team number indexes the array, so a team outside 0 to 7 is not remembered and is
        // asked about again for each of its characters.
        const bool known = team >= 0 && team < kKnownTeams;
        if (!known || hostileTeams[static_cast<std::size_t>(team)] == kUnknown) {
            const bool hostile = IUnitRelations::AreHostile(*character, *other, relations);
            if (known) hostileTeams[static_cast<std::size_t>(team)] = hostile ? 1 : 0;
            if (!hostile) continue;
        } else if (hostileTeams[static_cast<std::size_t>(team)] == 0) {
            continue;
        }
        if (character->hostiles.emplace(other->InstanceID, handle)) character->enemies.push_back(handle);
    }
    // The lists are fresh on each full pass, but scoring and its rays wait until more than
    // kScoringInterval has gone by; in between, an existing Target stands.
    if (now - character->Timings.EnemyCheck > kScoringInterval) ScoreTargets(*character, now);
    // Steps in only when there is no target, so an enemy found by scoring has priority. It must be
    // alive and of another team; range and sight play no part.
    const game::CharacterControl* fallback = character->AggroTarget.Get();
    if (!character->Target && fallback != nullptr && !fallback->IsDead() &&
        fallback->StaticFields.Team != character->StaticFields.Team)
        character->Target = character->AggroTarget;
}

// Needs the enemies list UpdateTarget has just rebuilt. Target stays empty when no enemy is both
// eligible and in sight.
void AIControl::ScoreTargets(game::CharacterControl& character, float now) {
    character.Flags.IsInMelee = false;
    character.Timings.EnemyCheck = now;
    const game::CharacterControl* previous = character.Target.Get();
    character.Fields.lastCharacterTarget = character.Target;
    // Taken before Target is reset below. A dead or missing target leaves the zero vector.
    character.Fields.lastCharacterTargetSeen = previous != nullptr && !previous->IsDead()
                                                   ? previous->transform().position()
                                                   : engine::Vector3::Zero();
    character.Target.Reset();
    character.Fields.MeleeCount = 0;
    const float range = character.Fields.AggroRange;
    const bool player = character.IsPlayer();
    const ICharacterCamera* camera = player ? Provider<ICharacterCamera>::Get() : nullptr;
    // Without a camera the zero vector makes the aim weight in Score 0.
    const engine::Vector3 cameraForward =
        camera != nullptr ? camera->PlanarForward() : engine::Vector3::Zero();
    const IDamageSystem* damage = Provider<IDamageSystem>::Get();
    const float received = damage != nullptr ? damage->GetDamageRecieved(character, kDamageWindow) : 0.0f;
    // Only a calm character that is not the player has to pass the WithinSight test below.
    const bool watchful = player || character.IsInCombat() || character.IsFleeing() || character.IsAlarmed();
    const engine::Vector3 head = character.HeadPosition();
    // Every score is known before any ray: the enemies are looked at best first, and the first one in sight
    // is the one the best score among those in sight would choose (ties keep the earlier enemy).
    m_candidates.clear();
    for (const engine::Handle<game::CharacterControl>& handle : character.enemies) {
        game::CharacterControl* enemy = handle.Get();
        if (enemy == nullptr || (player && !enemy->IsOnScreen())) continue;
        const float sqrDistance = engine::Vector3::SqrDistance(head, enemy->HeadPosition());
        // Besides sparing a square root, this keeps the distance ratio in Score at or below 1
        // before its reach factor.
        if (sqrDistance > range * range) continue;
        // Counted ahead of the sight tests, so an enemy this close counts even when it cannot
        // become the target.
        if (sqrDistance < kMeleeSqrDistance) {
            ++character.Fields.MeleeCount;
            character.Flags.IsInMelee = true;
        }
        if (!watchful && !WithinSight(enemy, 180.0f)) continue;
        const float score =
            Score(character, *enemy, sqrDistance, range * range, damage, received, cameraForward);
        if (score > kNoScore)
            m_candidates.push_back({score, static_cast<int>(m_candidates.size()), sqrDistance, enemy});
    }
    // std::sort is not stable, so the order index is what keeps equal scores in list order.
    std::sort(m_candidates.begin(), m_candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.score != b.score ? a.score > b.score : a.order < b.order;
    });
    for (const Candidate& candidate : m_candidates) {
        if (!InLineOfSight(character, *candidate.enemy, candidate.sqrDistance)) continue;
        character.Target = candidate.enemy;
        // Written only together with a new target; after a fruitless pass it still holds an
        // earlier score.
        character.Fields.TargetScore = candidate.score;
        return;
    }
}

// The damage share and the distance term decide; the threat and the player's aim weights multiply a base
// kept at or above 0 (share - g lies in [-3, 1]), so that a larger weight always means a better target.
float AIControl::Score(const game::CharacterControl& character, const game::CharacterControl& enemy,
                       float sqrDistance, float sqrRange, const IDamageSystem* damage, float received,
                       const engine::Vector3& cameraForward) const {
    // With no damage received in the window each enemy gets a share of 1, which avoids dividing by
    // zero and takes damage out of the ranking.
    const float share = received == 0.0f || damage == nullptr
                            ? 1.0f
                            : damage->GetDamageDone(&character, &enemy, kDamageWindow) / received;
    // An enemy 5 m away at a range of 10 m gives 25 / 100 = 0.25. Beyond the reach of a melee
    // weapon that becomes 0.75, and with a share of 0.5 the score is 0.5 - 0.75 + 3 = 2.75.
    float g = sqrRange > 0.0f ? sqrDistance / sqrRange : 0.0f;
    if (const WeaponControl* weapon = character.Weapon.Get()) {
        const float reach = weapon->Range().Max;
        if (sqrDistance > reach * reach) g *= weapon->WeaponType == WeaponType::Melee ? 3.0f : 2.0f;
    }
    float score = share - g + kScoreBase;
    if (character.CharacterTemplate != nullptr && character.CharacterTemplate->AccountForThreatModifiers) {
        const WeaponControl* threat = enemy.Weapon.Get();
        const game::Weapon* threatTemplate = threat != nullptr ? threat->Weapon() : nullptr;
        // An unarmed enemy turns that 2.75 into 0.275; a weapon without a template leaves it
        // unchanged.
        score *= threat == nullptr           ? kUnarmedThreat
                 : threatTemplate != nullptr ? threatTemplate->ThreatModifier
                                             : 1.0f;
    }
    if (!character.IsPlayer()) return score;
    const float now = engine::Time::time();
    const bool bashedByMe =
        now < enemy.Timings.meleeVictimTime && enemy.Fields.meleeVictimSource == character.InstanceID;
    // The first matching case wins. In melee the aim is ignored; otherwise the weight is the
    // cosine between the camera's forward and the direction to the enemy, so with a unit forward
    // an enemy 60 degrees off gets 0.5 and one behind gets a negative weight, ranking below those
    // in front.
    float weight = 0.0f;
    if (bashedByMe)
        weight = 2.0f;
    else if (character.Flags.IsInMelee || now < character.Timings.weaponMeleeTime ||
             now < enemy.Timings.meleeVictimTime)
        weight = 1.0f;
    else
        weight = engine::Vector3::Dot(
            cameraForward, (enemy.transform().position() - character.transform().position()).Normalized());
    return score * weight;
}

bool AIControl::InLineOfSight(const game::CharacterControl& character, const game::CharacterControl& enemy,
                              float sqrDistance) const {
    const engine::Vector3 from = character.HeadPosition();
    const engine::Vector3 toward = enemy.HeadPosition() - from;
    // sqrDistance must be the squared distance between the two heads. The ray is cast slightly
    // past the enemy's head, to sqrt(d * d + 1): 3.16 m for heads 3 m apart. Nearly coinciding
    // heads get a zero direction instead of a division by almost nothing.
    const float distance = std::sqrt(sqrDistance);
    const engine::Vector3 direction = distance > kUnitLength ? toward / distance : engine::Vector3::Zero();
    // Triggers and the AI layer never block the view (SeesThrough passes over them), so the ray leaves them
    // out: the aggro spheres of everyone around would cost a test each and crowd the buffer.
    const int count = engine::Physics::RaycastNonAlloc(
        engine::Ray(from, direction), RayCasts, std::sqrt(sqrDistance + 1.0f),
        engine::Physics::kDefaultRaycastLayers & ~(1 << kAILayer), engine::QueryTriggerInteraction::Ignore);
    // No hit means the enemy's own hit box was not struck either, so it counts as unseen.
    if (count == 0) return false;
    return SeesThrough(std::span(RayCasts).first(static_cast<std::size_t>(count)), character, enemy,
                       sqrDistance);
}

// Walks the hits outward until one decides: the enemy's hit box means seen, a nearer obstacle
// without a rigidbody means hidden. Other rigidbodies are looked through. The caller's buffer is
// reordered.
bool AIControl::SeesThrough(std::span<engine::RaycastHit> hits, const game::CharacterControl& self,
                            const game::CharacterControl& enemy, float sqrDistance) {
    // Without this order a hit box behind a wall could be reached before the wall.
    std::sort(hits.begin(), hits.end(), engine::RaycastHitComparer());
    const engine::Vector3 head = self.HeadPosition();
    for (const engine::RaycastHit& hit : hits) {
        const engine::Collider* collider = hit.collider;
        if (collider == nullptr || collider->isTrigger()) continue;
        const int layer = collider->gameObject().layer();
        if (layer == kAILayer) continue;
        const engine::Rigidbody* body = hit.rigidbody;
        // A held weapon stands for its owner's chest body, so a ray striking the enemy's weapon
        // can count as seeing the enemy. One without an owner or a parent is ignored.
        if (layer == kWeaponLayer) {
            const WeaponControl* weapon = collider->GetComponentInParent<WeaponControl>(true);
            const game::CharacterControl* owner = weapon != nullptr ? weapon->Owner.Get() : nullptr;
            if (owner == nullptr || weapon->transform().parent() == nullptr) continue;
            body = owner->ChestRigidBody.Get();
            if (body == nullptr) continue;
        }
        if (body == nullptr) {
            // Because the ray overshoots, an obstacle behind the enemy must not hide it: with
            // heads 3 m apart, a wall hit at 2.9 m blocks and one at 3.1 m does not.
            if (engine::Vector3::SqrDistance(hit.point, head) < sqrDistance) return false;
            continue;
        }
        const CharacterHitBox* box = body->GetComponent<CharacterHitBox>();
        if (box != nullptr && box->Character.Get() == &enemy) return true;
    }
    return false;
}

// A knocked-down character keeps its frenzy flag and aggro range.
void AIControl::UpdateAggroStatus() {
    game::CharacterControl* character = CharacterControl.Get();
    if (character == nullptr || character->IsKnockedDown()) return;
    const ILevelStatus* level = Provider<ILevelStatus>::Get();
    const bool targeted = static_cast<bool>(character->Target);
    const bool alarmed = character->IsAlarmed();
    bool frenzy = level != nullptr && level->IsInMenu();
    // The menu forces frenzy by itself; elsewhere health must lie strictly above the template's
    // threshold and there must be a reason for it.
    if (!frenzy && character->StaticFlags.CanGoFrenzy && character->CharacterTemplate != nullptr)
        frenzy = character->HealthPct() > character->CharacterTemplate->FrenzyAboveHealthPct &&
                 (character->IsFleeing() || targeted || alarmed || character->IsPlayer());
    character->Flags.Frenzy = frenzy;
    if (engine::Animator* animator = character->Animator())
        animator->SetBool(AnimatorParameters::Get().Frenzy, frenzy);
    const AggroConfig& aggro = game::CharacterControl::Config().AggroConfig;
    // Dropping AggroTarget here stops UpdateTarget from bringing it back as a fallback. A player
    // keeps the alarmed range even when calm.
    if (!targeted && !alarmed) {
        character->SetAggroRange(character->IsPlayer() ? aggro.AggroRangeAlarmed : aggro.AggroRangeDefault);
        character->AggroTarget.Reset();
        return;
    }
    character->SetAggroRange(aggro.AggroRangeAlarmed);
    // Spreads the alert to living team mates. A calm mate other than the player returns to the
    // default range on its own next call.
    for (const engine::Handle<game::CharacterControl>& handle : Characters) {
        game::CharacterControl* mate = handle.Get();
        if (mate != nullptr && mate != character && !mate->IsDead() &&
            mate->StaticFields.Team == character->StaticFields.Team)
            mate->SetAggroRange(aggro.AggroRangeAlarmed);
    }
}

}  // namespace game
