/*
 * Runs the alarm and surprise states as absolute times on the engine clock, each with a delay
 * moment and an end moment. Raising an alarm ends a surprise, and AlarmEnemies spreads surprise or
 * a last-alert time to the characters known to this one's AI.
 */
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/AIControl.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/IUnitRelations.h"

namespace game {

void CharacterControl::SetAlarm(float delay, float minDuration, float maxDuration) {
    const float now = engine::Time::time();
    // The delay is restarted only when the previous alarm has run out. At time 10 with delay 1 and
    // duration 2 to 4, the delay ends at 11 and the alarm between 13 and 15; a repeat at 12 moves
    // only the end.
    if (now > Timings.alarmTime) Timings.alarmDelay = now + delay;
    Timings.alarmTime = now + delay + engine::Random::Range(minDuration, maxDuration);
    Timings.surpriseTime = 0.0f;
}

void CharacterControl::ResetAlarm() {
    // A running alarm is left alone; only an expired one is cleared.
    if (engine::Time::time() > Timings.alarmTime) Timings.alarmTime = 0.0f;
}

void CharacterControl::SetSurprised(float delay, float minDuration, float maxDuration,
                                    CharacterControl* source) {
    if (source == this) return;
    const float now = engine::Time::time();
    if (now > Timings.surpriseTime) Timings.surpriseDelay = now + delay;
    Timings.surpriseTime = now + delay + engine::Random::Range(minDuration, maxDuration);
    Fields.attraction = source;
}

void CharacterControl::ResetSurprised() {
    Timings.surpriseTime = 0.0f;
}

// Treats every character in reach, like the projectile alarm, rather than stopping at the first one it
// surprises.
void CharacterControl::AlarmEnemies(float range) {
    AIControl* ai = AiControl.Get();
    if (ai == nullptr) return;
    const float now = engine::Time::time();
    for (const engine::Handle<CharacterControl>& handle : ai->Characters) {
        CharacterControl* other = handle.Get();
        if (other == nullptr || other->IsDead()) continue;
        const float s = engine::Vector3::SqrDistance(other->transform().position(), transform().position());
        if (s > range * range) continue;
        const AIControl* otherAi = other->AiControl.Get();
        const bool sees = otherAi != nullptr && otherAi->WithinSight(this, 180.0f);
        // Distances are squared here, so 3.0 means about 1.7 units. Hostile characters, those in
        // combat and those neither near nor seeing this one get only the alert time.
        if (!IUnitRelations::AreHostile(*other, *this) && !other->IsInCombat() && (s < 3.0f || sees)) {
            // The delay grows with the squared distance: at 4 units, s is 16 and the delay is 0.8
            // to 1.6 seconds.
            other->SetSurprised(s * engine::Random::Range(0.05f, 0.1f), 1.0f, 2.0f, this);
        } else {
            other->Timings.lastAlert = now;
        }
    }
}

void CharacterControl::SetAggroRange(float radius) {
    Fields.AggroRange = radius;
    AIControl* ai = AiControl.Get();
    engine::SphereCollider* sphere = ai != nullptr ? ai->SelfCollider.Get() : nullptr;
    if (sphere != nullptr && sphere->radius() != radius) sphere->SetRadius(radius);
}

}  // namespace game
