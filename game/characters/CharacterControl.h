#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/IAnimatorMoveHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/OffMeshLinkData.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/characters/CharacterHitBox.h"
#include "game/characters/CharacterIK.h"
#include "game/characters/DamageInfo.h"
#include "game/characters/GenericTransformMappings.h"
#include "game/characters/HitBoxTransforms.h"
#include "game/characters/HitReactionData.h"
#include "game/characters/ICharacterSceneObject.h"
#include "game/characters/PlayerControllerInput.h"
#include "game/characters/SceneObjectTransformSnapshot.h"
#include "game/characters/UnitFields.h"
#include "game/characters/UnitFlags.h"
#include "game/characters/UnitStaticFields.h"
#include "game/characters/UnitStaticFlags.h"
#include "game/characters/UnitTimings.h"
#include "game/core/CharacterControlBaseConfig.h"
#include "game/core/CharacterIndicators.h"
#include "game/core/EquipmentSlot.h"
#include "game/core/FlatIdMap.h"
#include "game/core/ISceneObjectTransform.h"
#include "game/core/InventoryItem.h"
#include "game/effects/IFireEventSource.h"
#include "platform/ik/HitReaction.h"

namespace game {

class AIControl;
class ArmorControl;
class HairStyleControl;
class ArmorAttachment;
class ArmorModelOptions;
struct MainTextureVariant;
class Item;
class CharacterTemplate;
class HitReactionSetup;
class TemplateBehavior;
class CharacterInventoryManager;
class CharacterLinkMover;
class Lootable;
class CharacterBackpackContainer;
class CharacterProfile;
class TeamStatus;
class WeaponControl;

// The character component of the player and of every opponent. The level ticks it through its team's
// roster (UpdateManaged); the engine calls only its creation, start, destruction and the animator's
// movement callback. Its state is the five records; every state question compares them with the game
// clock ("now", seconds).
class CharacterControl : public engine::Behaviour,
                         public ICharacterSceneObject,
                         public ISceneObjectTransform,
                         public engine::IAnimatorMoveHandler,
                         public IFireEventSource {
public:
    static constexpr int kNavMeshCorners = 100;
    static constexpr float kNoDistance = 2147483648.0f;  // distance queries without a player or target
    static constexpr const char* currencyId = "5a1eab1e-a1a5-fade-d0c5-f01ded1abe15";

    // Records.
    UnitStaticFlags StaticFlags;
    UnitFlags Flags;
    UnitStaticFields StaticFields;
    UnitFields Fields;
    UnitTimings Timings;
    PlayerControllerInput ControllerInput;
    CharacterIndicators Indicators;

    // Animator layer indexes, looked up at creation (-1 when the controller lacks the layer).
    int CutifyLayer = 0, ZombifyLayer = 0, BrutalizeLayer = 0, RifleLayer = 0, UseLayer = 0, ReloadLayer = 0,
        MeleeLayer = 0, MechifyLayer = 0, InjuredLayer = 0, LeanForwardLayer = 0, InjuredTwohandLayer = 0,
        IdlesLayer = 0, BowLayer = 0;

    // The kind of character, applied once at start; authored on the blueprint.
    std::shared_ptr<game::CharacterTemplate> CharacterTemplate;

    // Links.
    engine::Handle<AIControl> AiControl;
    std::shared_ptr<game::CharacterProfile>
        CharacterProfile;  // the player's saved profile; bound by the level
    engine::Handle<game::CharacterLinkMover> CharacterLinkMover;
    engine::Handle<engine::Transform> POI;     // authored point of interest the player walks to
    engine::Handle<engine::Transform> POIAim;  // authored
    SceneObjectTransformSnapshot Anchor;
    float AnchorRange = 0.0f;  // m
    engine::Handle<CharacterControl> AnchorLeader;

    // Targets.
    engine::Handle<CharacterControl> Target;
    engine::Handle<CharacterControl> AggroTarget;
    FlatIdMap<engine::Handle<CharacterControl>> hostiles;
    std::vector<engine::Handle<CharacterControl>> Neighbours;
    float avoidanceRadius = 0.0f;
    // AI perception: the hostile neighbours of this frame in the order they were found (the characters of
    // hostiles), and where the character sees from.
    std::vector<engine::Handle<CharacterControl>> enemies;
    engine::Vector3 HeadPosition() const;
    engine::Vector3 SpinePosition() const;

    // Body.
    engine::Handle<engine::Transform> localTransform, headTransform, spineTransform;
    engine::Handle<engine::Transform> WeaponL, WeaponR;
    engine::Quaternion defaultWeaponIKR, defaultWeaponIKL;
    engine::Handle<engine::Transform> AimTargetTransform, LookAtTargetTransform;
    std::vector<engine::Handle<engine::Collider>> Colliders;
    engine::Handle<engine::Collider> HeadCollider, BodyCollider;
    engine::Handle<engine::Rigidbody> ChestRigidBody;
    std::vector<engine::Handle<CharacterHitBox>> CharacterHitBoxes;
    std::unordered_set<int> RagdollRigidbodiesHash;
    game::HitBoxTransforms HitBoxTransforms;
    game::GenericTransformMappings GenericTransformMappings;  // authored for rigs that are not humanoid
    int InstanceID = 0;
    engine::Vector3 HeadOffset, SpineOffset;
    engine::Handle<engine::Renderer> selfRenderer, headRenderer;
    engine::Handle<engine::AudioSource> AudioSource;
    int locationHash = 0;

    // Looks, gathered at creation: the chest armour models (those marked hidden left out) and the hair
    // styles under the character.
    std::vector<engine::Handle<ArmorControl>> Armors;
    std::vector<engine::Handle<HairStyleControl>> HairStyles;
    std::vector<engine::Handle<ArmorAttachment>> ArmorAttachments;
    std::vector<engine::Handle<TemplateBehavior>> Skins;  // the skin objects: TemplateBehaviors of skins
    // Accessory groups, authored.
    engine::Handle<engine::GameObject> HairAccersories, FaceAccersories, HeadAccersories, BodyAccersories,
        BackAccersories;
    // The backpack model's marker under the character, found at creation; shown unless the template hides it.
    engine::Handle<game::CharacterBackpackContainer> CharacterBackpackContainer;

    // Belongings: the inventory component on this object (added at creation when the blueprint has none).
    engine::Handle<CharacterInventoryManager> Inventory;

    // Navigation.
    engine::Handle<engine::NavMeshAgent> NavMeshAgent;
    engine::NavMeshPath navMeshPath;
    std::array<engine::Vector3, kNavMeshCorners> navMeshCorners{};
    engine::Vector3 MoveVector;  // local-space move direction from steering
    engine::Vector3 MoveTarget;
    float MoveDirectionalSpeed = 0.0f;

    // The authored fields; registered by RegisterCharactersTypes (the records' name Fields is taken).
    static void AuthoredFields(engine::FieldTable<CharacterControl>& t);
    // Weights the hand's reach toward a used object over the use window.
    static const engine::AnimationCurve& beizerCurve();

    // Creation: body, hit boxes, links. Start: roster, navigation, then AfterStart.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    virtual void AfterStart();

    // The per-frame tick, from the rosters, the menu and map states and the paused level.
    virtual void UpdateManaged();
    virtual void UpdateAnimationInfo();
    virtual void UpdateState();
    virtual void UpdateTeamState();
    void UpdateAnchor();
    void IgnoreCollision(const engine::Collider& other);
    void SetGhost();

    // Alarm, surprise and aggro.
    void SetAlarm(float delay, float minDuration, float maxDuration);
    void ResetAlarm();
    void SetSurprised(float delay, float minDuration, float maxDuration, CharacterControl* source);
    void ResetSurprised();
    void AlarmEnemies(float range);
    void SetAggroRange(float radius);

    // Locomotion.
    virtual void UpdatePlayer();
    void UpdateInput();
    void OnPlayerRoundOver();
    virtual void UpdateRotation();
    void OnAnimatorMove() override;
    void NavmeshMoveAutomatic();
    void NavmeshLinkStart(const engine::OffMeshLinkData& link);
    void NavmeshLinkEnd(const engine::OffMeshLinkData& link);
    void Sprint();
    void StopSprint();
    void StopAllMovement();
    void Warp(const engine::Vector3& point);
    void SyncNavmeshAgent();
    // Both ends lie within 1.5 m of the mesh and a path of more than one corner joins them (corners in
    // navMeshCorners).
    bool UpdatePath(const engine::Vector3& point);
    struct FlockVectors {
        engine::Vector3 alignment, cohesion, separation;
    };
    FlockVectors DetermineFlockParameters(float enemyAvoidanceFactor) const;

    // Appearance.
    static constexpr const char* CasualArmor = "dead005e-b1ee-c01e-c0ca-ce1105a1a5e5";
    static constexpr const char* CasualHairStyle = "2978f70e-352d-4cd8-a2e6-0b18a7c79896";
    template <class Model>
    struct ModelChoice {
        Model* model = nullptr;
        int index = -1;  // -1 for none
    };
    // The first armour model of that armour template fitting this body (its own or Any).
    ModelChoice<ArmorControl> GetChestArmor(std::string_view armorId) const;
    ModelChoice<ArmorControl> GetDefaultArmor() const { return GetChestArmor(CasualArmor); }
    // The first hair model of that style made for this very body.
    ModelChoice<HairStyleControl> GetHairStyle(std::string_view hairStyleId) const;
    // The body: its animation layer (at `layerWeight`) and controller, the animator's "Gender", and the head
    // renderer.
    void SetGender(game::Gender gender, float layerWeight = 1.0f);
    // Shows the armour model and option that Fields.Armor names, with its texture and the attachments worn
    // over it, when it changed; an index that names no model (or a model without options) hides every
    // armour model instead.
    void UpdateCurrentArmor();
    // Shows the hair style StaticFields.HairStyle names, when it changed, hidden under a helmet.
    void UpdateCurrentHairStyle();
    // The skin object at `index` (recorded in Fields.SkinIndex) is the only one active.
    void SetSkin(int index);
    // The skin with that template id; a random one for an empty id.
    void SetSkinById(std::string_view skinId);
    void SetRandomSkin();
    // The first active skin object; 0 when none is.
    int GetCurrentSkinIndex() const;
    // The next (step 1) or previous (-1) skin, wrapping, stored as the profile's skin for the player.
    void CycleSkin(int step);
    // Hidden renderers keep only their shadow.
    void SetVisibleCharacter(bool visible);
    void SetVisibleAttachments(engine::GameObject* group, bool visible);
    void SetVisibleHairAttachments(bool visible) { SetVisibleAttachments(HairAccersories.Get(), visible); }
    void SetVisibleHeadAttachments(bool visible) { SetVisibleAttachments(HeadAccersories.Get(), visible); }
    void SetVisibleBodyAccessories(bool visible) { SetVisibleAttachments(BodyAccersories.Get(), visible); }
    void SetVisibleBackAccessories(bool visible) { SetVisibleAttachments(BackAccersories.Get(), visible); }
    // The body, the hair, the four accessory groups and the weapon in hand.
    void SetVisibleAll(bool visible);
    // A hidden helmet shows the hair under it.
    void ShowHelmet(bool value);

    // Inventory. The player's is bound to its profile; an opponent's keeps what its template gave it.
    void InitializeInventory();
    // The money stack; a new one with 0 is added when there is none (nullptr without an inventory).
    InventoryItemRef Money();
    // Listener of the inventory's equip requests.
    void EventEquip(const InventoryItemRef& entry, EquipmentSlot slot);
    // Listener of an entry leaving the inventory: an equipped stack leaves its slot.
    void EventRemoveComplete(const InventoryItemRef& entry);
    // The inventory's Use listener: an item used from the inventory. The item's own use runs through the
    // use handler; raised here for it.
    engine::Event<InventoryItemRef, bool> ItemUse;

    // ---- Health: hit reactions, death and its lasting consequences, and the ways back to life. ----
    // Scene objects left by this life (its loot, its traces), destroyed at revival.
    std::vector<engine::Handle<engine::GameObject>> DeleteUponRevive;
    // The body's loot container (a child that names this character its owner), shown once the body is left.
    engine::Handle<Lootable> Loot;
    // The chest armour model worn: Armors[Fields.Armor]; nullptr when the index names none.
    ArmorControl* CurrentArmor() const;
    // A damaging event (Damage > 0) that left the character alive; scale weighs the hit reaction.
    void OnTakeDamage(const DamageInfo& info, float scale);
    // The physical hit reaction of Fields.HitReactionData, when the character has a hit-reaction solver.
    void HitReact();
    // The moment of death; only the first call of a life counts.
    void Death();
    // The death sequence, each frame while dead: the body falls, lets go of its weapon and, after
    // 2.5 s, is finished (IsDestroyed) once.
    void OnDeath();
    void SetRagdoll();
    void RagdollSetKinematic(bool kinematic);
    // The player's death written into the profile: the corpse place with the inventory, permanent death,
    // where the player comes back. Nothing for an opponent, a living player or a death already committed.
    void CommitDeath();
    // A full reset to a living, fresh character.
    void Initialize();
    // Zeroes Timings and gives Flags (but the authored IsAI, IsGod, AlwaysAim and IsEncounter), Fields and
    // ControllerInput their defaults; the move vector becomes zero.
    void ClearScene();
    // Back to life at 5 % health, knocked down with `withKO`; with `withTimeChange` 8 to 12 game hours pass.
    void Revive(bool withKO, bool withTimeChange);
    // Back to life as a permanently dead player's ghost, with its health but at least 5 % of MaxHealth.
    void Graveyard();
    // Clears the use and resets the current weapon; at the level's state reset.
    void OnResetState();
    // Animation event of the stand-up clip.
    void OnStandUp();

    // State queries.
    bool IsDead() const override { return Flags.IsDead; }
    bool IsPlayer() const { return !Flags.IsAI && StaticFields.Team == 0; }
    bool IsKnockedDown() const;
    bool IsLayingDown() const;
    bool IsAlarmed() const;
    bool IsSurprised() const;
    bool IsFleeing() const;
    bool IsInCombat() const override;
    bool CanNegotiate() const;
    bool IsOnFire() const;
    bool CanSprint() const;
    bool IsSprinting() const;
    bool IsTargeted() const;
    bool IsHit() const;
    bool IsJumping() const;
    bool IsCheering() const;
    bool IsInIdleState() const;
    bool IsLookInput() const { return ControllerInput.LookFinger >= 0; }
    bool IsMovingInput() const;
    bool IsMoving() const { return !(MoveVector == engine::Vector3::Zero()); }
    bool IsDialogActive() const;
    bool IsGhost() const;
    bool IsOnScreen() const;
    bool IsCrafting() const { return static_cast<bool>(Fields.CraftingTemplate); }
    bool IsUsing() const { return Timings.useStartTime < Timings.useEndTime; }
    // Ends a timed use where it stands, with the item it was about to use.
    void ClearUse();
    float HealthPct() const;
    float DistanceFromPlayerSq() const;
    float DistanceFromPlayer() const;
    float DistanceFromTargetSq() const;
    float MovementSpeed() const { return Fields.CurrentMovementSpeed; }
    float CameraShakeScale() const;
    bool ShoulUpdateAI() const;
    // The melee closing scale of the state step: 0 while closing is allowed and the target is nearer than
    // max(min, 0.5) m, else the distance's place in the weapon's range [min, max] (1.5 times past max),
    // clamped to [0, 2]. A range of zero width gives 0 before it, 1 at it and 2 beyond it, never NaN.
    static float MeleeAttackMotionScale(float distance, float minRange, float maxRange, bool closingAllowed);
    std::string GetName() const;
    static std::string GetName(const CharacterControl* character);
    engine::Animator* Animator() const;
    static const CharacterControlBaseConfig& Config() { return CharacterControlBaseConfig::Shared(); }

    TransformSnapshot transformSnapshot() const override;

    // ---- Weapons: what the character carries, which one is current, and how it fires and reloads. ----
    struct WeaponChoice {
        engine::Handle<WeaponControl> weapon;
        int index = -1;  // the weapon's place in Weapons; -1 for none
    };
    // The weapon components under the character, gathered at start and sorted by Priority.
    std::vector<engine::Handle<WeaponControl>> Weapons;
    engine::Handle<WeaponControl> Weapon;  // the current weapon; none before the first switch
    // Weapon template id -> the first carried weapon of that template.
    std::unordered_map<std::string, WeaponChoice> WeaponTemplateCache;
    WeaponChoice UnarmedWeapon;
    // The opponent's chosen weapons (its template's draws and its decisions).
    engine::Handle<WeaponControl> AIWeapon, AIWeaponSecondary, AIWeaponTertiary;

    // Look-ups by the equipped entries: the unarmed weapon for an empty hand slot, none for the others.
    WeaponChoice MainWeapon() const;
    WeaponChoice SecondaryWeapon() const;
    WeaponChoice Throwable() const;
    WeaponChoice HealingWeapon() const;
    InventoryItemRef HealingItem() const;
    // The carried weapon of that template; none when the character carries none.
    WeaponChoice GetWeaponByTemplate(const game::Item& weapon) const;
    EquipmentSlot CurrentWeaponSlot() const { return Fields.CurrentWeaponSlot; }
    void SetCurrentWeaponSlot(EquipmentSlot slot);
    void InitWeapons();
    void SetAIWeapon(WeaponControl* weapon, bool switchTo);
    void AutoSwitchWeapon();
    // Steps the wanted weapon through the ones the character holds: the unarmed weapon and the main and
    // secondary weapons equipped, in weapon order. The next and previous weapon keys go through it, so no
    // weapon the character merely carries unequipped becomes current.
    void StepOwnWeapon(int step);
    void ActivateCurrentWeapon();
    void ShowWeapon();
    void HideWeapon();
    // Shows the hands' weapons again after a moment and refreshes the current weapon.
    void ResetWeapon();

    // Firing: the gates, then the current weapon's Fire.
    void Fire(bool targetOnly);
    void ManualFire();
    void AutoFire();
    void FireThrow();
    // The current weapon fires (target only) after `frames` frames, unless another weapon became current.
    void FireWithDelay(int frames);
    bool CanFire() const;
    bool IsInWeaponMelee(const CharacterControl& target) const;
    void Reload();
    void StartReload();
    void StopReload(bool complete);
    void Recoil(float amount);

    // ---- Aim: where the current weapon points, relative to the character. ----
    engine::Vector3 AimTargetRelative;          // smoothed toward the wanted aim point
    engine::Vector3 AimTargetRelativeNoOffset;  // the aim point without the weapon's offsets
    engine::Vector3 lookHeadDirection;          // unit direction of the head's look
    // Origin + AimTargetRelative: the main camera's position while aiming by hand, else the character's.
    engine::Vector3 AimTarget() const;
    engine::Vector3 AimTargetNoOffset() const;
    // Aimed by hand, and not sprinting.
    bool ManualAim() const;
    // The character's facing with pitch and roll left out.
    engine::Vector3 PlanarForward() const;
    // The head is turned less than `angle` degrees off the facing toward `point`.
    bool IsFacingHead(const engine::Vector3& point, float angle) const;
    // Facing . unit direction to `point`; 0 at the character's own position.
    float Dot(const engine::Vector3& point) const;
    // At a target's predicted point, else along the weapon; pulled back toward the weapon's rest direction
    // the farther it lies off the character's facing or the closer it is.
    void UpdateAimTarget();
    // The head's look point: along the aim or at the target's spine while aiming, else straight ahead; it
    // moves at a limited speed and the look weight blends in and out.
    void UpdateLookTarget();
    // Where the camera looks for the hands: between the right hand and a point ahead of the chest, smoothed.
    engine::Vector3 HandTarget();

    // ---- Look: the player's look and scope input, and the body positions the aim and the camera read. ----
    engine::Handle<game::CharacterIK> CharacterIK;  // the character's IK driver, found at start
    // The hit-reaction solver beside the character and the component that bound it, set by that component.
    engine::Handle<platform::HitReaction> HitReaction;
    engine::Handle<game::HitReactionSetup> HitReactionSetup;
    // The animator's transforms of the aim bones, right- and left-handed (spine to hand), none where the
    // rig lacks the bone; filled at start.
    std::array<engine::Handle<engine::Transform>, CharacterIK::kAimChainLength> aimTransformsRight,
        aimTransformsLeft;
    // The IK driver when the character has one (StaticFlags.HasCharacteIK).
    game::CharacterIK* IK() const;
    // The solver switches of this frame, before the weapon update: which solvers run and the full-body
    // solver's hand reach toward a used object.
    void UpdateCharacter();
    // The held weapon's sockets, aim chain weights and the aim and left-hand weights blending to their goals.
    void UpdateWeaponIK();
    // The reload pose: the hand swap, the left hand's reload goal and the socket's look.
    void UpdateWeaponIKReload();
    // At a weapon switch: the aim chain of the weapon's hand and its bone weights, and the left-hand chain.
    void SetupWeaponIK(const WeaponControl& weapon);
    // While knocked down the left hand lets go.
    void FadeLeftHandIK();
    // The direct children of a humanoid bone, gathered on the first bone-centre query of that bone.
    std::unordered_map<engine::HumanBodyBones, std::vector<engine::Handle<engine::Transform>>>
        BoneCenterTransformCache;
    // The player's scope and look input of this frame: turns an active scope by its drag, else the look
    // rotation by the look drag; both drags are consumed.
    void UpdateScope();
    // The scope drag (pixels) of this input sample.
    void UpdateScope(float deltaX, float deltaY);
    // Straight-ahead look and aim, as after a respawn or placing the player.
    void ResetLook();
    // The mean of the bone and its direct children off the weapon layer, plus the weapon's grip offset; the
    // weapon's position when the rig lacks the bone.
    engine::Vector3 GetHumanoidHandBoneCenter(engine::HumanBodyBones bone, const WeaponControl* weapon);

    // The per-frame weapon step, from UpdateManaged: the switch, then the weapons' own updates.
    void UpdateWeapon();
    void UpdateCurrentWeapon();
    void UpdateWeapons();

    bool IsShooting() const;
    bool IsThrowing() const;
    bool IsAttacking() const;
    bool IsFireEvent() const override;
    bool IsDealingDamage() const;
    bool IsManualReload() const;
    bool IsReloading() const;
    bool IsWeaponActiveAndVisible() const;
    bool IsAimingScope() const;
    bool IsOutOfAmmo() const;

    // Animation events of the weapon clips, called by name.
    void EventFire(int option);
    void EventThrow(int option);
    void EventMeleeFire(int option);
    void EventCock();
    void EventEject();
    void EventInject();
    void EventMag(int option);
    void EventReloadFinish();
    void EventReloadManualFinish();
    void EventFixTarget() {}

    // ---- Using world objects (containers, pickups): offered by their triggers, timed, handed over at
    // the end. ----
    // StaticFlags.CanUse, and not burning, dead, knocked down, attacking or using.
    bool CanUse() const;
    // Starts the timed use of `usable` (at least 0.5 s); false for the object already in use or while
    // crafting.
    bool UseObject(IUsable& usable);
    // Keeps the nearest object on offer; true when `object` is (now) the one pending.
    bool SetPendingUsableObject(ISceneObjectTransformWithCollder* object);
    // Animation events of the use clips, called by name; the use time running out also ends the use.
    void EventUse();
    void EventUseEnd();

private:
    // After an equip: the weapon of the current weapon slot becomes the one to take.
    void TakeWeaponOfCurrentSlot();
    // Attachments fitting `armor` (none: those shown with any armour) shown, the others hidden.
    void UpdateArmorAttachments(const Item* armor);
    // The option's texture: drawn by weight from the level's generator when the template asks for variants.
    const MainTextureVariant* ChooseTextureVariant(const ArmorModelOptions& option) const;
    void CreateBody();
    void CreateHitBoxes();
    // The equip, removal and use events of the inventory, heard for the character's whole life.
    void ListenToInventory();
    void JoinRoster();
    void ApplyBurning(float now);
    void UpdateSprintState(float now);
    void UpdateIdles(float now);
    void UpdateFirstPersonVisibility();
    void ReleaseAllFingers();
    void MoveFromStart(const engine::Vector2& start, const engine::Vector2& touch);
    engine::Vector2 LookDrag(const engine::Vector2& start, const engine::Vector2& touch);
    // The look configuration of the weapon's kind, and its least distance (the weapon's override applied).
    const LookAtConfig& LookConfig(const WeaponControl* weapon, float& minDistance) const;
    void PlaceLookTarget(game::CharacterIK& ik);
    void CollectAimTransforms();
    void UpdateHandReach(platform::BipedIK& biped, bool leftHandedWeapon, float now);
    // Moves an active scope by the drag from the last scope sample to `point`.
    void ScopeDrag(const engine::Vector2& point);
    void ReadTouches(float now);
    void ReadMouse(float now);
    void ReadKeyboardAndGamepad();
    void ReadLookStick();
    void SetDestination(const engine::Vector3& point);
    engine::Vector3 CameraDirection(float forward, float right, float scale) const;
    engine::Vector3 CameraPlanarForward() const;
    bool TurnsTowardMoveVector() const;
    // The live target within 75 m that the body turns to, while a weapon is held; nullptr when none.
    const CharacterControl* RotationTarget() const;
    bool FaceTarget(const CharacterControl& target, float now, engine::Vector3& desired, bool& noTarget);
    void LockCameraOnTarget(const CharacterControl& target);

    mutable engine::Handle<engine::Animator> m_animator;
    void WalkToScreenPoint(const engine::Vector2& screenPoint);

    // Health.
    // Holds a hit until the full-body solver runs, then plays it; a character that dies first reacts no more.
    engine::Routine WaitForHitReaction(HitReactionData hit);

    bool m_wasBurning = false;  // burnDelayTime was drawn for the current fire
    // A tap walks the player to the ground point under it, until it arrives or another move starts.
    engine::Vector3 m_tapTarget;
    bool m_hasTapTarget = false;
    engine::Vector2 m_touchStart, m_lookTouchStart;
    float m_lookTouchTime = 0.0f;

    // Weapons.
    void CollectWeapons();
    engine::Routine FireWithDelayRoutine(int frames, engine::Handle<WeaponControl> weapon);
    engine::Routine ResetWeaponRoutine();
    WeaponChoice ChoiceInSlot(EquipmentSlot slot) const;
    // An opponent's decision to open fire, when it has no shots pending.
    void DecideFire(float now);
    void WeaponBash(CharacterControl& target);
    bool FacesTarget(const CharacterControl& target, float angle) const;
    void PlayEmptyClip(float now);
    // Ammunition picked up for the held weapon goes into the empty ammunition slot.
    void CheckAmmoSlot();
};

}  // namespace game
