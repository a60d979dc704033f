/*
 * Wobbles an object around a rest pose. Update passes the frame's time step to Tick, which adds it
 * to a running clock, samples six noise channels and writes the local pose. That pose is built
 * from the stored rest pose rather than the current one, so offsets do not pile up. SetRest can
 * move the rest pose later without restarting the clock.
 */
#include "platform/jitter/CameraJitter.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace platform {

void CameraJitter::Fields(engine::FieldTable<CameraJitter>& table) {
    table.Add("positionFrequency", &CameraJitter::positionFrequency).Min(0.0);
    table.Add("rotationFrequency", &CameraJitter::rotationFrequency).Min(0.0);
    table.Add("positionAmplitude", &CameraJitter::positionAmplitude).Min(0.0);
    table.Add("rotationAmplitude", &CameraJitter::rotationAmplitude).Min(0.0);
    table.Add("positionAxes", &CameraJitter::positionAxes);
    table.Add("rotationAxes", &CameraJitter::rotationAxes);
    table.Add("octaves", &CameraJitter::octaves).Range(1.0, 8.0);
    table.Add("seed", &CameraJitter::seed);
}

void CameraJitter::Awake() {
    SetRest();
}

void CameraJitter::Update() {
    Tick();
}

void CameraJitter::SetRest() {
    SetRest(transform().localPosition(), transform().localRotation());
}

void CameraJitter::SetRest(const engine::Vector3& localPosition, const engine::Quaternion& localRotation) {
    m_restPosition = localPosition;
    m_restRotation = localRotation;
}

void CameraJitter::Tick() {
    Tick(engine::Time::DeltaTime());
}

float CameraJitter::Noise(int channel, float time) const {
    // Each channel reads its own row of the 2D noise, off the lattice lines where the noise is 0.
    const float row = static_cast<float>(seed % 1024) * 7.13f + static_cast<float>(channel) * 3.71f + 0.37f;
    float sum = 0.0f;
    float weights = 0.0f;
    float amplitude = 1.0f;
    float frequency = 1.0f;
    for (int octave = 0; octave < engine::Mathf::Clamp(octaves, 1, 8); ++octave) {
        sum += amplitude * engine::Mathf::GradientNoise(time * frequency, row);
        weights += amplitude;
        amplitude *= 0.5f;
        frequency *= 2.0f;
    }
    // Dividing by the summed weights keeps the range the same whatever the octave count: two
    // layers weigh 1 + 0.5, so their sum is divided by 1.5.
    return sum / weights;
}

void CameraJitter::Tick(float deltaTime) {
    m_time += deltaTime;
    const float p = m_time * positionFrequency;
    const float r = m_time * rotationFrequency;
    const engine::Vector3 offset{Noise(0, p) * positionAxes.x, Noise(1, p) * positionAxes.y,
                                 Noise(2, p) * positionAxes.z};
    const engine::Vector3 turn{Noise(3, r) * rotationAxes.x, Noise(4, r) * rotationAxes.y,
                               Noise(5, r) * rotationAxes.z};
    // The turn is multiplied on the right, so it happens about the rest pose's own axes.
    transform().SetLocalPositionAndRotation(
        m_restPosition + offset * positionAmplitude,
        m_restRotation * engine::Quaternion::Euler(turn * rotationAmplitude));
}

}  // namespace platform
