/*
 * Solves small aiming problems in closed form and reshapes float arrays in place. The aiming
 * helpers report a case without a solution through false or a zero result, not an error. The array
 * helpers write through the caller's span, so the original values are lost.
 */
#include "game/core/MathExtensions.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Mathf;
using engine::Vector3;

namespace {

// The first `length` elements, all of them when length is 0 or beyond the array.
std::span<float> Prefix(std::span<float> values, int length) {
    // A negative length also means the whole array. The result is a view, so writes reach the
    // caller's elements.
    if (length <= 0 || static_cast<std::size_t>(length) > values.size()) return values;
    return values.first(static_cast<std::size_t>(length));
}

}  // namespace

float MathExtensions::Normalize(float value, float min, float max) {
    if (max == min) return 0.0f;
    return (value - min) / (max - min);
}

bool MathExtensions::CalculateTrajectory(float distance, float speed, float& angle) {
    angle = 0.0f;
    if (speed == 0.0f) return false;
    // Range on flat ground follows sin(2 * angle) = g * distance / speed^2, hence the half; asin
    // picks the lower of the two fitting angles. At 20 m/s, 20 m gives 0.4905 and about 14.7
    // degrees; past about 40.8 m the value exceeds 1 and asin returns NaN.
    const float launch = std::asin(-Gravity.y * distance / (speed * speed)) * Mathf::Rad2Deg * 0.5f;
    if (std::isnan(launch)) return false;
    angle = launch;
    return true;
}

Vector3 MathExtensions::CalculateInterceptCourse(const Vector3& targetPosition, const Vector3& targetVelocity,
                                                 const Vector3& interceptorPosition, float interceptorSpeed) {
    const Vector3 toTarget = targetPosition - interceptorPosition;
    const float e = Vector3::Dot(targetVelocity, toTarget);
    const float dd = toTarget.SqrMagnitude();
    const float discriminant =
        e * e - (targetVelocity.SqrMagnitude() - interceptorSpeed * interceptorSpeed) * dd;
    // This also catches dd = 0, the interceptor standing on the target, before the divisions by
    // dd.
    if (discriminant < 0.1f) return Vector3::Zero();
    // Each root is the inverse of an intercept time.
    const float root = std::sqrt(discriminant);
    const float s1 = (-e - root) / dd;
    const float s2 = (-e + root) / dd;
    // The larger inverse is the sooner meeting, so s2 is preferred. For a target at rest 10 m away
    // and speed 5, e = 0 and dd = 100 give roots -0.5 and 0.5: a velocity of 5 towards it, meeting
    // after 2 s.
    if (s1 < 0.0001f || (s2 >= 0.0001f && s1 < s2)) {
        return s2 >= 0.0001f ? toTarget * s2 + targetVelocity : Vector3::Zero();
    }
    return toTarget * s1 + targetVelocity;
}

float MathExtensions::FirstOrderInterceptTime(float shotSpeed, const Vector3& relativePosition,
                                              const Vector3& relativeVelocity) {
    const float speedSquared = relativeVelocity.SqrMagnitude();
    if (speedSquared < 0.001f) return 0.0f;
    // Terms of a*t^2 + b*t + c = 0, where the target's distance equals shotSpeed * t. Shot speed
    // 10 and a target 30 m ahead receding at 5 give -75, 300 and 900, with roots -2 and 6; the
    // result is 6.
    const float a = speedSquared - shotSpeed * shotSpeed;
    const float b = 2.0f * Vector3::Dot(relativeVelocity, relativePosition);
    const float c = relativePosition.SqrMagnitude();
    if (std::fabs(a) < 0.001f) {
        // As fast as the shot: the one linear root, none when moving square to the line of sight.
        if (b == 0.0f) return 0.0f;
        return std::max(-c / b, 0.0f);
    }
    const float discriminant = b * b - 4.0f * a * c;
    if (discriminant < 0.0f) return 0.0f;
    const float root = std::sqrt(discriminant);
    const float t1 = (-b + root) / (2.0f * a);
    const float t2 = (-b - root) / (2.0f * a);
    if (t1 > 0.0f) return t2 > 0.0f ? std::min(t1, t2) : t1;
    return std::max(t2, 0.0f);
}

float MathExtensions::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed, float deltaTime) {
    return Mathf::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

void MathExtensions::NoiseReduction(std::span<float> values, int severity, int length) {
    if (severity < 1) return;
    const std::span<float> window = Prefix(values, length);
    const int count = static_cast<int>(window.size());
    for (int i = 1; i < count; ++i) {
        // The window holds element i itself, so the divisor is at least 1. With severity 1, {1, 3,
        // 5} becomes {1, 2.01, 3.515}.
        const int begin = std::max(0, i - severity);
        const int end = std::min(count, i + severity);
        float sum = 0.0f;
        for (int j = begin; j < end; ++j)
            sum += window[j];
        window[i] = sum / static_cast<float>(end - begin) + 0.01f;
    }
}

void MathExtensions::Normalize(std::span<float> values, float maximum, int length) {
    const std::span<float> window = Prefix(values, length);
    // Starting at 1 rules out division by zero and keeps small values from being scaled up to
    // maximum: with maximum 1, {0.2, 0.5} stays as it is and {2, 4} becomes {0.5, 1}.
    float peak = 1.0f;
    for (const float value : window)
        peak = std::max(peak, value);
    const float factor = maximum / peak;
    for (float& value : window)
        value *= factor;
}

void MathExtensions::NoiseIncrease(std::span<float> values, float max) {
    for (std::size_t i = 1; i < values.size(); ++i)
        values[i] = Mathf::Clamp(values[i] * 1.1f, 0.0f, max);
}

}  // namespace game
