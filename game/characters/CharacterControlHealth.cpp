/*
 * Carries a character from a hit through death to its return. OnTakeDamage stores the hit and
 * starts a coroutine that feeds the hit-reaction solver. Death latches the dead flag, repeated
 * calls to OnDeath then run the fall by timers, and CommitDeath writes the loss into the player's
 * profile. Revive and Graveyard both go through Initialize, which wipes Flags, Timings and Fields
 * with ClearScene before it rebuilds the body, so anything meant for the new life has to be set
 * after it.
 */
#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineWait.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "game/characters/AIControl.h"
#include "game/characters/AnimationTags.h"
#include "game/characters/ArmorControl.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterInventoryManager.h"
#include "game/characters/CharacterTemplate.h"
#include "game/characters/ICharacterLevel.h"
#include "game/characters/IRespawnPlaces.h"
#include "game/characters/ITeamRosters.h"
#include "game/characters/Lootable.h"
#include "game/characters/TeamStatus.h"
#include "game/characters/WeaponControl.h"
#include "game/core/AnimatorExtensions.h"
#include "game/core/CharacterProfile.h"
#include "game/core/GameDifficultySetting.h"
#include "game/core/Guid.h"
#include "game/core/ILevelStatus.h"
#include "game/core/Location.h"
#include "game/core/Provider.h"
#include "game/effects/ParticleFXSystem.h"
#include "platform/analytics/Analytics.h"
#include "platform/ik/BipedIK.h"  // the solver HitReaction modifies
#include "platform/ik/HitReaction.h"

namespace game {
namespace {

// Hit-box bodies take this layer while they are loose; RagdollSetKinematic puts them back on their
// own BodyLayer when they turn kinematic.
constexpr int kHulkLayer = 14;
constexpr float kDeathAnimationDropTime = 0.65f;  // normalized time of the death clip
constexpr float kDeathBodyLooseAfter = 2.0f;      // s after the fall
constexpr float kDeathFinishedAfter = 2.5f;       // s after the fall
constexpr float kRevivalHealthShare = 0.05f;      // of MaxHealth

// Saved positions must be finite: the save file cannot hold anything else.
engine::Vector3 Finite(const engine::Vector3& value, const char* what) {
    // One bad component discards the whole vector: (3, NaN, 7) is saved as (0, 0, 0), not as (3,
    // 0, 7).
    if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z)) return value;
    engine::Log::Warning("CommitDeath: {} is not finite ({}, {}, {}); saved as 0", what, value.x, value.y,
                         value.z);
    return engine::Vector3::Zero();
}

// Accepts a null renderer or material, so callers can pass a handle's Get() unchecked.
void SetBodyColor(engine::Renderer* renderer, const engine::Color& color) {
    if (renderer == nullptr) return;
    if (engine::Material* material = renderer->material()) material->SetColor("_Color", color);
}

}  // namespace

// Returns null for an index outside the list. The sign is tested before the cast, which would turn
// -1 into a huge unsigned index.
ArmorControl* CharacterControl::CurrentArmor() const {
    if (Fields.Armor < 0 || Fields.Armor >= static_cast<int>(Armors.size())) return nullptr;
    return Armors[static_cast<std::size_t>(Fields.Armor)].Get();
}

// Prepares the reaction to a hit and tells the weapon about it; health is not changed here.
void CharacterControl::OnTakeDamage(const DamageInfo& info, float scale) {
    // The negated comparison also turns away NaN, which a plain test for Damage <= 0 would let
    // through.
    if (!(info.Damage > 0.0f)) return;
    Timings.lastHit = engine::Time::time();
    // Each hit during a timed use delays its end by a second, and an end time of 0 means there is
    // none to delay. UpdateHandReach measures progress over the same window, so a use from 10 to
    // 14 that is half done at 12 drops to 0.4 when the end moves to 15.
    if (IsUsing() && Timings.useEndTime > 0.0f) Timings.useEndTime += 1.0f;
    if (WeaponControl* weapon = Weapon.Get()) weapon->OnTakeDamage(info);
    const float length = info.DamageVelocity.Magnitude();
    // A hit with almost no velocity gets a zero direction instead of a division by nearly zero;
    // the reaction still starts, but with zero force.
    const engine::Vector3 direction =
        length > 0.00001f ? info.DamageVelocity / length : engine::Vector3::Zero();
    // With a speed of 30 and a scale of 2 the random part is 1.5 to 2.5 and the speed part is 30 *
    // 2 / 60 = 1, so the force is between 2.5 and 3.5.
    Fields.HitReactionData = {
        info.Collider, direction * (engine::Random::Range(0.75f, 1.25f) * scale + length * scale / 60.0f),
        info.HitPoint};
    HitReact();
}

void CharacterControl::HitReact() {
    if (!HitReaction) return;
    // UpdateCharacter reads this time and switches the full-body solver on, which is what the
    // coroutine started below waits for.
    Timings.hitReactionTime = engine::Time::time();
    // The coroutine takes the hit by value, so a later hit that overwrites Fields.HitReactionData
    // does not alter one still waiting.
    StartRoutine(WaitForHitReaction(Fields.HitReactionData));
}

// Waits until the full-body solver is active, lets one more frame pass and then applies the hit.
// It gives up if the character dies while waiting or has no IK driver.
engine::Routine CharacterControl::WaitForHitReaction(HitReactionData hit) {
    // The hit reaction acts through the full-body solve: without the IK driver nothing would play it.
    while (!IsDead()) {
        // Fetched again after each wait, since the component may go away between frames.
        const game::CharacterIK* ik = IK();
        if (ik == nullptr) co_return;
        if (ik->bipedIKActive) break;
        co_await engine::NextFrame{};
    }
    if (IsDead()) co_return;
    co_await engine::NextFrame{};
    if (platform::HitReaction* solver = HitReaction.Get())
        solver->Hit(hit.Collider.Get(), hit.Force, hit.Point);
}

// Takes effect once per life: IsDead makes further calls return at once until ClearScene resets
// the flags. It is set before the weapon and the animator are told, so code they run already sees
// a dead character.
void CharacterControl::Death() {
    if (Flags.IsDead) return;
    const float now = engine::Time::time();
    Flags.IsDead = true;
    CharacterControl* slayer = Fields.Slayer.Get();
    engine::Log::Info("'{}' of team {} died, slain by '{}'", GetName(), StaticFields.Team, GetName(slayer));
    if (slayer != nullptr) {
        slayer->Timings.LastKill = now;
        if (slayer->IsPlayer())
            if (ILevelStatus* level = Provider<ILevelStatus>::Get()) ++level->State().Kills;
    }
    // Graveyard counts on this zero when it raises the health to a minimum.
    if (IsPlayer() && CharacterProfile != nullptr) CharacterProfile->Health = 0.0f;
    if (WeaponControl* weapon = Weapon.Get()) weapon->Death();
    SetVisibleAll(true);
    if (engine::Animator* animator = Animator()) {
        // The integer draw gives Random steps of 0.5, so a draw of 7 becomes 3.5. It is set before
        // Death so that the value is in place when the animator acts on the flag.
        animator->SetFloat("Random", static_cast<float>(engine::Random::Range(0, 15)) * 0.5f);
        animator->SetBool("Death", true);
    }
    Fields.deathPosition = transform().position();
    if (ICharacterLevel* level = Provider<ICharacterLevel>::Get())
        if (engine::Transform* levelObject = level->CharacterParent(true))
            Fields.cameraDeathPosition = levelObject->position();
    if (IsPlayer())
        platform::Analytics::LogEvent("PlayerDeath", "slayer", GetName(slayer));
    else
        platform::Analytics::LogEvent("UnitDeath", "unit_name", GetName());
}

// Meant to be called repeatedly after Death. The first call starts the fall, later ones let the
// body go loose and finally expose the loot.
void CharacterControl::OnDeath() {
    const float now = engine::Time::time();
    engine::Animator* animator = Animator();
    // Zero means the fall has not begun. ClearScene resets the timings, so the next death passes
    // through this block again.
    if (Timings.sinkTime == 0.0f) {
        Timings.sinkTime = now;
        if (engine::NavMeshAgent* agent = NavMeshAgent.Get()) agent->SetEnabled(false);
        // Any of explosion, fire or lying down spoils a clean critical death, and an
        // AnimatedRagdoll body then drops as a ragdoll instead of playing its clip.
        const bool cleanCriticalDeath =
            Flags.CriticalDeath && !Flags.Exploded && !Flags.IsBurning && !IsLayingDown();
        const BodyTypes body = StaticFlags.BodyType;
        if (body == BodyTypes::Ragdoll || (body == BodyTypes::AnimatedRagdoll && !cleanCriticalDeath))
            SetRagdoll();
        if (now < Timings.burnTime) {
            ParticleFXSystem* effects = ParticleFXSystem::Instance();
            engine::Transform* spine = spineTransform.Get();
            if (effects != nullptr && spine != nullptr) {
                // The fire follows the spine as its child, but its world rotation is reset
                // afterwards so that the flames do not take on the tilt of the bone.
                if (engine::GameObject* fire = effects->Create(ParticleFXType::BurnLarge, spine->position(),
                                                               engine::Quaternion::Identity(), spine, 6.0f))
                    fire->transform().SetRotation(engine::Quaternion::Identity());
            }
            // Initialize paints both renderers white again.
            const engine::Color burnt(0.2f, 0.2f, 0.2f, 1.0f);
            SetBodyColor(selfRenderer.Get(), burnt);
            SetBodyColor(headRenderer.Get(), burnt);
        }
    }
    const bool deathClip = Fields.AnimationStateTagHash == AnimationTags::Get().Death;
    const float clipTime = Fields.AnimationStateNormalizedTime;
    const float sinceFall = now - Timings.sinkTime;
    // The timer covers bodies that never reach this point of a death clip, such as those whose
    // animator SetRagdoll has switched off. A 3 s clip lets go at 1.95 s; a 4 s clip would need
    // 2.6 s, so the 2 s limit comes first.
    if ((deathClip && clipTime >= kDeathAnimationDropTime) || sinceFall > kDeathBodyLooseAfter) {
        // The animator goes off before the bodies turn loose, or it would keep writing the bones
        // that physics should move.
        if (animator != nullptr) animator->SetEnabled(false);
        if (WeaponControl* weapon = Weapon.Get()) weapon->OnAbort();
        // This branch runs on every later call too. The kinematic test keeps it from zeroing the
        // velocities of a body that is already falling.
        if (engine::Rigidbody* chest = ChestRigidBody.Get(); chest != nullptr && chest->isKinematic())
            RagdollSetKinematic(false);
    }
    // The blood decal waits for the decal templates of characters; nothing names one yet.
    if (!Flags.IsDestroyed && sinceFall > kDeathFinishedAfter) {
        // Set before the next call, which reads it: a finished body that is not the player's loses
        // interpolation and is brought to rest.
        Flags.IsDestroyed = true;
        RagdollSetKinematic(false);
        if (Lootable* loot = Loot.Get()) {
            loot->gameObject().SetActive(true);
            // The loot goes to the body collider because a ragdoll can come to rest away from the
            // character's root.
            if (const engine::Collider* body = BodyCollider.Get())
                loot->transform().SetPosition(body->transform().position());
        }
    }
}

// The order matters: the animator stops, the bodies turn loose, and only then come the impulses,
// since switching the bodies clears their velocities and a kinematic body does not respond to
// forces.
void CharacterControl::SetRagdoll() {
    if (engine::Animator* animator = Animator()) animator->SetEnabled(false);
    engine::Rigidbody* chest = ChestRigidBody.Get();
    if (chest != nullptr && chest->isKinematic()) RagdollSetKinematic(false);
    // Without a recorded impact the body simply collapses where it stands.
    if (!Fields.LastImpactHitBox || chest == nullptr) return;
    const bool canFallForward = CharacterTemplate != nullptr && CharacterTemplate->CanFallForward;
    // A dot below -0.5 means the force points more than 120 degrees away from the facing, so the
    // hit came from the front. A frenzied character then falls on in its own direction: facing (0,
    // 0, 1), a force of (0, 0, -200) is turned into (0, 0, 200).
    const bool fallsForward =
        Flags.Frenzy && canFallForward &&
        engine::Vector3::Dot(Fields.LastImpactForce.Normalized(), transform().forward()) < -0.5f;
    chest->AddForce(Fields.LastImpactForce * (fallsForward ? -1.0f : 1.0f), engine::ForceMode::Impulse);
    chest->AddTorque(Fields.LastImpactRollForce, engine::ForceMode::Impulse);
}

// Switches all hit-box bodies between following the animation (true) and free physics (false). Hit
// boxes without a rigid body are skipped.
void CharacterControl::RagdollSetKinematic(bool kinematic) {
    // Interpolation is kept for the player and for a body still falling. Callers must therefore
    // update IsDead and IsDestroyed before calling.
    const bool interpolate = IsPlayer() || (Flags.IsDead && !Flags.IsDestroyed);
    for (const engine::Handle<CharacterHitBox>& handle : CharacterHitBoxes) {
        CharacterHitBox* box = handle.Get();
        engine::Rigidbody* body = box != nullptr ? box->Rigidbody.Get() : nullptr;
        if (body == nullptr) continue;
        // Bodies start from rest in either mode, so a push has to be applied after this call.
        body->SetVelocity(engine::Vector3::Zero());
        body->SetAngularVelocity(engine::Vector3::Zero());
        body->SetConstraints(kinematic ? engine::RigidbodyConstraints::FreezePosition
                                       : engine::RigidbodyConstraints::None);
        body->SetIsKinematic(kinematic);
        body->SetInterpolation(interpolate);
        body->gameObject().SetLayer(kinematic ? box->BodyLayer : kHulkLayer);
    }
}

// Records the player's death in the profile once; map.IsDead guards against a second corpse or a
// second move.
void CharacterControl::CommitDeath() {
    if (!IsPlayer() || !IsDead() || CharacterProfile == nullptr) return;
    game::CharacterProfile& profile = *CharacterProfile;
    WorldMap& map = profile.WorldMap;
    if (map.IsDead) return;  // this death is already in the profile
    const ICharacterLevel* level = Provider<ICharacterLevel>::Get();
    const GameDifficultySetting* difficulty = level != nullptr ? level->LevelDifficulty() : nullptr;
    IRespawnPlaces* places = Provider<IRespawnPlaces>::Get();
    // Taken before the respawn overwrites map.Position, and used for the corpse, the death
    // position and the search for a respawn area.
    const engine::Vector3 deathPlace = Finite(map.Position, "the world-map position");

    // Without a level or a difficulty the inventory stays and the death is not permanent.
    if (difficulty != nullptr && difficulty->DropInventory) {
        Location corpse;
        corpse.Id = Guid::NewText();
        // Called before the assignments below, so those win over whatever it puts in the same
        // fields.
        if (places != nullptr) places->FillCorpsePlace(corpse);
        corpse.WorldPosition = deathPlace;
        corpse.LocalPosition = Finite(transform().position(), "the corpse's position");
        // The corpse gets its own copies, so later changes to an item still shared elsewhere do
        // not reach it. Null entries are dropped.
        for (const InventoryItemRef& entry : profile.Inventory)
            if (entry != nullptr) corpse.Inventory.push_back(std::make_shared<InventoryItem>(*entry));
        corpse.LocationType = LocationType::Corpse;
        corpse.Consumable = true;
        corpse.DisallowNewObjects = true;
        profile.WorldState.Locations.push_back(std::make_shared<Location>(std::move(corpse)));
        // Cleared only after the copying. The equipment goes too, or its slots would still name
        // items that are no longer carried.
        profile.Inventory.clear();
        profile.Equipment.EquipmentMap.Clear();
        if (CharacterInventoryManager* inventory = Inventory.Get())
            inventory->Init(&profile.Inventory, &profile.Equipment, this);
    }
    const bool permanent = difficulty != nullptr && difficulty->PermanentDeath;
    if (permanent) profile.IsPermanentDeath = true;

    map.IsDead = true;
    map.DeathPosition = deathPlace;
    engine::Vector3 respawn;
    // The permanent flag chooses between graveyard and survivor camp. respawn is read only on
    // success; otherwise map.Position is left alone.
    if (places != nullptr && places->MoveToRespawnArea(permanent, deathPlace, respawn)) {
        map.Position = Finite(respawn, "the respawn area's position");
        map.CursorPosition = map.Position;
    } else {
        engine::Log::Error("CommitDeath: the world has no {} area; the player stays where it died",
                           permanent ? "graveyard" : "survivor camp");
    }
}

// Resets the runtime state but keeps the four flags that belong to the character's setup. A new
// flag of that kind must be copied here or it is lost at every Initialize. StaticFields, with
// health and team, is untouched.
void CharacterControl::ClearScene() {
    const UnitFlags authored = Flags;
    Timings = UnitTimings();
    Flags = UnitFlags();
    Flags.IsAI = authored.IsAI;
    Flags.IsGod = authored.IsGod;
    Flags.AlwaysAim = authored.AlwaysAim;
    Flags.IsEncounter = authored.IsEncounter;
    Fields = UnitFields();
    ControllerInput = PlayerControllerInput();
    MoveVector = engine::Vector3::Zero();
}

void CharacterControl::Initialize() {
    ClearScene();
    if (CharacterProfile != nullptr) {
        SetCurrentWeaponSlot(static_cast<EquipmentSlot>(CharacterProfile->WeaponSlot));
        InventoryItemRef chest;
        const bool worn = CharacterProfile->Equipment.IsEquipedSlot(EquipmentSlot::Chest, chest);
        // A negative model index leaves Fields.Armor at the default ClearScene gave it.
        const auto model = worn && chest != nullptr ? GetChestArmor(chest->Id) : GetDefaultArmor();
        if (model.index >= 0) Fields.Armor = model.index;
    }
    Timings.spawnTime = engine::Time::time();
    // A ragdoll leaves the bones wherever they fell, so they return to their rest pose before the
    // bodies are frozen.
    for (const engine::Handle<CharacterHitBox>& handle : CharacterHitBoxes)
        if (CharacterHitBox* box = handle.Get())
            box->transform().SetLocalPositionAndRotation(box->RestPosition, box->RestRotation);
    RagdollSetKinematic(true);
    if (engine::Animator* animator = Animator()) {
        // Death leaves the animator disabled. It is enabled first, then its parameters are reset
        // so that the old Death flag does not carry over.
        if (!animator->enabled()) animator->SetEnabled(true);
        AnimatorExtensions::ResetAllAnimatorParameters(*animator);
    }
    ResetLook();
    // -1 is no valid index, so neither armor nor hair of the previous life counts as already
    // applied.
    Fields.LastArmor = -1;
    Fields.LastHairStyle = -1;
    UpdateCurrentArmor();
    UpdateCurrentHairStyle();
    SetVisibleAll(true);
    SetBodyColor(selfRenderer.Get(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    SetBodyColor(headRenderer.Get(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    if (AIControl* ai = AiControl.Get()) ai->gameObject().SetActive(true);
    if (WeaponControl* weapon = Weapon.Get()) weapon->Revive();
    if (ITeamRosters* rosters = Provider<ITeamRosters>::Get())
        rosters->FindOrAddTeam(StaticFields.Team).Add(*this);
    if (engine::NavMeshAgent* agent = NavMeshAgent.Get()) agent->SetEnabled(true);
    Flags.IsDirty = false;
}

// Brings the player back on the spot with a small share of health. The animator parameters, koTime
// and health come after Initialize, which would reset the first two.
void CharacterControl::Revive(bool withKO, bool withTimeChange) {
    // The draw is in hours and the clock in minutes: 10 hours add 600.
    if (withTimeChange && CharacterProfile != nullptr)
        CharacterProfile->WorldState.TotalTimeInMinutes += engine::Random::Range(8.0f, 12.0f) * 60.0f;
    platform::Analytics::LogEvent("RevivePlayer", "ko", withKO ? "True" : "False");
    if (Lootable* loot = Loot.Get()) loot->gameObject().SetActive(false);
    for (const engine::Handle<engine::GameObject>& left : DeleteUponRevive)
        if (engine::GameObject* object = left.Get()) engine::Object::Destroy(object);
    DeleteUponRevive.clear();
    Initialize();
    if (engine::Animator* animator = Animator()) {
        animator->SetBool("KO", withKO);
        animator->SetTrigger("Revive");
    }
    if (withKO) Timings.koTime = engine::Time::time() + 1.0f;
    // Replaces the health whatever it was: a maximum of 200 gives 10.
    StaticFields.Health = StaticFields.MaxHealth * kRevivalHealthShare;
}

// Unlike Revive it triggers no animation, leaves the loot and DeleteUponRevive alone, and only
// ever raises the health: with a maximum of 100, 0 becomes 5 and 40 stays 40.
void CharacterControl::Graveyard() {
    platform::Analytics::LogEvent("Graveyard");
    Initialize();
    // The health kept is the profile's, which the death set to 0: a ghost gets at least a revival's share.
    StaticFields.Health = std::max(StaticFields.Health, StaticFields.MaxHealth * kRevivalHealthShare);
}

void CharacterControl::OnResetState() {
    Fields.NextUseItem.reset();
    // Zero times close the use window, so hits no longer extend it and UpdateHandReach lets the
    // hand sink back.
    Timings.useStartTime = 0.0f;
    Timings.useEndTime = 0.0f;
    if (WeaponControl* weapon = Weapon.Get()) weapon->OnReset();
}

void CharacterControl::OnStandUp() {
    Flags.IsGetUp = true;
    Timings.koTime = 0.0f;
}

}  // namespace game
