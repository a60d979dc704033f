/*
 * Brings a character's flags, timers and animator up to date with the clock. UpdateState first
 * handles the location and the world map, where it stops early, then ends expired uses and
 * knock-downs, looks at the target, and finally runs the burning, sprint and idle steps. These
 * steps share Timings, Flags and the animation tag, which the character's queries also read, so a
 * value cleared early in the step changes what later steps see. Without an animator the flags and
 * timers still advance.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/characters/AIControl.h"
#include "game/characters/AnimationTags.h"
#include "game/characters/AnimatorParameters.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/IDamageSystem.h"
#include "game/characters/IUsable.h"
#include "game/characters/WeaponControl.h"
#include "game/core/CharacterProfile.h"
#include "game/core/ILevelStatus.h"
#include "game/core/Provider.h"

namespace game {

// The state step: turns timestamps into animator parameters, layer weights, burning, sprinting and the
// movement speed of the frame. Steps that act on a weapon, a use or a trigger wait for those subsystems;
// a character without them takes the plain branch of each step.
void CharacterControl::UpdateState() {
    const float now = engine::Time::time();
    const AnimatorParameters& p = AnimatorParameters::Get();
    ILevelStatus* level = Provider<ILevelStatus>::Get();
    engine::Animator* animator = Animator();

    if (IsPlayer() && CharacterProfile != nullptr) CharacterProfile->Health = StaticFields.Health;
    if (CharacterProfile != nullptr) {
        // A new location drops the pending object and the target, since both belong to the place
        // just left.
        const int hash = CharacterProfile->WorldMap.LocationHash();
        if (hash != locationHash) {
            Fields.PendingUsableObject.Reset();
            Target.Reset();
            locationHash = hash;
        }
    }
    // A snapshot that other characters read when they check whether they are behind this one. It
    // is taken before the world map return, so it stays current there too.
    Fields.position = transform().position();
    if (IsGhost()) SetGhost();
    // The animator is switched off for as long as the world map is shown, and the first step away
    // from it switches it back on.
    if (level != nullptr && level->IsWorldMap()) {
        if (animator != nullptr && animator->enabled()) animator->SetEnabled(false);
        return;
    }
    if (animator != nullptr && !animator->enabled()) animator->SetEnabled(true);
    if (level == nullptr || !level->IsInMarket()) Flags.IsTrading = false;
    // Queued manual shots are dropped on death or knock-down, so they are not fired after the
    // character gets up.
    if (Flags.IsDead || IsLayingDown()) Fields.ManualFireShots = 0;

    // Closes a use whose time has run out. EventUseEnd clears the used object, so an end event
    // that a clip sends later finds nothing and does no harm.
    if (IsUsing() && now > Timings.useEndTime) {
        Timings.useStartTime = 0.0f;
        Timings.useEndTime = 0.0f;
        if (animator != nullptr) animator->SetTrigger(p.UseEnd);
        // The use clips may not send their end event; a world object is handed over when the time is up.
        if (Fields.UsableObject) EventUseEnd();
    }
    // Limits the ammo check to about once a second.
    if (IsPlayer() && now > Timings.ammoCheck) {
        Timings.ammoCheck = now + 1.0f;
        CheckAmmoSlot();
    }
    if (StaticFields.Drunk > 0.0f && animator != nullptr) animator->SetFloat(p.Injured, StaticFields.Drunk);

    if (IsInCombat())
        SetAlarm(engine::Random::Range(0.1f, 0.25f), 7.5f, 15.0f);
    else
        ResetAlarm();

    WeaponControl* weapon = Weapon.Get();
    if (IsHit() && weapon != nullptr) weapon->OnAbort();
    // During the knock-down, the weapon is aborted and its scope closed on each step. Afterwards
    // the GetUp trigger is set again until the animation leaves its KO tag; IsLayingDown stays
    // true that long, although koTime is already zero.
    if (now < Timings.koTime) {
        Flags.IsGetUp = false;
        if (weapon != nullptr) {
            weapon->OnAbort();
            weapon->IsScopeActive = false;
        }
    } else {
        if (Fields.AnimationStateTagHash == AnimationTags::Get().KO && animator != nullptr)
            animator->SetTrigger(p.GetUp);
        Timings.koTime = 0.0f;
    }
    if (!IsLayingDown() && animator != nullptr) animator->SetBool(p.KO, false);

    if (!IsPlayer()) {
        Flags.CanRotate = true;
        Flags.CanLookRotate = true;
    } else {
        // Crafting stops the player's body from turning, but stops the view only in first person.
        // UpdateScope discards look input while CanLookRotate is false.
        Flags.CanRotate = !IsCrafting();
        Flags.CanLookRotate = Flags.FirstPerson ? !IsCrafting() : true;
    }
    Fields.AttackMotionScale = 1.0f;

    // Melee closing and crawling need a melee weapon; without one the character does not crawl.
    Flags.IsCrawling = false;
    if (animator != nullptr) {
        animator->SetBool(p.Crawling, false);
        animator->SetBool(p.IsInMelee, Flags.IsInMelee);
    }

    CharacterControl* target = Target.Get();
    bool behind = false;
    if (target != nullptr) {
        // Being behind takes two things: the target does not see this character, and the two are
        // less than 2 m apart (4 squared). A target without AI counts as not seeing. The distance
        // uses both stored positions, so the target's dates from its own last state step.
        const AIControl* targetAi = target->AiControl.Get();
        const bool seen = targetAi != nullptr && targetAi->WithinSight(this, 180.0f);
        behind = !seen && engine::Vector3::SqrDistance(target->Fields.position, Fields.position) < 4.0f;
    }
    Flags.IsTargetBehind = behind;
    if (animator != nullptr) animator->SetBool(p.IsBehind, behind);

    if (IsPlayer()) UpdateFirstPersonVisibility();
    // The order matters here. Burning clears any use, which the sprint and idle steps then take
    // into account; the sprint step sets the flag that the idle step reads; and Flags.IsUsing is
    // copied last, so it reflects a use cleared by fire.
    ApplyBurning(now);
    UpdateSprintState(now);
    UpdateIdles(now);
    Flags.IsUsing = IsUsing();
}

void CharacterControl::UpdateFirstPersonVisibility() {
    const int firstPerson = Flags.FirstPerson ? 1 : 0;
    if (Fields.LastFirstPerson == firstPerson) return;
    const bool hidden = Flags.FirstPerson || Flags.IsScopeActive;
    // ShadowsOnly removes the head from the player's own view while the body's shadow keeps its
    // head.
    if (engine::Renderer* head = headRenderer.Get())
        head->shadowCastingMode =
            hidden ? engine::ShadowCastingMode::ShadowsOnly : engine::ShadowCastingMode::On;
    Fields.LastFirstPerson = firstPerson;
}

// Handles a fire in two stages. Damage starts at once, while the burning animation and flag follow
// after a random delay. When burnTime has passed, both are undone.
void CharacterControl::ApplyBurning(float now) {
    const AnimatorParameters& p = AnimatorParameters::Get();
    engine::Animator* animator = Animator();
    if (now < Timings.burnTime) {
        // Only the first step of a fire draws the delay. Without m_wasBurning it would be redrawn
        // on each step and keep moving ahead.
        if (!m_wasBurning) {
            Timings.burnDelayTime = now + engine::Random::Range(0.1f, 2.0f);
            m_wasBurning = true;
        }
        ClearUse();
        if (now > Timings.burnDelayTime && !Flags.IsBurning) {
            if (animator != nullptr) {
                animator->SetFloat(p.Random, engine::Random::Value());
                animator->SetBool(p.IsBurning, true);
            }
            Flags.IsBurning = true;
        }
        WeaponControl* burner = Fields.Burner.Get();
        IDamageSystem* damage = Provider<IDamageSystem>::Get();
        if (burner != nullptr && damage != nullptr) {
            DamageInfo info;
            info.Weapon = burner;
            // Adding the frame count gives one burner a different id on each frame, so its ticks
            // are not taken for a single cast.
            info.CastId = static_cast<int>(engine::Time::FrameCount()) + burner->GetInstanceID();
            info.Target = this;
            // The roll is a rate per second, scaled to the frame: a roll of 20 in a 0.02 s frame
            // deals 0.4 damage. Rolling anew each frame evens the total out.
            info.Damage = static_cast<float>(engine::Random::Range(15, 25)) * engine::Time::DeltaTime();
            info.Flameable = true;
            info.Source = burner->Owner;
            damage->ApplyDamage(info);
        }
        return;
    }
    m_wasBurning = false;
    if (Flags.IsBurning) {
        Timings.burnDelayTime = 0.0f;
        if (animator != nullptr) animator->SetBool(p.IsBurning, false);
        Timings.burnTime = 0.0f;
        Flags.IsBurning = false;
    }
}

void CharacterControl::UpdateSprintState(float now) {
    const AnimatorParameters& p = AnimatorParameters::Get();
    engine::Animator* animator = Animator();
    // While a weapon change is under way, the animator's sprint parameter is left alone; the flag
    // and timers still follow the real state.
    const bool weaponSettled = Fields.LastWeapon == Fields.Weapon;
    if (IsSprinting()) {
        if (animator != nullptr && weaponSettled) animator->SetBool(p.Sprint, true);
        Flags.IsSprinting = true;
        return;
    }
    // Clearing the time means an interrupted sprint does not resume by itself when its conditions
    // return; sprintTime has to be set again.
    Timings.sprintTime = 0.0f;
    Flags.IsSprinting = false;
    // Kept 0.1 s ahead of the clock until a sprint begins. It then stops moving, so the clock
    // passes it 0.1 s into the sprint.
    Timings.extraSprintTime = now + 0.1f;
    if (animator != nullptr && weaponSettled) animator->SetBool(p.Sprint, false);
}

// Fades the idle layer in when the character has nothing to do and out when it is busy. The
// trigger also breaks off an idle that is already playing. IdleDump carries the fade's speed
// between steps and must not be reset in the middle of a fade.
void CharacterControl::UpdateIdles(float /*now*/) {
    const AnimatorParameters& p = AnimatorParameters::Get();
    engine::Animator* animator = Animator();
    const bool busy = IsInCombat() || IsMovingInput() || IsMoving() || Flags.IsSprinting || IsLayingDown() ||
                      Flags.IsReloading || IsUsing();
    if (busy && IsInIdleState() && animator != nullptr) animator->SetTrigger(p.CombatTrigger);
    Fields.Idle = engine::Mathf::SmoothDamp(Fields.Idle, busy ? 0.0f : 1.0f, Fields.IdleDump, 0.25f,
                                            engine::Mathf::Infinity, engine::Time::DeltaTime());
    if (animator != nullptr && IdlesLayer >= 0) animator->SetLayerWeight(IdlesLayer, Fields.Idle);
}

// Scales attack movement by where the distance lies in the range. With a range of 1 to 3, a
// distance of 2 gives 0.5 and 3 gives 1, while 4 gives 1.5 * 1.5 = 2.25, capped at 2. With closing
// allowed, anything nearer than the minimum, or than 0.5 m if that is larger, gives 0.
float CharacterControl::MeleeAttackMotionScale(float distance, float minRange, float maxRange,
                                               bool closingAllowed) {
    if (distance < std::max(minRange, 0.5f) && closingAllowed) return 0.0f;
    const float beyond = distance > maxRange ? 1.5f : 1.0f;
    const float width = maxRange - minRange;
    // An empty range would divide by zero, so it is answered in steps: 2 beyond it, 0 short of it
    // and 1 exactly on it.
    if (width <= 0.0f) return distance > maxRange ? 2.0f : distance < minRange ? 0.0f : 1.0f;
    return engine::Mathf::Clamp((distance - minRange) / width * beyond, 0.0f, 2.0f);
}

// ApplyBurning calls this on each step of a fire, so a use started while the fire lasts is dropped
// as well.
void CharacterControl::ClearUse() {
    Fields.NextUseItem.reset();
    Timings.useStartTime = 0.0f;
    Timings.useEndTime = 0.0f;
}

}  // namespace game
