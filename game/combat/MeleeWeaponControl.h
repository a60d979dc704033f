#pragma once

#include <optional>

#include "engine/animation/HumanBodyBones.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "game/characters/WeaponControl.h"
#include "game/combat/MeleeSlot.h"

namespace game {

class WeaponDamageComponent;

// Knives, axes, pipes, chainsaws, fists, kicks and head-butts. The weapon's own collider and hit component
// rest in the weapon's place in the hand as a kinematic body without contacts. The strike's animation event
// names the limb: the collider moves onto it (twice as large on a shin, half as large again on the head),
// becomes a live body raising contacts for the hit component's DamageDuration, and then returns to rest.
// Each blow is a new cast, so a target takes at most one damage event of it. A weapon that requires ammo
// burns ConsumeChargesPerFire of its loaded entry's charges a blow and strikes nothing when they are out.
class MeleeWeaponControl : public WeaponControl {
public:
    static constexpr float kBlowMass = 2.0f;         // kg of the live body during a blow
    static constexpr float kMinFireInterval = 0.1f;  // s between two attacks started by Fire
    static constexpr float kFootScale = 2.0f;
    static constexpr float kHeadScale = 1.5f;

    MeleeSlot DefaultSlot = MeleeSlot::RightHand;  // the rest slot, taken at activation
    bool AlwaysUpdateWeaponSlot = false;           // at rest, take DefaultSlot again every frame
    bool MaintainStaticRotation = true;
    bool MaintainStaticPosition = true;

    // Run time: the rest pose (under StaticParent), and the pose of the current slot.
    bool DefaultAimIK = false;
    engine::Handle<engine::Transform> StaticParent;
    engine::Vector3 StaticPosition;
    engine::Quaternion StaticRotation;
    engine::Vector3 StaticScale = engine::Vector3::One();
    engine::Handle<engine::Transform> CurrentParent;
    engine::Vector3 CurrentPosition;
    engine::Vector3 CurrentScale = engine::Vector3::One();
    engine::Handle<game::WeaponDamageComponent> DamageComponent;
    engine::Handle<engine::Collider> shpereCollider;  // the sphere collider, else the capsule one
    float ignitionTime = 0.0f;                        // game time of the last blow
    float DefaultMass = 1.0f;

    static void Fields(engine::FieldTable<MeleeWeaponControl>& t);

    void Awake() override;
    void Fire(bool targetOnly) override;
    void OnActivate() override;
    // The blow of the strike event; `option` is the striking MeleeSlot.
    void OnFireStart(int option) override;
    void OnUpdate() override;

    // Records the parent, local position, scale and AimIK of slot `option` (a MeleeSlot); the blow and the
    // frame step apply them. A value outside the slots leaves them as they are.
    void SetSlot(int option);
    // A blow is on: the body is live.
    bool IsStriking() const;

private:
    // The centre of the owner's bone (the bone and its children off the weapon layer) with this weapon's
    // grip offset; the weapon's position when the rig lacks the bone.
    engine::Vector3 BoneCentre(engine::HumanBodyBones bone) const;
    struct Limb {
        engine::Transform* parent;  // nullptr when the owner lacks it
        engine::HumanBodyBones bone;
        float scale;  // of StaticScale
    };
    // The limb of a striking slot; none for InPlace.
    std::optional<Limb> LimbOf(MeleeSlot slot) const;
    // Fuel for a weapon that requires ammo: false (and reloading) when its loaded entry is out.
    bool TakeFuel();
    float DamageDuration() const;
    // The body at rest: kinematic, no contacts, its own mass, still.
    void Rest();
    // The window is over: at rest in the DefaultSlot's place and scale.
    void EndBlow();
    void ApplyCurrentPose();
    void UpdateAiming(const CharacterControl& owner);

    bool m_striking = false;
    bool m_missingLimbLogged = false;
};

}  // namespace game
