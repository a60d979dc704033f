/*
 * Moves a melee weapon between its resting place and the limb that strikes, and opens its hit
 * window for the length of a blow. Fire only starts the attack animation; OnFireStart begins the
 * blow itself, and OnUpdate ends it through EndBlow once DamageDuration has passed. SetSlot works
 * out the Current* pose without touching the transform, so its callers hang the weapon on
 * CurrentParent and apply the pose afterwards. The Static* values hold the resting place, and
 * m_striking tells OnUpdate which of the two states applies.
 */
#include "game/combat/MeleeWeaponControl.h"

#include <optional>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/CharacterControl.h"
#include "game/combat/WeaponDamageComponent.h"
#include "game/core/Weapon.h"

namespace game {
namespace {

constexpr int kWeaponLayer = 6;
constexpr float kAimAfterBlowWithTarget = 0.5f;  // s the weapon stays raised after a blow's window

// The name is hashed once, at the first call, and reused for every later blow.
int FireTrigger() {
    static const int hash = engine::Animator::StringToHash("Fire");
    return hash;
}

}  // namespace

void MeleeWeaponControl::Fields(engine::FieldTable<MeleeWeaponControl>& t) {
    BaseFields(t);
    t.Add("DefaultSlot", &MeleeWeaponControl::DefaultSlot);
    t.Add("AlwaysUpdateWeaponSlot", &MeleeWeaponControl::AlwaysUpdateWeaponSlot);
    t.Add("MaintainStaticRotation", &MeleeWeaponControl::MaintainStaticRotation);
    t.Add("MaintainStaticPosition", &MeleeWeaponControl::MaintainStaticPosition);
}

void MeleeWeaponControl::Awake() {
    WeaponControl::Awake();
    if (!Owner) {
        // A world object, such as the copy the dead drop: its body falls free and lands.
        if (engine::Rigidbody* body = Rigidbody.Get()) {
            body->SetIsKinematic(false);
            body->SetUseGravity(true);
            body->SetDetectCollisions(true);
        }
        return;
    }
    const engine::Transform& own = transform();
    // The authored pose is the base for every slot, so it is read before anything here moves the
    // weapon. OnActivate later replaces StaticPosition.
    StaticParent = own.parent();
    StaticPosition = own.localPosition();
    StaticRotation = own.localRotation();
    StaticScale = own.localScale();
    CurrentParent = StaticParent;
    CurrentPosition = StaticPosition;
    CurrentScale = StaticScale;
    engine::Collider* collider = GetComponent<engine::SphereCollider>();
    // The capsule is looked for only when there is no sphere.
    if (collider == nullptr) collider = GetComponent<engine::CapsuleCollider>();
    shpereCollider = collider;
    DamageComponent = GetComponent<game::WeaponDamageComponent>();
    DefaultAimIK = AimIK;
    if (engine::Rigidbody* body = Rigidbody.Get()) {
        // Read before any blow can set kBlowMass, because Rest puts this value back.
        DefaultMass = body->mass();
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
        body->SetDetectCollisions(false);
    }
}

bool MeleeWeaponControl::IsStriking() const {
    return m_striking;
}

// Averages the world positions of the bone and its direct children: a bone at x = 0 with children
// at 2 and 4 gives 6 / 3 = 2. The grip's offset is then added, turned by the weapon's rotation.
// Without an animator or bone the weapon's own position is the answer.
engine::Vector3 MeleeWeaponControl::BoneCentre(engine::HumanBodyBones bone) const {
    const engine::Animator* animator = OwnerAnimator();
    const engine::Transform* boneTransform = animator != nullptr ? animator->GetBoneTransform(bone) : nullptr;
    if (boneTransform == nullptr) return transform().position();
    engine::Vector3 sum = boneTransform->position();
    int count = 1;
    for (int i = 0; i < boneTransform->childCount(); ++i) {
        const engine::Transform* child = boneTransform->GetChild(i);
        // A weapon hung on the bone is a child too; counting it would pull the centre towards the
        // weapon.
        if (child->gameObject().layer() == kWeaponLayer) continue;
        sum += child->position();
        ++count;
    }
    engine::Vector3 centre = sum / static_cast<float>(count);
    if (const engine::Transform* grip = Grip.Get()) centre += transform().rotation() * grip->localPosition();
    return centre;
}

// An empty result means no owner or no limb for the slot, and SetSlot then changes nothing. A Limb
// with a null parent means the owner lacks that transform, which SetSlot reports.
std::optional<MeleeWeaponControl::Limb> MeleeWeaponControl::LimbOf(MeleeSlot slot) const {
    using engine::HumanBodyBones;
    const CharacterControl* owner = Owner.Get();
    if (owner == nullptr) return std::nullopt;
    const engine::Animator* animator = OwnerAnimator();
    const auto onBone = [&](HumanBodyBones bone, float scale) {
        return Limb{animator != nullptr ? animator->GetBoneTransform(bone) : nullptr, bone, scale};
    };
    switch (slot) {
        case MeleeSlot::RightHand:
            return Limb{owner->WeaponR.Get(), HumanBodyBones::RightHand, 1.0f};
        case MeleeSlot::LeftHand:
            return Limb{owner->WeaponL.Get(), HumanBodyBones::LeftHand, 1.0f};
        case MeleeSlot::RightFoot:
            return onBone(HumanBodyBones::RightLowerLeg, kFootScale);
        case MeleeSlot::LeftFoot:
            return onBone(HumanBodyBones::LeftLowerLeg, kFootScale);
        case MeleeSlot::Head:
            return Limb{owner->headTransform.Get(), HumanBodyBones::Head, kHeadScale};
        case MeleeSlot::InPlace:
            break;
    }
    return std::nullopt;
}

// Options outside the enumerators are ignored and leave the current slot in force. InPlace is
// handled before LimbOf, which has no limb for it.
void MeleeWeaponControl::SetSlot(int option) {
    if (option < static_cast<int>(MeleeSlot::RightHand) || option > static_cast<int>(MeleeSlot::InPlace))
        return;
    const auto slot = static_cast<MeleeSlot>(option);
    if (slot == MeleeSlot::InPlace) {
        CurrentParent = StaticParent;
        CurrentPosition = StaticPosition;
        CurrentScale = StaticScale;
        AimIK = false;
        return;
    }
    const std::optional<Limb> limb = LimbOf(slot);
    if (!limb) return;
    engine::Transform* parent = limb->parent;
    if (parent == nullptr) {
        // Logged once per weapon, since AlwaysUpdateWeaponSlot can bring OnUpdate here every
        // frame.
        if (!m_missingLimbLogged)
            engine::Log::Warning(
                "melee weapon '{}': its owner has no transform for slot {}; it stays where it is",
                gameObject().name(), option);
        m_missingLimbLogged = true;
        return;
    }
    CurrentParent = parent;
    // Stored relative to the limb, so the weapon follows it through the animation.
    CurrentPosition = parent->InverseTransformPoint(BoneCentre(limb->bone));
    // Scaled from StaticScale rather than CurrentScale, so repeated calls do not multiply up.
    CurrentScale = StaticScale * limb->scale;
    AimIK = slot == MeleeSlot::RightHand && DefaultAimIK;
}

void MeleeWeaponControl::OnActivate() {
    WeaponControl::OnActivate();
    const game::Weapon* weapon = Weapon();
    auto* sphere = dynamic_cast<engine::SphereCollider*>(meleeCollider.Get());
    if (sphere != nullptr && weapon != nullptr && weapon->Config.MeleeRadiusScale > 0.0f)
        sphere->SetRadius(weapon->Config.MeleeRadiusScale);
    // Closes a blow that was still open when the weapon was last put away.
    Rest();
    // Measured before the weapon is re-parented, because BoneCentre may use the weapon's present
    // position and rotation.
    const engine::Vector3 centre = BoneCentre(engine::HumanBodyBones::RightHand);
    engine::Transform& own = transform();
    engine::Transform* parent = StaticParent.Get();
    own.SetParent(parent, false);
    // With no parent, local and world space are the same, so the centre is used as it is.
    StaticPosition = parent != nullptr ? parent->InverseTransformPoint(centre) : centre;
    own.SetLocalPositionAndRotation(StaticPosition, StaticRotation);
    own.SetLocalScale(StaticScale);
    AimIK = DefaultAimIK;
    // Comes last: InPlace copies the StaticPosition just computed, and a slot without a limb must
    // leave the default AimIK standing.
    SetSlot(static_cast<int>(DefaultSlot));
}

void MeleeWeaponControl::Fire(bool targetOnly) {
    WeaponControl::Fire(targetOnly);
    CharacterControl* owner = Owner.Get();
    if (owner == nullptr) return;
    if (IsReloading()) {
        // A reload drops the manual shots still waiting, so they do not go off when it ends.
        owner->Fields.ManualFireShots = 0;
        return;
    }
    if (targetOnly && !owner->Target) return;
    const float now = engine::Time::time();
    if (now - owner->Timings.lastFire < kMinFireInterval) return;
    // Stamped before OnPreattack, so a refused attack also waits out kMinFireInterval before the
    // next try.
    owner->Timings.lastFire = now;
    if (!OnPreattack()) return;
    if (engine::Animator* animator = owner->Animator()) animator->SetTrigger(FireTrigger());
    if (owner->Fields.ManualFireShots > 0) --owner->Fields.ManualFireShots;
}

// True lets the blow go ahead: the weapon needs no ammo, has no inventory entry of its own, or has
// just paid its charges. With none left it starts a reload and the blow is called off.
bool MeleeWeaponControl::TakeFuel() {
    const game::Weapon* weapon = Weapon();
    if (weapon == nullptr || !weapon->RequireAmmo) return true;
    const InventoryItemRef own = OwnEntry();
    if (own == nullptr) return true;
    if (own->Charges <= 0) {
        SetReloading(true);
        return false;
    }
    ConsumeCharges(ConsumeChargesPerFire);
    return true;
}

void MeleeWeaponControl::OnFireStart(int option) {
    WeaponControl::OnFireStart(option);
    CharacterControl* owner = Owner.Get();
    // Fuel is checked before anything moves, so a blow that is called off leaves the weapon at
    // rest.
    if (owner == nullptr || !TakeFuel()) return;
    SetSlot(option);
    const float now = engine::Time::time();
    ignitionTime = now;
    m_striking = true;
    // The parent comes first, because the position and scale that follow are local to it.
    transform().SetParent(CurrentParent.Get(), false);
    transform().SetLocalPosition(CurrentPosition);
    transform().SetLocalScale(CurrentScale);
    // Makes the resting body dynamic so that it can collide; clearing both velocities keeps an
    // earlier motion from carrying into this blow.
    if (engine::Rigidbody* body = Rigidbody.Get()) {
        body->SetDetectCollisions(true);
        body->SetIsKinematic(false);
        body->SetUseGravity(false);
        body->SetVelocity(engine::Vector3::Zero());
        body->SetAngularVelocity(engine::Vector3::Zero());
        body->SetMass(kBlowMass);
    }
    // The hit window opens with the blow, not with the press: a wind-up never eats into it.
    if (game::WeaponDamageComponent* hit = DamageComponent.Get())
        hit->StartSwing(now, static_cast<int>(engine::Time::FrameCount()));
    Aiming = true;
    owner->AlarmEnemies(Range().Max);
}

float MeleeWeaponControl::DamageDuration() const {
    const game::WeaponDamageComponent* hit = DamageComponent.Get();
    // Without a damage component the window has no length, so the blow ends at the first update
    // with a later time.
    return hit != nullptr ? hit->DamageDuration : 0.0f;
}

// Undoes the body changes of OnFireStart but leaves the transform alone; EndBlow and OnActivate
// move the weapon back themselves.
void MeleeWeaponControl::Rest() {
    m_striking = false;
    if (engine::Rigidbody* body = Rigidbody.Get()) {
        body->SetVelocity(engine::Vector3::Zero());
        body->SetAngularVelocity(engine::Vector3::Zero());
        body->SetIsKinematic(true);
        body->SetDetectCollisions(false);
        body->SetMass(DefaultMass);
    }
}

void MeleeWeaponControl::EndBlow() {
    Rest();
    // The slot is chosen before re-parenting, since it sets the CurrentParent and the pose that
    // the next two calls use.
    SetSlot(static_cast<int>(DefaultSlot));
    transform().SetParent(CurrentParent.Get(), false);
    ApplyCurrentPose();
}

// With a flag off, that part of the pose is left to whatever else moves the weapon. The rotation
// is the resting one for every slot; only position and scale depend on the limb.
void MeleeWeaponControl::ApplyCurrentPose() {
    engine::Transform& own = transform();
    if (MaintainStaticPosition) own.SetLocalPosition(CurrentPosition);
    if (MaintainStaticRotation) own.SetLocalRotation(StaticRotation);
    own.SetLocalScale(CurrentScale);
}

void MeleeWeaponControl::UpdateAiming(const CharacterControl& owner) {
    const float now = engine::Time::time();
    const CharacterControl* target = owner.Target.Get();
    const float reach = Range().Max;
    if (target != nullptr && engine::Vector3::SqrDistance(owner.transform().position(),
                                                          target->transform().position()) < reach * reach) {
        Aiming = true;
        return;
    }
    // With a DamageDuration of 0.3 the weapon stays raised for 0.8 s after the fire event while a
    // target is out of reach, and for 0.3 s without one. After that AlwaysAim decides.
    const float hold = DamageDuration() + (target != nullptr ? kAimAfterBlowWithTarget : 0.0f);
    if (now - owner.Timings.fireEventTime > hold) Aiming = owner.Flags.AlwaysAim;
}

void MeleeWeaponControl::OnUpdate() {
    WeaponControl::OnUpdate();
    const CharacterControl* owner = Owner.Get();
    if (owner == nullptr) return;
    UpdateAiming(*owner);
    if (IsReloading()) return;
    engine::Transform& own = transform();
    if (!m_striking) {
        AimIK = DefaultAimIK;
        if (own.parent() != StaticParent.Get()) own.SetParent(CurrentParent.Get(), false);
        if (AlwaysUpdateWeaponSlot) SetSlot(static_cast<int>(DefaultSlot));
    } else if (engine::Time::time() - ignitionTime > DamageDuration()) {
        // A blow begun at 10.0 with a duration of 0.3 ends at the first update after 10.3. EndBlow
        // applies the pose itself, hence the return.
        EndBlow();
        return;
    } else if (own.parent() != CurrentParent.Get()) {
        // Hangs the weapon back on the striking limb if it was re-parented during the blow;
        // CurrentPosition is only valid under that parent.
        own.SetParent(CurrentParent.Get(), false);
    }
    ApplyCurrentPose();
}

}  // namespace game
