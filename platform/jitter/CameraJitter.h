#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace platform {

// A slow, smooth camera wobble: moves its object's local pose about a rest pose with gradient noise. The
// engine runs it every frame while it is enabled; a disabled one moves only when ticked by hand. The same
// seed and the same steps give the same motion.
class CameraJitter final : public engine::Behaviour {
public:
    // Authored.
    float positionFrequency = 0.25f;                        // noise cycles per second
    float rotationFrequency = 0.25f;                        // noise cycles per second
    float positionAmplitude = 0.1f;                         // metres, per axis, at full noise
    float rotationAmplitude = 1.0f;                         // degrees, per axis, at full noise
    engine::Vector3 positionAxes = engine::Vector3::One();  // weight of each axis of the position noise
    engine::Vector3 rotationAxes{1.0f, 1.0f, 0.0f};         // weight of pitch, yaw and roll
    int octaves = 2;  // 1..8 layers, each at twice the frequency and half the amplitude of the one before
    int seed = 0;     // chooses the noise path

    static void Fields(engine::FieldTable<CameraJitter>& table);

    // Takes the object's local pose at creation as the rest pose.
    void Awake() override;
    void Update() override;

    // The object's current local pose becomes the rest pose.
    void SetRest();
    void SetRest(const engine::Vector3& localPosition, const engine::Quaternion& localRotation);
    const engine::Vector3& restPosition() const { return m_restPosition; }
    const engine::Quaternion& restRotation() const { return m_restRotation; }

    // Advances the noise by deltaTime seconds and places the object at the rest position plus the position
    // noise, turned from the rest rotation by the rotation noise.
    void Tick(float deltaTime);
    // With the frame's scaled step.
    void Tick();

private:
    // About -1..1; 0 at time 0.
    float Noise(int channel, float time) const;

    engine::Vector3 m_restPosition;
    engine::Quaternion m_restRotation;
    float m_time = 0.0f;  // seconds of noise run so far
};

}  // namespace platform
