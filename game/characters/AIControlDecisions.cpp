/*
 * Chooses where an AI character goes and gives that point to SetDestination. UpdateAI deals with
 * trading and an empty weapon first; Decide then takes the first case that applies: a point of
 * interest, burning, fleeing, fighting, or searching for a lost target. Fleeing draws on
 * EvadeSimple for escape points, and both fleeing and searching fall back to WanderSimple. The
 * cases share state through the character's Timings, where 0 in lostTargetTime or
 * fleeCheckStopTime means the timer has not been started, so the resets are as important as the
 * assignments.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "game/characters/AIControl.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterTemplate.h"
#include "game/characters/ITeamRosters.h"
#include "game/characters/TeamStatus.h"
#include "game/characters/WeaponControl.h"
#include "game/core/Provider.h"

namespace game {
namespace {

constexpr int kWalkAndJumpAreas = 5;
constexpr float kBurningRadius = 10.0f;
constexpr float kFleeReach = 0.9f;      // of the aggro range: a nearer target is fled from at once
constexpr float kRangeSlack = 0.0025f;  // m²: how far outside its range a fighter tolerates
constexpr float kRangeInset = 0.05f;    // m: the fighter stops this far inside its minimum range
constexpr float kLead = 0.75f;          // m: a moving target is led by this much
constexpr int kCrowd = 4;               // characters already at a target keep the others back
constexpr int kCrowdedMelee = 3;        // a melee fighter circles a target this crowded
constexpr float kUnitLength = 0.00001f;

// Draws anew at each call, so a test against it that runs every frame meets a different limit each
// time.
float Draw(const FloatRange& range) {
    return engine::Random::Range(range.Min, range.Max);
}

// A kind missing from the configuration gets one shared default entry, so the returned reference
// stays valid.
const AiTypeConfig& KindOf(const CharacterControl& character) {
    static const AiTypeConfig none;
    const auto& kinds = CharacterControl::Config().AiTypeConfig;
    const auto found = kinds.find(character.StaticFields.Gender);
    return found != kinds.end() ? found->second : none;
}

// An unknown team counts as having no health, which ShouldFlee takes as a reason not to compare.
float TeamHealth(int team) {
    ITeamRosters* rosters = Provider<ITeamRosters>::Get();
    const TeamStatus* roster = rosters != nullptr ? rosters->FindTeam(team) : nullptr;
    return roster != nullptr ? roster->TotalHealth : 0.0f;
}

// Gives the zero vector for points that practically coincide, so callers can scale the result
// without dividing by zero.
engine::Vector3 Toward(const engine::Vector3& from, const engine::Vector3& to) {
    const engine::Vector3 d = to - from;
    const float length = d.Magnitude();
    return length > kUnitLength ? d / length : engine::Vector3::Zero();
}

// A point on noise-driven circles of `radius` around `centre`.
engine::Vector3 NoiseCircle(const CharacterControl& character, const engine::Vector3& centre, float radius,
                            float now, int direction) {
    // The seed shifts both the noise and the phase, so characters with different seeds do not move
    // in step. A direction of -1 negates both offsets, which puts the point on the opposite side
    // of the centre.
    const engine::Vector3 p = character.transform().position();
    const float seed = character.StaticFields.Seed;
    const float e1 = engine::Mathf::PerlinNoise(p.x + seed, seed + p.z);
    const float e2 = engine::Mathf::PerlinNoise(p.z + seed, seed + p.x);
    return centre + engine::Vector3(e1 * std::sin(now + seed) * radius * static_cast<float>(direction), 0.0f,
                                    e2 * std::cos(now + seed) * radius * static_cast<float>(direction));
}

}  // namespace

void AIControl::UpdateAI() {
    game::CharacterControl* character = CharacterControl.Get();
    // A knocked-down character gets no new destination at all, not even a request to stand still.
    if (character == nullptr || character->IsKnockedDown()) return;
    if (character->Flags.IsTrading) {
        character->StopAllMovement();
        SetDestination(engine::Vector3::Zero());
        return;
    }
    WeaponControl* secondary = character->AIWeaponSecondary.Get();
    // Switches only from the primary AI weapon, and only when there is a secondary to switch to.
    // The move decision then waits for the next call.
    if (character->Weapon && character->Weapon == character->AIWeapon && secondary != nullptr &&
        character->IsOutOfAmmo()) {
        character->SetAIWeapon(secondary, false);
        return;
    }
    const AiTypeConfig& kind = KindOf(*character);
    // Firing comes before the move decision and does not depend on it, so a fleeing or burning
    // character also gets this call.
    character->AutoFire();
    bool done = false;
    const engine::Vector3 destination = Decide(*character, kind, engine::Time::time(), done);
    // A case that has already steered sets done. Steering again would advance the separation
    // smoothing twice in one frame.
    if (!done) SetDestination(destination);
}

// The order of the tests is the priority: a point of interest wins even over burning, and fleeing
// wins over fighting.
engine::Vector3 AIControl::Decide(game::CharacterControl& character, const AiTypeConfig& kind, float now,
                                  bool& done) {
    if (const engine::Transform* poi = character.POI.Get()) return poi->position();
    // Centred on the character itself, so the goal moves along as it runs about.
    if (character.IsOnFire())
        return NoiseCircle(character, character.transform().position(), kBurningRadius, now, 1);
    if (ShouldFlee(character)) return Flee(character, kind, now, done);
    const WeaponControl* weapon = character.Weapon.Get();
    if (character.Target && weapon != nullptr) {
        // Rearms the pursuit timer, so that losing this target later starts a full new pursuit.
        character.Timings.lostTargetTime = 0.0f;
        return Fight(character, *weapon, now);
    }
    return LostTarget(character, kind, now);
}

bool AIControl::ShouldFlee(const game::CharacterControl& character) const {
    const game::CharacterControl* target = character.Target.Get();
    const bool fleeing = character.IsFleeing();
    const bool armed = character.Weapon.Get() != nullptr;
    // An unarmed character may flee whatever its template says. An armed one needs a template that
    // allows it, which is also why the template can be used without a test in the last line.
    const bool mayFlee =
        !armed || (character.CharacterTemplate != nullptr && character.CharacterTemplate->CanFlee);
    if ((target == nullptr && !fleeing) || !mayFlee) return false;
    // Past this line the character is armed and has a target, so the team comparison can read
    // both.
    if (fleeing || (target != nullptr && !armed)) return true;
    const float own = TeamHealth(character.StaticFields.Team);
    // With own team health 100 and a FleeRatio of 2, an enemy team with 250 causes flight (200 <
    // 250) and one with 150 does not.
    return own > 0.0f && own * character.CharacterTemplate->FleeRatio < TeamHealth(target->StaticFields.Team);
}

engine::Vector3 AIControl::Flee(game::CharacterControl& character, const AiTypeConfig& kind, float now,
                                bool& done) {
    const AggroConfig& aggro = game::CharacterControl::Config().AggroConfig;
    UnitTimings& timings = character.Timings;
    const game::CharacterControl* target = character.Target.Get();
    const engine::Vector3 own = character.transform().position();
    // Makes WanderSimple start at its new goal instead of gliding there from an old wander point.
    character.Fields.wanderPosition = engine::Vector3::Zero();
    engine::Vector3 destination;
    // An aggro range of 10 gives a reach of 9: a target nearer than that is run from, one further
    // out is handled by the calmer branch below.
    const float reach = kFleeReach * character.Fields.AggroRange;
    if (target != nullptr &&
        engine::Vector3::SqrDistance(target->transform().position(), own) < reach * reach &&
        now > timings.fleeCheckStopTime) {
        timings.fleeCheckStopTime = 0.0f;
        // Keeps running to the previous goal until the random delay has passed, and only then
        // looks for another escape point. Choosing one every frame would make the character
        // dither.
        destination = character.Fields.lastTarget;
        if (now - timings.fleeCheckTime > Draw(aggro.RunAwayDelay)) {
            timings.fleeCheckTime = now;
            destination = EvadeSimple(target, character.enemies, aggro.RunAwayDistance);
        }
    } else {
        // Starts a pause of 1 to 2 seconds once the target is out of reach. A target that comes
        // back during the pause is not reacted to until it ends.
        if (timings.fleeCheckStopTime == 0.0f)
            timings.fleeCheckStopTime = now + engine::Random::Range(1.0f, 2.0f);
        if (target == nullptr && timings.lostTargetTime == 0.0f)
            timings.lostTargetTime = now + Draw(kind.PursuitDuration);
        // With the target gone, the character keeps to its last goal until the pursuit time is
        // over. Steering happens here, so done is set, and the return skips the alarm and
        // flee-time refresh below.
        if (timings.lostTargetTime != 0.0f && now < timings.lostTargetTime &&
            !(character.Fields.lastTarget == engine::Vector3::Zero())) {
            SetDestination(character.Fields.lastTarget);
            done = true;
            return character.Fields.lastTarget;
        }
        // Resting is allowed only inside the anchor. Refilling wanderDuration here means that the
        // next walk has its full length when the rest ends.
        if (now < timings.idleTime && AnchorContains(character, own)) {
            destination = own;
            timings.wanderDuration = Draw(kind.WanderAnchorDuration);
        } else {
            destination = WanderSimple(own, Draw(kind.WanderAnchorDuration));
        }
    }
    if (target != nullptr) {
        character.SetAlarm(0.0f, 1.0f, 2.0f);
        // The later time is kept, so a short draw cannot cut a flight already under way: with
        // fleeTime 12, now 10 and a draw of 1, it stays 12.
        timings.fleeTime = std::max(timings.fleeTime, now + Draw(kind.FleeDuration));
    }
    return destination;
}

// Needs a live Target, which Decide checks before the call. The distance is tested in order: too
// near, too far, then holding or strafing within range.
engine::Vector3 AIControl::Fight(game::CharacterControl& character, const WeaponControl& weapon, float now) {
    const game::CharacterControl& target = *character.Target;
    UnitTimings& timings = character.Timings;
    const engine::Vector3 own = character.transform().position();
    const engine::Vector3 at = target.transform().position();
    const float sqrDistance = engine::Vector3::SqrDistance(own, at);
    const FloatRange range = weapon.Range();
    // A weapon without a comfort range closes in only as far as its maximum range.
    const float comfort = weapon.ComfortRange() > 0.0f ? weapon.ComfortRange() : range.Max;
    // Too near: back off along the line to the target. With a minimum of 2 and the target 1 m
    // away, the goal lies 1.95 m from the target on the fighter's side. EvadeTime then blocks a
    // new choice for 1 to 2 seconds.
    if (range.Min * range.Min - sqrDistance > kRangeSlack && now > timings.EvadeTime) {
        timings.EvadeTime = now + engine::Random::Range(1.0f, 2.0f);
        return at - Toward(own, at) * (range.Min - kRangeInset);
    }
    // Too far: close in, unless four or more already crowd the target in melee. A throwable weapon
    // lifts that limit.
    if (now > timings.EvadeTime &&
        (target.Fields.MeleeCount < kCrowd || static_cast<bool>(character.Throwable().weapon)) &&
        sqrDistance - comfort * comfort > kRangeSlack) {
        timings.EvadeTime = 0.0f;
        // Aims ahead of the target, toward where it is heading, but only from outside the minimum
        // range; nearer, its present position is used.
        const engine::Vector3 aim =
            sqrDistance > range.Min * range.Min ? at + Toward(at, target.Fields.lastMoveTarget) * kLead : at;
        // Stops short of the aim point: with 10 m to go and a minimum of 1, the walk is 9.05 m and
        // ends 0.95 m from it.
        return own + Toward(own, aim) * (engine::Vector3::Distance(aim, own) - range.Min + kRangeInset);
    }
    // While backing off, the goal already chosen is kept, so the fighter does not turn round at
    // once.
    if (now < timings.EvadeTime) return character.Fields.lastMoveTarget;
    timings.EvadeTime = 0.0f;
    // Ranged fighters strafe whenever they are in range. Melee fighters do so only around a
    // crowded target and when not crawling; otherwise they hold their ground.
    const bool strafes = weapon.WeaponType != WeaponType::Melee ||
                         (target.Fields.MeleeCount >= kCrowdedMelee && !character.Flags.IsCrawling);
    if (!strafes) return own;
    if (now > timings.wanderHeadingNext) {
        timings.wanderHeadingNext = now + engine::Random::Range(1.0f, 2.0f);
        character.Fields.wanderDirection = engine::Random::Value() > 0.5f ? -1 : 1;
    }
    const engine::Vector3 strafe =
        NoiseCircle(character, own, range.Max, now, character.Fields.wanderDirection);
    // A strafe point that would leave the target at or beyond the maximum range is dropped, and
    // the fighter stays where it is.
    return engine::Vector3::Distance(at, strafe) < range.Max ? strafe : own;
}

engine::Vector3 AIControl::LostTarget(game::CharacterControl& character, const AiTypeConfig& kind,
                                      float now) {
    UnitTimings& timings = character.Timings;
    // Set once per loss. It keeps its value after it expires, so the pursuit is not repeated until
    // Decide has seen a target again.
    if (timings.lostTargetTime == 0.0f) timings.lostTargetTime = now + Draw(kind.PursuitDuration);
    if (now < timings.lostTargetTime) {
        const game::CharacterControl* last = character.Fields.lastCharacterTarget.Get();
        const engine::Vector3 seen = character.Fields.lastCharacterTargetSeen;
        // Heads for where the target was last seen. The offset depends only on the two instance
        // ids, so it stays steady from frame to frame while different pursuers spread out.
        if (last != nullptr && !last->IsDead() && !(seen == engine::Vector3::Zero())) {
            const float own = static_cast<float>(character.InstanceID);
            const float its = static_cast<float>(last->InstanceID);
            return seen + engine::Vector3(3.0f * engine::Mathf::GradientNoise(own, its), 0.0f,
                                          3.0f * engine::Mathf::GradientNoise(its, own));
        }
        // Without a living target and a known sighting, the last real goal serves instead.
        return character.Fields.lastTarget;
    }
    timings.EvadeTime = 0.0f;
    // An alarm cancels resting and keeps the character walking for as long as it lasts: with
    // alarmTime 20 and now 17, for 3 seconds.
    if (character.IsAlarmed()) {
        timings.idleTime = 0.0f;
        timings.wanderDuration = std::max(0.0f, timings.alarmTime - now);
    } else if (character.IsSurprised() && WithinSight(character.Fields.attraction.Get(), 180.0f)) {
        // Something surprising within 90 degrees of straight ahead makes the character stop for 1
        // to 3 seconds.
        timings.idleTime = now + engine::Random::Range(1.0f, 3.0f);
        timings.wanderDuration = 0.0f;
    }
    const engine::Vector3 own = character.transform().position();
    // Outside the anchor the idle time is ignored, so the character walks back before it rests.
    if (now < timings.idleTime && AnchorContains(character, own)) {
        timings.wanderDuration = Draw(kind.WanderAnchorDuration);
        return own;
    }
    return WanderSimple(AnchorCentre(character), 0.0f);
}

engine::Vector3 AIControl::WanderSimple(const engine::Vector3& anchor, float maxRange) {
    game::CharacterControl* character = CharacterControl.Get();
    if (character == nullptr) return anchor;
    const float now = engine::Time::time();
    const float dt = engine::Time::DeltaTime();
    UnitTimings& timings = character->Timings;
    UnitFields& fields = character->Fields;
    const bool inCombat = character->IsInCombat();
    // Outside combat, wanderDuration counts down and, once used up, sets idleTime. The callers
    // test that on a later call and refill wanderDuration while resting, which makes walking and
    // resting alternate.
    if (!inCombat) {
        timings.wanderDuration -= dt;
        if (timings.wanderDuration <= 0.0f) timings.idleTime = now + Draw(KindOf(*character).IdleDuration);
    }
    if (now > timings.wanderHeadingNext) {
        timings.wanderHeadingNext = now + engine::Random::Range(1.0f, 10.0f);
        // The sign is applied to x alone below, so a change reverses the direction of circling.
        fields.wanderDirection = engine::Random::Value() > 0.5f ? -1 : 1;
    }
    const float usual = character->IsAlarmed() ? 6.25f : 5.0f;
    // At the usual radius of 5, a maxRange of 3 gives 3, while 8 or 0 gives 5.
    const float r = maxRange > 0.0f && maxRange < usual ? maxRange : usual;
    const engine::Vector3 p = character->transform().position();
    const float seed = character->StaticFields.Seed;
    const float id = static_cast<float>(character->InstanceID);
    const float e1 = engine::Mathf::PerlinNoise(p.x + seed + id, seed + p.z + id);
    const float e2 = engine::Mathf::PerlinNoise(p.z + seed + id, seed + p.x + id);
    // The noise widens the circle beyond r: with r = 5 and a noise value of 0.4, that axis reaches
    // 7.
    const engine::Vector3 goal = anchor + engine::Vector3((r + r * e1) * std::sin(now + seed) *
                                                              static_cast<float>(fields.wanderDirection),
                                                          0.0f, (r + r * e2) * std::cos(now + seed));
    // Zero means there is no wander point yet. Otherwise the point glides toward the goal, which
    // hides the jump when the direction flips. The speed is RunAwayComplexity in metres per
    // second, the same setting that gives EvadeSimple its number of directions, so changing it
    // alters both.
    if (fields.wanderPosition == engine::Vector3::Zero())
        fields.wanderPosition = goal;
    else
        fields.wanderPosition = engine::Vector3::MoveTowards(
            fields.wanderPosition, goal,
            dt * static_cast<float>(game::CharacterControl::Config().AggroConfig.RunAwayComplexity));
    // Near the start position, with no fight or target, the point is pulled back to where the mesh
    // stops a straight walk. The shortened point is stored, so the next glide begins there.
    if (!inCombat && !character->Target && engine::Vector3::SqrDistance(p, fields.startPosition) < r * r) {
        engine::NavMeshHit hit;
        if (engine::NavMesh::Raycast(p, fields.wanderPosition, hit, kWalkAndJumpAreas))
            fields.wanderPosition = hit.position;
    }
    return fields.wanderPosition;
}

engine::Vector3 AIControl::EvadeSimple(const game::CharacterControl* target,
                                       const std::vector<engine::Handle<game::CharacterControl>>& enemies,
                                       float distance) {
    game::CharacterControl* character = CharacterControl.Get();
    if (character == nullptr) return engine::Vector3::Zero();
    const engine::Vector3 p = character->transform().position();
    // Emptied before the target test, so a refused call leaves no old candidates behind.
    evadePositions.clear();
    if (target == nullptr) {
        engine::Log::Error("AI '{}': no target to flee from", character->GetName());
        return p;
    }
    const int n = game::CharacterControl::Config().AggroConfig.RunAwayComplexity;
    const engine::Vector3 centre = AnchorCentre(*character);
    const bool anchored = character->Anchor.sceneObject && character->AnchorRange >= 0.0f;
    for (int i = 0; i < n; ++i) {
        // Spreads the directions evenly over the circle: 8 of them are 45 degrees apart. A count
        // of 0 skips the loop, and the own position is returned.
        const float a = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(n);
        engine::Vector3 candidate = p + engine::Vector3(std::cos(a), 0.0f, std::sin(a)) * distance;
        // A candidate outside the anchor is pulled straight back onto its edge: with a range of
        // 10, one 14 m from the centre ends up 10 m from it.
        if (anchored && !AnchorContains(*character, candidate))
            candidate = centre + Toward(centre, candidate) * character->AnchorRange;
        engine::NavMeshHit hit;
        // The result is ignored because hit.position is used either way; this relies on the call
        // filling it even when nothing stops the ray.
        engine::NavMesh::Raycast(p, candidate, hit, kWalkAndJumpAreas);
        evadePositions.push_back(hit.position);
    }
    const engine::Vector3 mean = Average(*target, enemies);
    // A stable sort keeps equally distant candidates in angle order, so ties are settled the same
    // way each time.
    std::stable_sort(evadePositions.begin(), evadePositions.end(),
                     [&mean](const engine::Vector3& a, const engine::Vector3& b) {
                         return engine::Vector3::SqrDistance(a, mean) > engine::Vector3::SqrDistance(b, mean);
                     });
    // Skips points that the mesh or the anchor has cut too short: when fleeing 10 m, one 4 m away
    // is passed over even if it is farthest from the enemies.
    for (const engine::Vector3& candidate : evadePositions)
        if (engine::Vector3::Distance(candidate, p) >= distance * 0.5f) return candidate;
    return p;
}

engine::Vector3 AIControl::Average(const game::CharacterControl& target,
                                   const std::vector<engine::Handle<game::CharacterControl>>& group) {
    const float dt = engine::Time::DeltaTime();
    engine::Vector3 sum;
    int count = 0;
    for (const engine::Handle<game::CharacterControl>& handle : group) {
        const game::CharacterControl* member = handle.Get();
        // Expired handles are not counted, so a group made up only of those gives the target's
        // position, like an empty one.
        if (member == nullptr) continue;
        const TransformSnapshot snapshot = member->transformSnapshot();
        sum += snapshot.position + snapshot.velocity * dt;
        ++count;
    }
    return count > 0 ? sum / static_cast<float>(count) : target.transformSnapshot().position;
}

engine::Vector3 AIControl::AnchorCentre(const game::CharacterControl& character) {
    // A leader takes precedence over the anchor's object, so the area moves along with the leader.
    if (const game::CharacterControl* leader = character.AnchorLeader.Get())
        return leader->transform().position();
    if (character.Anchor.sceneObject) return character.Anchor.transformSnapshot().position;
    // The flag is never cleared here, so the error appears once per component, however often the
    // centre is asked for.
    if (!m_anchorMissingLogged) {
        engine::Log::Error("AI '{}': its anchor has no object; it keeps to its start position",
                           character.GetName());
        m_anchorMissingLogged = true;
    }
    return character.Fields.startPosition;
}

bool AIControl::AnchorContains(const game::CharacterControl& character, const engine::Vector3& point) {
    // A negative range or an anchor without an object contains nothing, even when a leader is set.
    // Callers that rest only inside the anchor therefore keep wandering.
    if (character.AnchorRange < 0.0f || !character.Anchor.sceneObject) return false;
    return engine::Vector3::Distance(AnchorCentre(character), point) <= character.AnchorRange;
}

}  // namespace game
