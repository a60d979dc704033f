/*
 * Carries the use of a world object from offer to finish. SetPendingUsableObject keeps the best
 * object on offer, UseObject starts a use with its times and animation, EventUse applies it, and
 * EventUseEnd finishes it and clears the state. The state step also calls EventUseEnd when the
 * time runs out, so the end does not depend on an animation event.
 */
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/ISceneObjectTransformWithCollder.h"
#include "game/characters/IUsable.h"
#include "game/characters/WeaponControl.h"

namespace game {

namespace {

constexpr float kMinUseDuration = 0.5f;    // s
constexpr float kUpperUseBelowTop = 0.6f;  // m under the top of the body collider

const int kUseTrigger = engine::Animator::StringToHash("Use");
const int kUseEndTrigger = engine::Animator::StringToHash("UseEnd");
const int kOption = engine::Animator::StringToHash("Option");

// Gone, inactive, or with its collider switched off: no longer worth keeping on offer.
bool IsStale(const ISceneObjectTransformWithCollder& object) {
    const engine::GameObject* scene = object.sceneObject();
    const engine::Collider* collider = object.Collider();
    return scene == nullptr || !scene->activeInHierarchy() || collider == nullptr || !collider->enabled();
}

}  // namespace

// UseObject does not ask this itself, so a caller that wants these conditions kept has to check
// first.
bool CharacterControl::CanUse() const {
    return StaticFlags.CanUse && !Flags.IsBurning && !IsDead() && !IsKnockedDown() && !IsAttacking() &&
           !IsUsing();
}

// Returns false without changing anything when the same scene object is already in use or the
// character is crafting. A running reload is stopped before the use begins.
bool CharacterControl::UseObject(IUsable& usable) {
    const IUsable* current = Fields.UsableObject.Get();
    if ((current != nullptr && current->sceneObject() == usable.sceneObject()) || IsCrafting()) return false;
    if (IsReloading()) StopReload(false);

    const float now = engine::Time::time();
    const float duration = usable.UseDuration();
    Fields.UsableObject = &usable;
    Timings.useStartTime = now;
    // An object with a duration of 0.2 s, or none, still holds the character for 0.5 s.
    Timings.useEndTime = now + std::max(duration, kMinUseDuration);

    float objectHeight = usable.transformSnapshot().position.y;
    if (const engine::SphereCollider* sphere = usable.Collider()) objectHeight += sphere->center().y;
    const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(BodyCollider.Get());
    const float top = transform().position().y + (capsule != nullptr ? capsule->height() : 0.0f);
    // With the feet at height 0 and a capsule 1.8 m tall, the limit is 1.2 m: an object at 1.4 m
    // gets the upper animation, one at 1.0 m the lower.
    Fields.UpperUse = objectHeight > top - kUpperUseBelowTop;
    if (engine::Animator* animator = Animator()) {
        // An end trigger left over from an earlier use would cut the new one short.
        animator->ResetTrigger(kUseEndTrigger);
        animator->SetTrigger(kUseTrigger);
        // Timed uses take 2 or 3 and instant ones 0 or 1, with the odd number for the upper reach.
        // A 3 s use at 1.4 m in the example above gives 3.
        const int option = duration > 0.0f ? (Fields.UpperUse ? 3 : 2) : (Fields.UpperUse ? 1 : 0);
        animator->SetInteger(kOption, option);
    }
    return true;
}

// Returns true when the given object is the pending one afterwards, including when it already was.
// A stale object gives way whatever its distance; otherwise only a strictly nearer one replaces
// it, so a tie keeps the held object.
bool CharacterControl::SetPendingUsableObject(ISceneObjectTransformWithCollder* object) {
    if (object == nullptr) return false;
    ISceneObjectTransformWithCollder* pending = Fields.PendingUsableObject.Get();
    if (pending == object) return true;
    if (pending == nullptr || IsStale(*pending)) {
        Fields.PendingUsableObject = object;
        return true;
    }
    const engine::Vector3 here = transform().position();
    const float offered = engine::Vector3::SqrDistance(object->transformSnapshot().position, here);
    const float held = engine::Vector3::SqrDistance(pending->transformSnapshot().position, here);
    if (offered >= held) return false;
    Fields.PendingUsableObject = object;
    return true;
}

void CharacterControl::EventUse() {
    IUsable* usable = Fields.UsableObject.Get();
    if (usable == nullptr) return;
    // Stamped before the call, so code run by Use already sees the new event time.
    Timings.useEventTime = engine::Time::time();
    usable->Use(*this);
}

// The object is told first and cleared afterwards, so it is still set while UseEnd runs. A second
// call returns at the null check, which keeps the clip's event and the timeout from both finishing
// one use.
void CharacterControl::EventUseEnd() {
    IUsable* usable = Fields.UsableObject.Get();
    if (usable == nullptr) return;
    usable->UseEnd(*this);
    Fields.UsableObject.Reset();
    Timings.useStartTime = Timings.useEndTime = Timings.useEventTime = 0.0f;
}

}  // namespace game
