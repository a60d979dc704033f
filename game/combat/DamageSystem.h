#pragma once

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "game/characters/DamageInfo.h"
#include "game/characters/HitPart.h"
#include "game/characters/IDamageSystem.h"
#include "game/combat/CriticalHitRollResult.h"
#include "game/combat/DamageLogEntry.h"
#include "game/combat/WeaponHitSource.h"
#include "game/core/ComponentSingleton.h"

namespace game {

class CharacterControl;
class FactionManager;
class WeaponControl;

// The scene's one path for every change of a character's health in a level, damage and healing alike: it
// refuses what must not count, applies back-stab, armour, critical hits and firearm range fall-off, lowers
// health, logs the hit and starts the target's reaction or death. Offers IDamageSystem while it exists.
class DamageSystem final : public ComponentSingleton<DamageSystem>, public IDamageSystem {
public:
    // Every logged event of the level (only events with a cast id), until Clear.
    std::unordered_set<DamageLogEntry, DamageLogEntryHash> DamageLog;
    engine::Handle<game::FactionManager> FractionManager;  // taken at start

    void Awake() override;
    void Start() override;

    // False when refused: no target or source, a dead target, a friend's or teammate's damage, a cast
    // already applied from that source to that target, or a non-finite amount. Only the neutral-to-hostile
    // relation change outlives a refusal.
    bool ApplyDamage(const DamageInfo& info) override;
    // A hit component's contact: the damage is drawn from the weapon template's damage range and the
    // source is the weapon's owner. Refused, with an error, without a target, weapon, template or owner.
    bool ApplyDamage(CharacterControl* target, const WeaponHitSource& hit, engine::Collider* collider,
                     game::HitPart hitPart, int castId, const engine::Vector3& damageVelocity,
                     const engine::Vector3& hitPoint);

    float GetDamageDone(const CharacterControl* target, const CharacterControl* source,
                        float timespan) const override;
    float GetDamageRecieved(const CharacterControl& target, float timespan) const override;

    // Draws r in 0..100 and reads the table (CriticalHitRollFor).
    CriticalHitRollResult CriticalHitRoll(const DamageInfo& info) const;
    // The roll table: a hit part outside Head..Legs gives 1.5 and no effect whatever r is.
    static CriticalHitRollResult CriticalHitRollFor(game::HitPart hitPart, int r);
    // A weapon that shoots projectiles loses damage beyond its range.
    static bool IsFirearm(const WeaponControl& weapon);

    // Empties the log; at a zone change.
    void Clear() {
        DamageLog.clear();
        m_logByTarget.clear();
    }

private:
    // The log's entries again, by target id in the order they were logged: the AI asks about one target
    // several times a second, and one target's entries are few.
    std::unordered_map<int, std::vector<DamageLogEntry>> m_logByTarget;

    // The relation step of positive damage: false when source and target must not hurt each other; a
    // neutral pair of teams turns hostile.
    bool AllowsDamage(const CharacterControl& source, const CharacterControl& target);
    static float RangeFalloff(const WeaponControl& weapon, const CharacterControl& target, float damage);
    static void ReactToHit(CharacterControl& target, const DamageInfo& info, bool critical,
                           const CriticalHitRollResult& roll, float damage);
};

}  // namespace game
