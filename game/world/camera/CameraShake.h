#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/characters/ICameraShake.h"

namespace game {

// A short random turn of the camera when weapons fire, hits land and blasts go off. Additions accumulate;
// the camera's physics step decays them and the end of each camera step applies them. The shake is an
// offset on top of the camera's own rotation, so sustained fire never walks the camera away from where it
// looks. Offers ICameraShake while it exists.
class CameraShake final : public engine::Behaviour, public ICameraShake {
public:
    static constexpr float kMaxDuration = 0.5f;      // s a shake may last, however many are added
    static constexpr float kMaxStartAmount = 25.0f;  // degrees the decay starts from at most

    engine::Vector3 ShakeAmmount = engine::Vector3::One();  // scale of the shake angles per axis
    bool debugMode = false;        // shakes from the start with the authored amount and duration
    float shakeAmount = 0.0f;      // degrees, current strength
    float shakeDuration = 0.0f;    // s left
    float shakePercentage = 0.0f;  // share of the shake left
    bool smooth = false;           // blend toward the shaken rotation instead of replacing it
    float smoothAmount = 5.0f;     // blend speed factor

    static void Fields(engine::FieldTable<CameraShake>& t);

    void Awake() override;
    void Start() override;

    // Adds a shake: strength accumulates, the duration is capped at kMaxDuration.
    void ShakeCamera(float amount, float duration) override;
    // Starts shaking with the current amount and duration.
    void ShakeCamera();
    void ResetState();
    // The physics-step decay; the camera calls it while the level plays.
    void FixedUpdateManaged();
    // `rotation` turned by the current shake; unchanged while not shaking.
    engine::Quaternion GetCurrentShake(const engine::Quaternion& rotation) const;

    bool isRunning() const { return m_isRunning; }
    float startAmount() const { return m_startAmount; }
    float startDuration() const { return m_startDuration; }
    // Euler degrees of the shake offset from the last physics step.
    const engine::Vector3& rotationAmount() const { return m_rotationAmount; }

private:
    float m_startAmount = 0.0f;
    float m_startDuration = 0.0f;
    bool m_isRunning = false;
    engine::Vector3 m_rotationAmount;
};

}  // namespace game
