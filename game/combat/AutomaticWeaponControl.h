#pragma once

#include <memory>

#include "engine/assets/Blueprint.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "game/characters/CharacterControl.h"  // completes the owner handle of the weapon fields
#include "game/characters/WeaponControl.h"
#include "game/core/ParticleFXType.h"

namespace game {

class WeaponDamageComponent;

// The firearm: each shot is a volley of pooled projectiles (the Shells, each with its hit component) placed
// at the muzzle with scatter and speed; one volley shares one cast id, so a target takes one projectile of
// it. With BurstFire the volleys leave from the physics steps while the owner's fire animation lasts,
// spaced by ShotDelay of the physics clock. Adds the firearm's fire gates, bolt action, one-by-one reload
// start, the aiming pose, the barrel spin, the player's crosshair and the AI's aim prediction.
class AutomaticWeaponControl : public WeaponControl {
public:
    float BarrleScatterRadius = 1.0f;  // m around the muzzle where each projectile starts
    float WeaponSpeed = 75.0f;         // m/s; each projectile adds a draw in [-1, 1]
    bool BurstFire = false;
    bool BulletsRoll = false;  // projectiles tumble instead of facing their flight
    ParticleFXType FXTypeEject = ParticleFXType::None;
    bool EjectPerFire = false;  // one ejection per volley instead of one per projectile
    bool BarrelRoll = false;
    float BarrelRollDuration = 0.0f;      // s after a fire event or a wind-up start during which it spins
    engine::Vector3 BarrelRollDirection;  // deg/s while spinning
    engine::Vector3 BarrelRollSpeed;      // deg/s at rest
    engine::Handle<engine::GameObject> BarrelRollSceneObject;
    // Shown to the player 1 m ahead of the camera while aiming by hand or through the scope.
    std::shared_ptr<engine::Blueprint> CrosshairTemplate;

    // Run time.
    engine::Vector3 BarrelRollVelocity;            // smoothing state of the spin
    engine::Vector3 StaticPosition;                // local position at activation
    mutable engine::Vector3 aiAimMissPrediction;   // the AI's aim error, drawn anew by each prediction
    float lastShot = 0.0f;                         // physics-clock time of the last volley
    int FireOption = 0;                            // option of the last fire event, reused by burst volleys
    engine::Handle<engine::GameObject> Crosshair;  // the instance of CrosshairTemplate, without a parent
    engine::Handle<engine::Renderer> CrosshairRender;
    int ColorPropId = 0;  // "_Color"

    static void Fields(engine::FieldTable<AutomaticWeaponControl>& t);

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

    bool IsAutomaticFirearm() const override { return true; }
    void Fire(bool targetOnly) override;
    void OnFireStart(int option) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnReload() override;
    void OnUpdate() override;
    engine::Vector3 AimPrediction(const CharacterControl& target,
                                  const CharacterControl& source) const override;

    // One volley of at most BulletsPerShot shells (never more than the pool), while charges last.
    void AutomaticFire(int option);
    // The weapon's own entry holds no charges.
    bool IsReloadRequired() const;

private:
    // Takes charges from the weapon's own entry; true when it then holds none.
    bool Consume(int charges);
    // The requested weapon bash, when it can be done: true when it took the shot's place.
    bool WeaponBash(CharacterControl& owner);
    void Launch(game::WeaponDamageComponent& shell, int castId, const engine::Vector3& muzzle,
                const engine::Vector3& direction);
    void PlayMuzzleFlash();
    void Eject(const engine::Vector3& position);
    // The one-by-one reload start; false when the manual reload takes the rest of the frame.
    bool UpdateReloadByOne(float now);
    // The weapon's local position moves toward the centre of its hand (with the grip's offset).
    void FollowHand(CharacterControl& owner);
    void UpdateBarrelRoll(float now);
    void UpdateCrosshair();
};

}  // namespace game
