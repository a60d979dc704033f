/*
 * Filters physics contacts and turns the accepted ones into character damage, surface effects and
 * alarms. StartSwing opens a cast by recording its time and id and forgetting what was touched;
 * enter and stay contacts then both run through ProcessCollision, which branches to HitCharacter
 * or HitWorld, and both of these queue their effects with the particle system. A contact counts
 * only after Start has run and while a weapon with an owner is linked, which Bind does.
 * FixedUpdate and Update work from the fire and ignition times to drive the trajectory, growth and
 * burn-out.
 */
#include "game/combat/WeaponDamageComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/characters/AggroSpheres.h"
#include "game/characters/ArmorControl.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterHitBox.h"
#include "game/characters/CharacterTemplate.h"
#include "game/characters/DamageInfo.h"
#include "game/characters/ICameraShake.h"
#include "game/characters/IDamageSystem.h"
#include "game/characters/WeaponControl.h"
#include "game/combat/CastIds.h"
#include "game/combat/CollisionManager.h"
#include "game/combat/FactionManager.h"
#include "game/combat/WeaponHitSource.h"
#include "game/core/Armor.h"
#include "game/core/ILevelStatus.h"
#include "game/core/LayerMasks.h"
#include "game/core/Provider.h"
#include "game/effects/CollisionQueue.h"
#include "game/effects/ParticleFXSystem.h"

namespace game {
namespace {

constexpr float kImpactOffset = 0.1f;  // m in front of the surface for the impact effect
constexpr float kTrajectoryAcceleration = 500.0f;
constexpr float kFlyByDistanceSq = 100.0f;  // within 10 m of the camera
constexpr float kFlyByMaxFacing = 0.5f;     // the player's own shots whoosh only outside 60 degrees
constexpr float kSlowMotionSeconds = 1.5f;  // of real time after a critical kill by or of the player

bool IsInGame() {
    const ILevelStatus* level = Provider<ILevelStatus>::Get();
    return level != nullptr && level->IsInGame();
}

// The fraction of `duration` since `start`; complete for a duration of 0 or less.
float Progress(float now, float start, float duration) {
    // With start 10 and duration 4, a time of 11 gives 0.25 and a time of 20 is clamped to 1. The
    // test also keeps a zero duration out of the division.
    return duration > 0.0f ? engine::Mathf::Clamp01((now - start) / duration) : 1.0f;
}

// The relation of `of` toward `toward`; without the faction manager one team is friends, the rest hostile.
UnitRelation RelationOf(const CharacterControl& of, const CharacterControl& toward) {
    if (FactionManager* factions = FactionManager::Instance()) return factions->GetUnitRelation(of, toward);
    return of.StaticFields.Team == toward.StaticFields.Team ? UnitRelation::Friend : UnitRelation::Hostle;
}

// The armour template of the character's current armour model; nullptr without one.
const game::Armor* ArmorOf(const CharacterControl& character) {
    const ArmorControl* model = character.CurrentArmor();
    // The cast also gives nullptr when the model's template is unset or of another type, so
    // callers need a single null test.
    return model != nullptr ? dynamic_cast<const game::Armor*>(model->Armor.get()) : nullptr;
}

}  // namespace

// Run-time state such as FireTime, CastId and HitCollisions stays out of the table.
void WeaponDamageComponent::Fields(engine::FieldTable<WeaponDamageComponent>& t) {
    t.Add("Owner", &WeaponDamageComponent::Owner);
    t.Add("DamageDuration", &WeaponDamageComponent::DamageDuration);
    t.Add("DisableHit", &WeaponDamageComponent::DisableHit);
    t.Add("AllowMultiplieCollision", &WeaponDamageComponent::AllowMultiplieCollision);
    t.Add("PersistsThroughOwnerDeath", &WeaponDamageComponent::PersistsThroughOwnerDeath);
    t.Add("SingleHit", &WeaponDamageComponent::SingleHit);
    t.Add("AlwaysCrit", &WeaponDamageComponent::AlwaysCrit);
    t.Add("BonusCritChance", &WeaponDamageComponent::BonusCritChance);
    t.Add("CollisionForce", &WeaponDamageComponent::CollisionForce);
    t.Add("DeathImpactMagnitude", &WeaponDamageComponent::DeathImpactMagnitude);
    t.Add("Flamable", &WeaponDamageComponent::Flamable);
    t.Add("Explosive", &WeaponDamageComponent::Explosive);
    t.Add("RecoilOnHitAmmount", &WeaponDamageComponent::RecoilOnHitAmmount);
    t.Add("AlarmRadius", &WeaponDamageComponent::AlarmRadius).Min(0.0);
    t.Add("AlarmDelay", &WeaponDamageComponent::AlarmDelay);
    t.Add("FlyByFX", &WeaponDamageComponent::FlyByFX);
    t.Add("WhooshFX", &WeaponDamageComponent::WhooshFX);
    t.Add("ProjectileTrajectory", &WeaponDamageComponent::ProjectileTrajectory);
    t.Add("ProjectileTrajectoryTime", &WeaponDamageComponent::ProjectileTrajectoryTime);
    t.Add("Trajectory", &WeaponDamageComponent::Trajectory);
    t.Add("FuelTime", &WeaponDamageComponent::FuelTime);
    t.Add("ScaleOverTime", &WeaponDamageComponent::ScaleOverTime);
    t.Add("StartScale", &WeaponDamageComponent::StartScale);
    t.Add("ScaleTime", &WeaponDamageComponent::ScaleTime);
    t.Add("FleshHitFX", &WeaponDamageComponent::FleshHitFX);
    t.Add("HitFX", &WeaponDamageComponent::HitFX);
    t.Add("CollisionLayersConfig", &WeaponDamageComponent::CollisionLayersConfig);
}

void WeaponDamageComponent::Awake() {
    if (!Owner) Owner = GetComponentInParent<CharacterControl>(true);
    // An empty Owner alone cannot tell "never had one" from "lost it"; this flag lets Update
    // remove the object only in the second case.
    m_hadOwner = static_cast<bool>(Owner);
    Rigidbody = GetComponent<engine::Rigidbody>();
    damageCollider = GetComponent<engine::Collider>();
    HitCollisions.reserve(kHitCollisionsCapacity);
}

void WeaponDamageComponent::Start() {
    IsStarted = true;
}

// Looks the body and collider up again, so it does not depend on Awake having run. The weapon's
// owner replaces one that was authored or found among the parents, even when the weapon has none.
void WeaponDamageComponent::Bind(WeaponControl& weapon) {
    Rigidbody = GetComponent<engine::Rigidbody>();
    Owner = weapon.Owner;
    m_hadOwner = m_hadOwner || static_cast<bool>(Owner);
    Weapon = &weapon;
    damageCollider = GetComponent<engine::Collider>();
    CharacterControl* owner = Owner.Get();
    if (owner != nullptr && damageCollider) owner->IgnoreCollision(*damageCollider);
}

void WeaponDamageComponent::StartSwing(float now, int frame) {
    Hits = 0;
    FireTime = now;
    FireFrame = frame;
    const WeaponControl* weapon = Weapon.Get();
    // Repeated contacts of one swing share this id, which HitCharacter hands to the damage system.
    // An unbound component uses its own instance id in place of the weapon's.
    CastId = CastIds::ForSwing(weapon != nullptr ? weapon->GetInstanceID() : GetInstanceID(), frame);
    ResetState();
}

// Hits, FireTime and CastId are left alone here, as is lastCollision, so the repeat interval of
// AllowMultiplieCollision carries over from one swing to the next.
void WeaponDamageComponent::ResetState() {
    flyByPlayed = false;
    HitCollisions.clear();
}

void WeaponDamageComponent::Ignition() {
    // Starts the clock for both the fuel and the trajectory; Update takes an IgnitionTime of 0 as
    // not ignited.
    IgnitionTime = engine::Time::time();
}

void WeaponDamageComponent::TriggerAlarm() {
    // The radius test also protects the division by AlarmRadius below.
    if (!IsInGame() || !(AlarmRadius > 0.0f)) return;
    CharacterControl* owner = Owner.Get();
    if (owner == nullptr) return;
    const engine::Vector3 position = transform().position();
    for (const AggroSphereHit& hit :
         AggroSpheres::Overlap(position, AlarmRadius, LayerMasks::AI, CollisionManager::kColliderCapacity)) {
        CharacterControl& character = *hit.character;
        const float distance = engine::Vector3::Distance(position, hit.sphere->transform().position());
        // With a radius of 20 m, a character 10 m away reacts after 0.5 times 0.25 to 0.5 s, so
        // 0.125 to 0.25 s. The clamp covers spheres that overlap the radius while their centre
        // lies outside it.
        const float delay =
            engine::Mathf::Clamp01(distance / AlarmRadius) * engine::Random::Range(0.25f, 0.5f);
        const UnitRelation relation = RelationOf(character, *owner);
        // A character already in combat gets the full alarm whatever its relation to the owner;
        // the others are only startled.
        if (relation == UnitRelation::Hostle || character.IsInCombat()) {
            character.SetAlarm(delay, 7.5f, 15.0f);
            continue;
        }
        character.SetSurprised(delay, 1.0f, 2.0f, owner);
        // RelationOf returns Neutral only when it came from the faction manager, so the instance
        // exists here.
        if (relation == UnitRelation::Neutral) FactionManager::Instance()->AddTeamWarning(*owner, character);
    }
}

bool WeaponDamageComponent::PassesRepeatRule(const engine::Collision& collision, float now) {
    // Takes precedence over the two other rules. Returning true lets ProcessCollision finish this
    // contact although the object is now inactive; later ones fail its activeInHierarchy test.
    if (DisableHit) {
        deathPosition = transform().position();
        gameObject().SetActive(false);
        return true;
    }
    if (AllowMultiplieCollision) {
        // The interval is shared by all touched objects, not kept per target: after a contact
        // counted at 2.00 s, one at 2.05 s is dropped and one at 2.12 s counts. A lastCollision of
        // 0 means none has counted yet.
        if (lastCollision > 0.0f && now - lastCollision < kRepeatInterval) return false;
        lastCollision = now;
        return true;
    }
    // insert reports false for an id already in the set, so an enter contact and the stay contacts
    // after it count once until ResetState. A contact without an object cannot be remembered and
    // counts each time.
    return collision.gameObject == nullptr ||
           HitCollisions.insert(collision.gameObject->GetInstanceID()).second;
}

void WeaponDamageComponent::ProcessCollision(const engine::Collision& collision) {
    if (!IsStarted || !gameObject().activeInHierarchy() || !enabled()) return;
    ParticleFXSystem* effects = ParticleFXSystem::Instance();
    const WeaponControl* weapon = Weapon.Get();
    CharacterControl* owner = Owner.Get();
    // HitCharacter dereferences Owner and Weapon without testing them and relies on this check.
    if (effects == nullptr || weapon == nullptr || !weapon->Owner || owner == nullptr) return;
    const float now = engine::Time::time();
    // With FireTime 10 and DamageDuration 0.4, a contact at 10.3 counts and one at 10.5 does not.
    // This must come before the repeat rule, which has side effects: a late contact would
    // otherwise mark its object as touched or deactivate this one.
    if (DamageDuration > 0.0f && now - FireTime > DamageDuration) return;
    if (!PassesRepeatRule(collision, now)) return;
    // Comes before the test for contact points, so a counted collision without any points still
    // raises the alarm.
    TriggerAlarm();
    if (collision.contacts.empty()) return;
    const engine::ContactPoint& contact = collision.contacts.front();
    if (collision.rigidbody == nullptr) {
        HitWorld(collision, contact, *effects);
        return;
    }
    // Contacts with bodiless scenery have already returned, so they keep making effects past this
    // limit. Hits is tested before it grows: the second character is still processed with Hits at
    // 1, and the next contact with a body switches detection off.
    if ((SingleHit && Hits >= 2) || (owner->IsDead() && !PersistsThroughOwnerDeath)) {
        if (engine::Rigidbody* body = Rigidbody.Get()) body->SetDetectCollisions(false);
        return;
    }
    CharacterHitBox* hitBox = collision.rigidbody->GetComponent<CharacterHitBox>();
    if (hitBox == nullptr) {
        HitWorld(collision, contact, *effects);
        return;
    }
    // A hit box without a character ends here, with neither damage nor a surface effect.
    if (CharacterControl* target = hitBox->Character.Get())
        HitCharacter(collision, contact, *hitBox, *target, *effects);
}

void WeaponDamageComponent::HitCharacter(const engine::Collision& collision,
                                         const engine::ContactPoint& contact, CharacterHitBox& hitBox,
                                         CharacterControl& target, ParticleFXSystem& effects) {
    CharacterControl& owner = *Owner.Get();
    // A teammate costs no hit, recoil or effect, but the contact has already raised the alarm and
    // passed through the repeat rule.
    if (target.StaticFields.Team == owner.StaticFields.Team) return;
    // Counted before the death test, so a body already dead uses up a hit and causes recoil, yet
    // takes no damage.
    ++Hits;
    owner.Recoil(RecoilOnHitAmmount);
    if (target.IsDead()) return;

    engine::Vector3 impact =
        CollisionForce.maxValue > 0.0f ? contact.normal * CollisionForce.Draw() : collision.relativeVelocity;
    // Comparing squares avoids a root: a vector of length 90 has 8100 against 3600 and is
    // shortened to 60 in the same direction.
    if (impact.SqrMagnitude() > kMaxImpactSpeed * kMaxImpactSpeed)
        impact = impact.Normalized() * kMaxImpactSpeed;
    const engine::Vector3 damageVelocity = -impact;
    // Recorded before ApplyDamage because that call is given LastImpactPoint, and OnKill later
    // takes its effect's direction from LastImpactForce. The values stay on the target even when
    // the damage is refused.
    target.Fields.LastImpactPoint = contact.point;
    target.Fields.LastImpactHitBox = &hitBox;
    target.Fields.LastImpactForce = Flamable ? engine::Vector3::Zero() : damageVelocity;
    target.Fields.LastImpactRollForce =
        Flamable ? engine::Vector3::Zero() : engine::Random::InsideUnitSphere() * DeathImpactMagnitude.Draw();

    IDamageSystem* damageSystem = Provider<IDamageSystem>::Get();
    const game::Weapon* weaponTemplate = Weapon->Weapon();
    if (damageSystem == nullptr || weaponTemplate == nullptr) {
        engine::Log::Error("'{}' hit {} without {}; no damage", gameObject().name(), target.GetName(),
                           damageSystem == nullptr ? "a damage system" : "a Weapon template on its weapon");
        return;
    }
    const WeaponHitSource source{Weapon, AlwaysCrit, BonusCritChance, Flamable, Explosive};
    // A refused hit stops here, without shake, impact effect, burning or kill handling.
    if (!damageSystem->ApplyDamage(source.ToDamageInfo(*weaponTemplate, target, contact.otherCollider,
                                                       hitBox.HitPart, CastId, damageVelocity,
                                                       target.Fields.LastImpactPoint)))
        return;

    ShakeCameraOnHit(&target);
    QueueImpactEffect(collision, contact, target, effects);
    const float now = engine::Time::time();
    const game::Armor* armor = ArmorOf(target);
    // Only a target with an armour template that is not immune catches fire. Each hit replaces the
    // end time instead of adding to it: at 100 s it becomes a moment between 103 and 106 s.
    if (Flamable && armor != nullptr && !armor->ImmuneFlame) {
        target.Timings.burnTime = now + engine::Random::Range(3.0f, 6.0f);
        target.Fields.Burner = Weapon;
    }
    // The target was alive when it passed the earlier test, so being dead now means it died during
    // this hit. Flame kills skip OnKill, and with it the slow motion and the death effect.
    if (!target.IsDead()) return;
    owner.Fields.ManualFireShots = 0;
    if (!Flamable) OnKill(collision, target, effects);
}

void WeaponDamageComponent::QueueImpactEffect(const engine::Collision& collision,
                                              const engine::ContactPoint& contact, CharacterControl& target,
                                              ParticleFXSystem& effects) {
    const int layer = collision.gameObject != nullptr ? collision.gameObject->layer() : 0;
    ParticleFXType effect = ParticleFXType::None;
    // A layer entry wins even when its value is None, which then suppresses the effect. Armour and
    // flesh effects are considered only without an entry, or on layer 0.
    if (const ParticleFXType* authored = layer > 0 ? LayerEffect(layer) : nullptr) {
        effect = *authored;
    } else {
        // Flame weapons pass over the armour's own effect and use FleshHitFX.
        const game::Armor* armor = Flamable ? nullptr : ArmorOf(target);
        effect = armor != nullptr && armor->DamageFX != ParticleFXType::None ? armor->DamageFX : FleshHitFX;
    }
    if (effect == ParticleFXType::None) return;
    const engine::Collider* touched = contact.otherCollider;
    const engine::Vector3 surface = touched != nullptr ? touched->ClosestPoint(contact.point) : contact.point;
    CollisionQueue request;
    request.source = Owner;
    request.target = &target;
    // The shift follows the relative velocity but is capped: at 40 m/s it is 0.1 m, not 40.
    request.position = surface - engine::Vector3::ClampMagnitude(collision.relativeVelocity, kImpactOffset);
    request.normal = contact.normal;
    request.frame = static_cast<int>(engine::Time::FrameCount());
    // Attached to the touched collider, the flame effect can follow it during its longer duration.
    if (Flamable && touched != nullptr) request.AttachTransform = &touched->transform();
    request.FxType = effect;
    request.ExtraFxType = HitFX;
    request.duration = Flamable ? 6.0f : 2.0f;
    effects.QueueCollisionFX(request);
}

void WeaponDamageComponent::OnKill(const engine::Collision& collision, CharacterControl& target,
                                   ParticleFXSystem& effects) {
    const game::CharacterTemplate* kind = target.CharacterTemplate.get();
    ParticleFXType effect = ParticleFXType::None;
    if (target.Flags.CriticalDeath) {
        const CharacterControl* slayer = target.Fields.Slayer.Get();
        ILevelStatus* level = Provider<ILevelStatus>::Get();
        // The end is set in unscaled time, so the slowdown does not stretch its own 1.5 s.
        if (level != nullptr && (target.IsPlayer() || (slayer != nullptr && slayer->IsPlayer())))
            level->State().SlowMotionTime = engine::Time::UnscaledTime() + kSlowMotionSeconds;
        if (kind != nullptr) effect = kind->CriticalDeathFX;
    } else if (kind != nullptr) {
        effect = kind->DeathFX;
    }
    if (effect == ParticleFXType::None) return;
    CollisionQueue request;
    request.source = Owner;
    request.target = &target;
    request.Mandatory = true;
    request.frame = static_cast<int>(engine::Time::FrameCount());
    request.FxType = effect;
    request.ExtraFxType = HitFX;
    if (collision.transform != nullptr) request.position = collision.transform->position();
    // Flame kills do not reach this method, so the force holds the velocity of the blow and not
    // the zero stored for flames.
    request.normal = target.Fields.LastImpactForce.Normalized();
    effects.QueueCollisionFX(request);
}

// Scenery, with or without a body. Weapon actions of interaction objects come with the interaction triggers.
void WeaponDamageComponent::HitWorld(const engine::Collision& collision, const engine::ContactPoint& contact,
                                     ParticleFXSystem& effects) {
    const int layer = collision.gameObject != nullptr ? collision.gameObject->layer() : 0;
    const ParticleFXType* effect = LayerEffect(layer);
    // No entry and an entry of None differ: the first ends here without a shake, while the second
    // still shakes the camera and only leaves out the effect.
    if (effect == nullptr) return;
    ShakeCameraOnHit(nullptr);
    if (*effect == ParticleFXType::None) return;
    CollisionQueue request;
    request.FxType = *effect;
    request.ExtraFxType = HitFX;
    request.frame = static_cast<int>(engine::Time::FrameCount());
    request.position = contact.point;
    request.normal = contact.normal;
    effects.QueueCollisionFX(request);
}

const ParticleFXType* WeaponDamageComponent::LayerEffect(int layer) {
    if (CollisionLayersConfig == nullptr) {
        // Logged once per component, since contacts can arrive at every physics step.
        if (!m_missingConfigLogged)
            engine::Log::Warning("'{}' has no CollisionLayersConfig; its impacts make no surface effects",
                                 gameObject().name());
        m_missingConfigLogged = true;
        return nullptr;
    }
    return CollisionLayersConfig->CollisionFXLayers.TryGet(layer);
}

void WeaponDamageComponent::ShakeCameraOnHit(const CharacterControl* target) {
    const WeaponControl* weapon = Weapon.Get();
    const game::Weapon* weaponTemplate = weapon != nullptr ? weapon->Weapon() : nullptr;
    const CharacterControl* owner = Owner.Get();
    if (weaponTemplate == nullptr || !weaponTemplate->Config.ShakeOnHit) return;
    // HitWorld passes no target, so scenery can shake the camera only through the attacker's side
    // of the rule.
    const bool victim = target != nullptr && target->IsPlayer();
    const bool attacker =
        !weaponTemplate->Config.ShakeOnHitOnlyIfVictim && owner != nullptr && owner->IsPlayer();
    if (!victim && !attacker) return;
    ICameraShake* shake = Provider<ICameraShake>::Get();
    if (shake == nullptr) return;
    // The owner's scale applies even when the player is the victim.
    const float scale = owner != nullptr ? owner->CameraShakeScale() : 1.0f;
    shake->ShakeCamera(weaponTemplate->Config.ShakeOnHitAmmount * scale,
                       weaponTemplate->Config.ShakeOnHitDuration);
}

void WeaponDamageComponent::FixedUpdate() {
    if (!IsInGame()) return;
    const float now = engine::Time::time();
    if (ProjectileTrajectory) {
        // When both times are 0 or less, Progress returns 1 and the curve is read at its end.
        const float duration = ProjectileTrajectoryTime > 0.0f ? ProjectileTrajectoryTime : FuelTime;
        const float lift = Trajectory.Evaluate(Progress(now, IgnitionTime, duration));
        // The push is scaled by the step length as well: with a step of 0.02 s, a curve value of 1
        // gives 500 x 0.02 = 10 of upward acceleration.
        if (engine::Rigidbody* body = Rigidbody.Get())
            body->AddForce(
                engine::Vector3::Up() * (lift * kTrajectoryAcceleration * engine::Time::FixedDeltaTime()),
                engine::ForceMode::Acceleration);
    }
    if (FlyByFX && !flyByPlayed) FlyBy();
    const CharacterControl* owner = Owner.Get();
    // AlarmDelay is compared with the game time itself, not with the time since the shot: a delay
    // of 1 allows these alarms from 1.5 s of game time on. They need no contact, only an attacking
    // owner.
    if (now > AlarmDelay + 0.5f && now - m_ownerAlarmTime >= kOwnerAlarmInterval && owner != nullptr &&
        owner->IsAttacking()) {
        m_ownerAlarmTime = now;
        TriggerAlarm();
    }
}

void WeaponDamageComponent::FlyBy() {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    const engine::Vector3 position = transform().position();
    const engine::Transform& view = camera->transform();
    if (engine::Vector3::SqrDistance(position, view.position()) >= kFlyByDistanceSq) return;
    const CharacterControl* owner = Owner.Get();
    const bool playersShot = owner != nullptr && owner->IsPlayer();
    // Returns without setting flyByPlayed, so a later step can still play the sound effect once
    // the shot's direction or the view has changed.
    if (playersShot && engine::Vector3::Dot(transform().forward(), view.forward()) >= kFlyByMaxFacing) return;
    flyByPlayed = true;
    if (ParticleFXSystem* effects = ParticleFXSystem::Instance())
        effects->Create(WhooshFX, position, engine::Quaternion::Identity(), &transform(), 1.0f);
}

void WeaponDamageComponent::Update() {
    if (m_hadOwner && !Owner) {
        // Nothing else holds a fired shell whose character is gone.
        gameObject().SetActive(false);
        engine::Object::Destroy(&gameObject());
        return;
    }
    const float now = engine::Time::time();
    // Growth counts from FireTime, not from ignition, and ends at a scale of one: a StartScale of
    // 0.2 gives 0.2 + 0.8 x 0.5 = 0.6 halfway.
    if (ScaleOverTime)
        transform().SetLocalScale(StartScale +
                                  (engine::Vector3::One() - StartScale) * Progress(now, FireTime, ScaleTime));
    // The object is only deactivated, so it can be used again. IgnitionTime keeps its old value,
    // so a reuse needs a new Ignition or the next Update switches the object off again.
    if (IgnitionTime > 0.0f && FuelTime > 0.0f && now > IgnitionTime + FuelTime)
        gameObject().SetActive(false);
}

}  // namespace game
