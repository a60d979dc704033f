#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/IWeaponHit.h"
#include "game/core/CollisionLayersConfig.h"
#include "game/core/ParticleFXType.h"
#include "game/core/RangedFloat.h"

namespace game {

class CharacterControl;
class CharacterHitBox;
class ParticleFXSystem;
class WeaponControl;

// Turns the contacts of a weapon's collider (a pooled projectile, a melee collider, a thrown object) into
// damage: a contact counts while the object is live, within the damage window and not a repeat; it alarms
// the characters around, then damages a character of another team once per cast (with impact data, shake,
// impact and death effects, burning and slow motion) or makes the surface's impact effect. Between contacts
// it bends the flight along its trajectory, plays its fly-by, grows and burns out its fuel.
class WeaponDamageComponent final : public engine::Behaviour,
                                    public IWeaponHit,
                                    public engine::ICollisionListener {
public:
    static constexpr float kMaxImpactSpeed = 60.0f;  // m/s: longer impact vectors are cut to this
    static constexpr float kRepeatInterval = 0.1f;   // s between counted contacts of AllowMultiplieCollision
    static constexpr int kHitCollisionsCapacity = 25;
    // s between two alarms of the owner's attacks: each keeps the characters around alarmed for 7.5 s at
    // least, or startled for 1 s, so one every physics step would change nothing but the cost.
    static constexpr float kOwnerAlarmInterval = 0.5f;

    // Links (run time unless authored).
    engine::Handle<CharacterControl> Owner;  // the nearest character among the parents when not set
    engine::Handle<WeaponControl> Weapon;
    engine::Handle<engine::Rigidbody> Rigidbody;
    engine::Handle<engine::Collider> damageCollider;

    // Damage window and repeats.
    float DamageDuration = 0.0f;  // s after FireTime during which contacts count; 0 or less: always
    bool DisableHit = false;      // deactivate at the first counted contact (still processing it)
    bool AllowMultiplieCollision = false;
    bool PersistsThroughOwnerDeath = false;
    bool SingleHit = false;  // collisions off once two characters were hit

    // Damage and impact.
    bool AlwaysCrit = false;
    float BonusCritChance = 0.0f;  // percent points
    RangedFloat CollisionForce;    // with a maximum above 0: impact = contact normal x a draw in it
    RangedFloat DeathImpactMagnitude;
    bool Flamable = false;
    bool Explosive = false;
    float RecoilOnHitAmmount = 0.0f;
    float AlarmRadius = 0.0f;  // m; 0 switches the alarm off
    float AlarmDelay = 0.0f;   // game time after which (plus 0.5 s) the owner's attacks alarm

    // Flight.
    bool FlyByFX = false;
    ParticleFXType WhooshFX = ParticleFXType::BulletWhoosh;
    bool ProjectileTrajectory = false;
    float ProjectileTrajectoryTime = 0.0f;  // s over which Trajectory runs; FuelTime when 0 or less
    engine::AnimationCurve Trajectory;      // upward acceleration factor over normalised flight time
    float FuelTime = 5.0f;                  // s after ignition until the object deactivates; 0 or less: never
    bool ScaleOverTime = false;
    engine::Vector3 StartScale;
    float ScaleTime = 0.0f;  // s; 0 or less grows at once

    // Effects.
    ParticleFXType FleshHitFX = ParticleFXType::None;
    ParticleFXType HitFX = ParticleFXType::None;
    std::shared_ptr<game::CollisionLayersConfig> CollisionLayersConfig;

    // Run time.
    float FireTime = 0.0f;
    int FireFrame = 0;
    int CastId = 0;  // of the current shot or swing; never 0 once one started
    int Hits = 0;    // character contacts since the shot or swing
    engine::Vector3 Velocity;
    float IgnitionTime = 0.0f;
    bool IsStarted = false;
    std::unordered_set<int> HitCollisions;  // scene objects touched since the last ResetState
    float lastCollision = 0.0f;
    bool flyByPlayed = false;
    engine::Vector3 deathPosition;

    static void Fields(engine::FieldTable<WeaponDamageComponent>& t);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override { ProcessCollision(collision); }
    void OnCollisionStay(const engine::Collision& collision) override { ProcessCollision(collision); }

    // IWeaponHit: takes the weapon and its owner, and keeps clear of the owner's colliders.
    void Bind(WeaponControl& weapon) override;
    // A new swing: no hits, nothing touched yet, the weapon's cast id of this frame.
    void StartSwing(float now, int frame) override;

    // A new launch or swing: fly-by not played, nothing touched.
    void ResetState();
    void Ignition();
    // Alarms or startles the characters within AlarmRadius, nearer ones sooner; only in game.
    void TriggerAlarm();
    void ProcessCollision(const engine::Collision& collision);
    // The weapon's shake on hit, when the player is the victim (target) or, unless only victims shake,
    // the attacker.
    void ShakeCameraOnHit(const CharacterControl* target);

private:
    bool PassesRepeatRule(const engine::Collision& collision, float now);
    void HitCharacter(const engine::Collision& collision, const engine::ContactPoint& contact,
                      CharacterHitBox& hitBox, CharacterControl& target, ParticleFXSystem& effects);
    void QueueImpactEffect(const engine::Collision& collision, const engine::ContactPoint& contact,
                           CharacterControl& target, ParticleFXSystem& effects);
    // Slow motion for a critical kill by or of the player, and the death effect.
    void OnKill(const engine::Collision& collision, CharacterControl& target, ParticleFXSystem& effects);
    void HitWorld(const engine::Collision& collision, const engine::ContactPoint& contact,
                  ParticleFXSystem& effects);
    // The authored impact effect of the layer, or nullptr without an entry (or without a config).
    const ParticleFXType* LayerEffect(int layer);
    void FlyBy();

    bool m_hadOwner = false;  // an owner was bound: losing it makes the object an orphan
    bool m_missingConfigLogged = false;
    float m_ownerAlarmTime = -kOwnerAlarmInterval;  // game time of the last alarm of the owner's attacks
};

}  // namespace game
