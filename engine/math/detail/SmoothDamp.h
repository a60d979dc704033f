#pragma once

#include <algorithm>

namespace engine::detail {

// The critically damped spring shared by Mathf, Vector2 and Vector3. dot(a, b) and clampMagnitude(v, max) are
// the type's own. A step of zero or less changes nothing; the result never passes the target.
template <class T, class Dot, class ClampMagnitude>
T SmoothDamp(const T& current, const T& target, T& velocity, float smoothTime, float maxSpeed,
             float deltaTime, Dot dot, ClampMagnitude clampMagnitude) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const T change = clampMagnitude(current - target, maxSpeed * smoothTime);
    const T limitedTarget = current - change;
    const T temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    T output = limitedTarget + (change + temp) * decay;
    if (dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = T{};
    }
    return output;
}

}  // namespace engine::detail
