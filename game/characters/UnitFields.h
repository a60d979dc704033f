#pragma once

#include <map>
#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/assets/JsonRecord.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/characters/CharacterStatusEffectDescription.h"
#include "game/characters/HitReactionData.h"
#include "game/core/CharacterStatusEffect.h"
#include "game/core/EquipmentSlot.h"
#include "game/core/InventoryItem.h"

namespace game {

class CharacterControl;
class CharacterHitBox;
class IUsable;
class WeaponControl;
class ISceneObjectTransformWithCollder;

// A character's run-time values, in their authored order. Fields marked (T) are transient: never taken
// from authored data. References to objects of later subsystems (weapons, triggers, dialogs, recipes) are
// handles to their components; those subsystems give them their type.
struct UnitFields {
    int Weapon = -1;       // (T) index in the character's weapon list
    int StashWeapon = -1;  // (T) weapon put aside while a utility weapon is active
    int WeaponUtil = 0;
    int Armor = 0;
    int LastWeapon = -1;  // (T) weapon last applied; differs from Weapon while a switch is pending
    int LastArmor = -1;   // (T)
    int LastArmorInstanceId = 0;
    int LastHairStyle = -1;                      // (T)
    float AggroRange = 20.0f;                    // m
    std::shared_ptr<InventoryItem> NextUseItem;  // (T) item being used
    std::shared_ptr<const engine::AnimatorController> RuntimeAnimatorController;
    std::shared_ptr<const engine::AnimatorController> RuntimeAnimatorControllerAlt;
    std::map<std::shared_ptr<const CharacterStatusEffect>, CharacterStatusEffectDescription> StatusEffects;
    engine::Handle<WeaponControl> Burner;     // weapon that set the character on fire
    engine::Handle<CharacterControl> Slayer;  // source of the last damage
    int ManualFireShots = 0;
    float GripOffsetRight = 0.0f;
    float GripOffsetForward = 0.0f;
    float GripOffsetUp = 0.0f;
    float AttackMotionScale = 1.0f;  // scale of melee root motion, recomputed each state step
    engine::Vector3 ScopeSmoothDumping;
    engine::Vector3 ScopeRotationSmoothDumping;
    engine::Vector3 LookRotationSmoothDumping;
    engine::Vector3 LastTargetPosition;
    engine::Vector3 BarrelPosition;
    engine::Vector3 LeftHandPosition;
    engine::Quaternion LeftHandRotation{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion BarrelRotation{0.0f, 0.0f, 0.0f, 0.0f};
    int SkinIndex = -1;
    engine::Vector3 LastImpactPoint;
    engine::Vector3 LastImpactForce;
    engine::Vector3 LastImpactRollForce;
    engine::Handle<CharacterHitBox> LastImpactHitBox;
    engine::Vector3 separationDump;
    engine::Vector3 separationDumpVelocity;
    engine::Vector3 deathPosition;
    engine::Vector3 startPosition;  // centre of the anchor and of wandering
    engine::Vector3 wanderPosition;
    engine::Vector3 lastMoveTarget;
    engine::Vector3 currentDirection;  // last planar facing chosen by the rotation step
    engine::Vector3 cameraDeathPosition;
    engine::Vector3 poiDump;
    engine::Vector3 poiDumpVelocity;
    int MeleeCount = 0;
    float LootTime = 0.0f;
    int LastSkin = 0;
    engine::Vector3 endScreenVelocity;                      // where the player gathers once the round is over
    EquipmentSlot CurrentWeaponSlot = EquipmentSlot::None;  // (T)
    engine::Vector3 spawnPosition;                          // position at the first tick in status Playing
    engine::Handle<engine::Component> CurrentDialog;
    engine::Handle<engine::Component> CurrentGossip;
    bool IsNPCTyping = false;
    engine::Handle<engine::Component> GameStatusTrigger;  // interaction trigger the character stands in
    game::HitReactionData HitReactionData;
    engine::Vector3 lookDelta;  // look drag of the last input sample
    engine::Vector3 lookRotation;
    engine::Vector3 lookRotationVelocity;
    engine::Vector3 lookRotationPrev;
    bool PendingLookRotationReset = false;
    float lookRotationWeight = 0.0f;
    int wanderDirection = 0;
    int meleeVictimSource = 0;
    float TargetScore = 0.0f;
    int TargetLock = 0;  // instance id of the target the camera was last re-centred on
    engine::Vector3 lastTransformPosition;
    engine::Vector3 agentVelocity;  // smoothed movement velocity, m/s
    engine::Vector3 lookSmoothDump;
    float lookAcceleration = 0.0f;
    engine::Vector3 movementVelocityDump;
    engine::Vector3 lastTarget;
    engine::Handle<CharacterControl> lastCharacterTarget;
    engine::Vector3 lastCharacterTargetSeen;
    engine::Handle<CharacterControl> attraction;  // the character that surprised this one
    float Injured = 0.0f;
    float LeanForward = 0.0f;
    float LeanForwardDump = 0.0f;
    float InjuredDump = 0.0f;
    float Idle = 0.0f;
    float IdleDump = 0.0f;
    int AnimationStateTagHash = 0;  // tag of the current state of animator layer 0
    float AnimationStateNormalizedTime = 0.0f;
    float moveStart = 0.0f;
    float moveStartDump = 0.0f;
    float CurrentMovementSpeed = 0.0f;  // m/s this frame
    float HandEffectorIKPositionDump = 0.0f;
    bool UpperUse = false;
    engine::Handle<engine::Component> CraftingTemplate;
    engine::Handle<CharacterControl> WeaponMeleeTarget;
    engine::Vector3 BarrelForward;
    engine::Handle<ISceneObjectTransformWithCollder> PendingUsableObject;         // (T)
    engine::Handle<IUsable> UsableObject;                                         // (T)
    engine::Handle<ISceneObjectTransformWithCollder> _pendingSceneObjectTrigger;  // (T)
    engine::Handle<ISceneObjectTransformWithCollder> PendingSceneObjectTrigger;   // (T)
    int LastFirstPerson = -1;  // first-person state last applied to head visibility; -1 forces a refresh
    engine::Handle<engine::Component> CurrentTrigger;
    engine::Vector3 animatorDelta;  // displacement of the last animator move
    engine::Vector3 CraftingDummy;
    engine::Vector3 lastDestination;
    engine::Vector3 HandTargetDump;
    engine::Vector3 HandTarget;
    engine::Vector3 lastCharacterTargetSeenRandom;
    engine::Vector3 position;  // copied at the start of each state step

    // The authored values: plain numbers, switches and points (references and transient fields are not).
    static void Fields(engine::RecordFields<UnitFields>& f) {
        f.Add("WeaponUtil", &UnitFields::WeaponUtil);
        f.Add("Armor", &UnitFields::Armor);
        f.Add("LastArmorInstanceId", &UnitFields::LastArmorInstanceId);
        f.Add("AggroRange", &UnitFields::AggroRange);
        f.Add("ManualFireShots", &UnitFields::ManualFireShots);
        f.Add("GripOffsetRight", &UnitFields::GripOffsetRight);
        f.Add("GripOffsetForward", &UnitFields::GripOffsetForward);
        f.Add("GripOffsetUp", &UnitFields::GripOffsetUp);
        f.Add("AttackMotionScale", &UnitFields::AttackMotionScale);
        f.Add("SkinIndex", &UnitFields::SkinIndex);
        f.Add("startPosition", &UnitFields::startPosition);
        f.Add("MeleeCount", &UnitFields::MeleeCount);
        f.Add("LootTime", &UnitFields::LootTime);
        f.Add("LastSkin", &UnitFields::LastSkin);
        f.Add("endScreenVelocity", &UnitFields::endScreenVelocity);
        f.Add("spawnPosition", &UnitFields::spawnPosition);
        f.Add("IsNPCTyping", &UnitFields::IsNPCTyping);
        f.Add("LastFirstPerson", &UnitFields::LastFirstPerson);
        f.Add("position", &UnitFields::position);
    }
};

}  // namespace game
