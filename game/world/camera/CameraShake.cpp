/*
 * Keeps one decaying shake that callers add to through ICameraShake. Each physics step draws a
 * fresh random angle and lowers the strength in line with the time left; GetCurrentShake then
 * turns a given rotation by the latest angle without changing any state.
 */
#include "game/world/camera/CameraShake.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "game/core/Provider.h"

namespace game {

void CameraShake::Fields(engine::FieldTable<CameraShake>& t) {
    t.Add("ShakeAmmount", &CameraShake::ShakeAmmount);
    t.Add("debugMode", &CameraShake::debugMode);
    t.Add("shakeAmount", &CameraShake::shakeAmount).Min(0.0);
    t.Add("shakeDuration", &CameraShake::shakeDuration).Min(0.0);
    t.Add("smooth", &CameraShake::smooth);
    t.Add("smoothAmount", &CameraShake::smoothAmount).Min(0.0);
}

void CameraShake::Awake() {
    Provider<ICameraShake>::Set(*this);
}

void CameraShake::Start() {
    if (debugMode) ShakeCamera();
}

void CameraShake::ShakeCamera(float amount, float duration) {
    shakeAmount += amount;
    shakeDuration = std::min(shakeDuration + duration, kMaxDuration);
    m_startAmount = std::min(shakeAmount, kMaxStartAmount);
    m_startDuration = shakeDuration;
}

void CameraShake::ShakeCamera() {
    m_startAmount = shakeAmount;
    m_startDuration = shakeDuration;
}

// The start values may stay, since a zero duration stops the step from reading them.
void CameraShake::ResetState() {
    m_isRunning = false;
    shakeAmount = 0.0f;
    shakeDuration = 0.0f;
}

void CameraShake::FixedUpdateManaged() {
    const float timeScale = engine::Time::TimeScale();
    // A time scale of zero takes the other branch: the camera stands still while paused, and the
    // remaining duration is kept for later.
    if (shakeDuration > 0.0f && timeScale > 0.0f) {
        m_isRunning = true;
        m_rotationAmount =
            engine::Vector3::Scale(engine::Random::InsideUnitSphere() * shakeAmount, ShakeAmmount);
        shakePercentage = m_startDuration > 0.0f ? shakeDuration / m_startDuration : 0.0f;
        // Computed from the start amount, not the previous one, so the fall is linear: with 0.25
        // of 0.5 s left and a start of 20, the strength is 10 at normal speed.
        shakeAmount = shakePercentage * m_startAmount * timeScale;
        shakeDuration -= engine::Time::FixedDeltaTime();
    } else if (m_isRunning) {
        m_isRunning = false;
    }
}

engine::Quaternion CameraShake::GetCurrentShake(const engine::Quaternion& rotation) const {
    if (!m_isRunning) return rotation;
    const engine::Quaternion shaken = rotation * engine::Quaternion::Euler(m_rotationAmount);
    if (!smooth) return shaken;
    const float dt = engine::Time::InFixedStep() ? engine::Time::FixedDeltaTime() : engine::Time::DeltaTime();
    // A 0.02 s step with a factor of 5 moves a tenth of the way to the shaken rotation. Each call
    // starts from the given rotation, so the blend never builds up.
    return engine::Quaternion::Lerp(rotation, shaken, dt * smoothAmount);
}

}  // namespace game
