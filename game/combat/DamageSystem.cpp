/*
 * Turns one DamageInfo into a change of health. ApplyDamage runs the whole chain on a running
 * amount whose sign tells damage (positive) from healing (negative): refusals first, then
 * back-stab, armour, range fall-off and critical factor, then health, the log and finally
 * ReactToHit or Death(). The overload for weapon contacts only builds the DamageInfo and hands it
 * on. Events with a cast id go into both DamageLog, which stops a cast from counting twice, and
 * m_logByTarget, which GetDamageDone reads for one target; the two must change together.
 */
#include "game/combat/DamageSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/characters/ArmorControl.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/WeaponControl.h"
#include "game/combat/FactionManager.h"
#include "game/core/Provider.h"
#include "game/core/Weapon.h"

namespace game {
namespace {

// Wording for the hit message only. None and values outside the enumerators both end as "body".
const char* HitPartName(game::HitPart part) {
    switch (part) {
        case game::HitPart::Head:
            return "head";
        case game::HitPart::Arms:
            return "arms";
        case game::HitPart::Torso:
            return "torso";
        case game::HitPart::Groin:
            return "groin";
        case game::HitPart::Legs:
            return "legs";
        case game::HitPart::None:
            break;
    }
    return "body";
}

}  // namespace

void DamageSystem::Awake() {
    Provider<IDamageSystem>::Set(*this);
}

// AllowsDamage asks for the instance again when this handle is empty, so a faction manager that is
// absent now can still be found later.
void DamageSystem::Start() {
    FractionManager = game::FactionManager::Instance();
}

bool DamageSystem::AllowsDamage(const CharacterControl& source, const CharacterControl& target) {
    // Also refuses a character's damage to itself, since source and target then share a team.
    if (source.StaticFields.Team == target.StaticFields.Team) return false;
    game::FactionManager* factions =
        FractionManager ? FractionManager.Get() : game::FactionManager::Instance();
    if (factions == nullptr) return true;  // without a relation service other teams are hostile
    switch (factions->GetUnitRelation(source, target)) {
        case UnitRelation::Friend:
            return false;
        case UnitRelation::Neutral:
            // The change is stored for the pair of teams, not for these two characters, so later
            // lookups for that pair answer hostile too.
            factions->SetTeamRelation(source, target, UnitRelation::Hostle);
            return true;
        case UnitRelation::Hostle:
            return true;
    }
    // Reached only by a value outside the enumerators, which counts as hostile.
    return true;
}

bool DamageSystem::ApplyDamage(const DamageInfo& info) {
    CharacterControl* target = info.Target.Get();
    if (target == nullptr) {
        engine::Log::Error("ApplyDamage Target == null");
        return false;
    }
    // Keeps healing from raising the dead and a second hit from running Death() again through
    // here.
    if (target->IsDead()) return false;
    CharacterControl* source = info.Source.Get();
    if (source == nullptr) {
        engine::Log::Error("ApplyDamage Source == null TargetTeam={0}", target->StaticFields.Team);
        return false;
    }
    // A NaN fails every comparison, so it would slip past the sign tests below and leave the
    // target's health NaN.
    if (!std::isfinite(info.Damage)) {
        engine::Log::Error("ApplyDamage Damage is not finite ({}) Source={} Target={}", info.Damage,
                           source->GetName(), target->GetName());
        return false;
    }
    // Healing skips the relation step: it may cross teams and never turns a neutral pair hostile.
    if (info.Damage > 0.0f && !AllowsDamage(*source, *target)) return false;

    const float now = engine::Time::time();
    // Amount and time take no part in equality, so this key finds an earlier entry of the same
    // source, cast and target whatever that one dealt.
    const DamageLogEntry key{source->InstanceID, info.CastId, target->InstanceID, 0.0f, now};
    // Cast id 0 means no cast: such hits can repeat freely, but they are not logged either and so
    // are absent from GetDamageDone.
    if (info.CastId != 0 && DamageLog.contains(key)) return false;

    const WeaponControl* weapon = info.Weapon.Get();
    float d = info.Damage;
    if (source->Flags.IsTargetBehind && d > 0.0f) d *= 2.0f;
    if (const ArmorControl* armor = target->CurrentArmor(); armor != nullptr && d > 0.0f) {
        const game::Weapon* weaponTemplate = weapon != nullptr ? weapon->Weapon() : nullptr;
        // Penetration is 0 when the hit has no weapon or the weapon has no template. Healing does
        // not pass through armour.
        d = armor->CalculatePenetrationDamage(
            d, weaponTemplate != nullptr ? weaponTemplate->Config.ArmorPenetration : 0.0f);
    }

    bool critical = info.AlwaysCrit;
    if (!critical) {
        const float chance = source->StaticFields.CritChance + info.BonusCritChance +
                             (weapon != nullptr ? weapon->BonusCritChance : 0.0f);
        // A total chance of 0 or less never crits and one above 99 does every time; AlwaysCrit
        // skips the draw.
        critical = engine::Random::Range(0.0f, 99.0f) < chance;
    }

    if (d > 0.0f) {
        target->Timings.lastHit = now;
        source->Timings.lastDamageDone = now;
    } else {
        target->Timings.lastHeal = now;
        source->Timings.lastHealingDone = now;
    }
    // Fall-off and the critical factor are both non-negative multipliers, so neither can turn
    // damage into healing after the timings above were stamped by sign.
    if (weapon != nullptr && IsFirearm(*weapon)) d = RangeFalloff(*weapon, *target, d);

    CriticalHitRollResult roll = CriticalHitRollResult::Default();
    if (critical) {
        source->Timings.lastCritUnscaledTime = engine::Time::UnscaledTime();
        roll = CriticalHitRoll(info);
        d *= roll.Modifier;
    }

    UnitStaticFields& health = target->StaticFields;
    // Subtracting a negative amount heals. A god-mode target keeps its health, yet the hit is
    // still logged and reacted to.
    if (!(target->Flags.IsGod && d > 0.0f)) health.Health -= d;
    if (info.CastId != 0) {
        // Logged after all factors but before the cap below: a heal of 30 at 90 of 100 health ends
        // at 100, and the log holds -30.
        DamageLogEntry entry = key;
        entry.Damage = d;
        DamageLog.insert(entry);
        m_logByTarget[entry.TargetId].push_back(entry);
    }
    health.Health = std::min(health.Health, health.MaxHealth);
    if (engine::Animator* animator = target->Animator())
        animator->SetInteger("RandomInt", engine::Random::Range(0, 4));
    engine::Log::Info("'{}' hit '{}' in the {} (cast {}): {:.2f} damage, health {:.2f}", source->GetName(),
                      target->GetName(), HitPartName(info.HitPart), info.CastId, d, health.Health);

    if (health.Health > 0.0f) {
        ReactToHit(*target, info, critical, roll, d);
    } else {
        // These are set before Death() so that they already describe this hit when it runs.
        target->Fields.Slayer = source;
        target->Flags.CriticalDeath = critical;
        target->Flags.Exploded = info.Explosive;
        target->Death();
    }
    return true;
}

float DamageSystem::RangeFalloff(const WeaponControl& weapon, const CharacterControl& target, float damage) {
    const CharacterControl* owner = weapon.Owner.Get();
    const float range = weapon.Range().Max;
    // A firearm without a range (reported by the weapon template's authoring check) keeps its damage.
    if (owner == nullptr || !(range > 0.0f)) return damage;
    // Squares spare the root and shape the curve: range 10 and distance 20 give 100 / 400 = 0.25,
    // so 40 damage becomes 10. Within range nothing is lost.
    const float s =
        engine::Vector3::SqrDistance(owner->transform().position(), target.transform().position());
    const float m = range * range;
    return s > m ? damage * engine::Mathf::Clamp(m / s, 0.0f, 1.0f) : damage;
}

// Runs only for a target that is still alive. The animator may be null; the knock-out time and
// OnTakeDamage do not depend on it.
void DamageSystem::ReactToHit(CharacterControl& target, const DamageInfo& info, bool critical,
                              const CriticalHitRollResult& roll, float damage) {
    engine::Animator* animator = target.Animator();
    if (critical && !target.IsJumping() && !info.Flameable) {
        if (roll.Stunned && !target.IsLayingDown() && animator != nullptr) animator->SetTrigger("Hit");
        if (roll.KnockOut || roll.KnockDown) {
            if (!target.IsLayingDown() && animator != nullptr) {
                animator->SetTrigger("Knockback");
                int knockbackType = 1;
                if (target.Target) {
                    const engine::Vector3 direction = info.DamageVelocity.Normalized();
                    // A positive dot product means the blow travels the way the target faces, so
                    // it came from behind: type 1. Facing (0,0,1) and struck with velocity
                    // (0,0,-5), the product is -1: type 0. Without a target of its own the
                    // character gets type 1.
                    knockbackType =
                        engine::Vector3::Dot(direction, target.transform().forward()) > 0.0f ? 1 : 0;
                }
                animator->SetInteger("KnockbackType", knockbackType);
            }
            if (animator != nullptr) animator->SetBool("KO", true);
            // An absolute game time, renewed even for a target already lying down. At time 100 a
            // knock-out sets 101, a knock-down something from 103 to 105.
            target.Timings.koTime =
                engine::Time::time() + (roll.KnockDown ? engine::Random::Range(3.0f, 5.0f) : 1.0f);
        }
    }
    // The strength passed on stays within 0.5 to 1: 0.2 becomes 0.5, 0.7 stays, 30 becomes 1.
    target.OnTakeDamage(info, std::max(engine::Mathf::Clamp(damage, 0.0f, 1.0f), 0.5f));
}

bool DamageSystem::ApplyDamage(CharacterControl* target, const WeaponHitSource& hit,
                               engine::Collider* collider, game::HitPart hitPart, int castId,
                               const engine::Vector3& damageVelocity, const engine::Vector3& hitPoint) {
    const WeaponControl* weapon = hit.Weapon.Get();
    const game::Weapon* weaponTemplate = weapon != nullptr ? weapon->Weapon() : nullptr;
    // The order matters: a null weapon also leaves the template null, so the owner is read only
    // through a weapon that exists.
    if (target == nullptr || weaponTemplate == nullptr || !weapon->Owner) {
        engine::Log::Error("ApplyDamage from a hit: {} (target {})",
                           weapon == nullptr           ? "no weapon"
                           : weaponTemplate == nullptr ? "the weapon has no template"
                                                       : "the weapon has no owner",
                           CharacterControl::GetName(target));
        return false;
    }
    return ApplyDamage(
        hit.ToDamageInfo(*weaponTemplate, *target, collider, hitPart, castId, damageVelocity, hitPoint));
}

// A null target means all targets, a null source any source. Healing is left out rather than
// subtracted. The window is open at its old end: at time 100 with a timespan of 10, an entry at
// exactly 90 does not count.
float DamageSystem::GetDamageDone(const CharacterControl* target, const CharacterControl* source,
                                  float timespan) const {
    const float after = engine::Time::time() - timespan;
    float total = 0.0f;
    const auto add = [&](const DamageLogEntry& entry) {
        if (source != nullptr && entry.SourceId != source->InstanceID) return;
        if (entry.Time > after && entry.Damage > 0.0f) total += entry.Damage;
    };
    if (target == nullptr) {
        for (const DamageLogEntry& entry : DamageLog)
            add(entry);
        return total;
    }
    const auto found = m_logByTarget.find(target->InstanceID);
    if (found == m_logByTarget.end()) return 0.0f;
    for (const DamageLogEntry& entry : found->second)
        add(entry);
    return total;
}

float DamageSystem::GetDamageRecieved(const CharacterControl& target, float timespan) const {
    return GetDamageDone(&target, nullptr, timespan);
}

CriticalHitRollResult DamageSystem::CriticalHitRoll(const DamageInfo& info) const {
    // The integer draw excludes its upper bound, hence 101 for a highest roll of 100.
    return CriticalHitRollFor(info.HitPart, engine::Random::Range(0, 101));
}

CriticalHitRollResult DamageSystem::CriticalHitRollFor(game::HitPart hitPart, int r) {
    CriticalHitRollResult result;
    const int part = static_cast<int>(hitPart);
    // Relies on Head to Legs being consecutive enumerators; a part inserted between them would
    // reach the table and fall into the last column.
    if (part < static_cast<int>(HitPart::Head) || part > static_cast<int>(HitPart::Legs)) {
        result.Modifier = 1.5f;
        return result;
    }
    // Columns: Head; Torso and Groin; Arms and Legs.
    struct Row {
        int upTo;
        float modifiers[3];
    };
    static constexpr Row kRows[] = {{45, {2.0f, 1.5f, 1.0f}},
                                    {70, {2.5f, 1.5f, 1.0f}},
                                    {90, {2.5f, 2.0f, 1.5f}},
                                    {100, {3.0f, 3.0f, 2.0f}}};
    const int column = hitPart == HitPart::Head                                   ? 0
                       : (hitPart == HitPart::Torso || hitPart == HitPart::Groin) ? 1
                                                                                  : 2;
    int row = 0;
    // Each upTo is inclusive: for the torso, r = 80 passes 45 and 70 and stops at 90, giving
    // factor 2.0 and KnockOut. Stopping at row 3 keeps an r above 100 inside the table.
    while (row < 3 && r > kRows[row].upTo)
        ++row;
    result.Modifier = kRows[row].modifiers[column];
    result.Stunned = row == 1;
    result.KnockOut = row == 2;
    result.KnockDown = row == 3;
    return result;
}

bool DamageSystem::IsFirearm(const WeaponControl& weapon) {
    switch (weapon.WeaponType) {
        case WeaponType::Twohand:
        case WeaponType::BigGun:
        case WeaponType::Onehand:
        case WeaponType::Bow:
            return true;
        default:
            return false;
    }
}

}  // namespace game
