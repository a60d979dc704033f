#pragma once

#include <cmath>
#include <limits>

namespace engine {

// Scalar helpers. Angles are in degrees unless a name says radians.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float (denormal), as a tolerance floor for Approximately.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Abs(float value) { return std::fabs(value); }
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
    static int RoundToInt(float value);
    static int FloorToInt(float value);
    static int CeilToInt(float value);

    // t clamped to [0, 1].
    static float Lerp(float a, float b, float t);
    static float LerpUnclamped(float a, float b, float t);
    // Takes the shorter way round; t clamped to [0, 1].
    static float LerpAngle(float a, float b, float t);
    // 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // The shortest signed difference target - current, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float SmoothStep(float from, float to, float t);

    // Critically damped spring towards target. smoothTime (s) is floored at 0.0001; velocity is kept by the
    // caller between calls; deltaTime (s) is the step; never overshoots the target.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed, float deltaTime);

    // value wrapped into [0, length); 0 when length is 0.
    static float Repeat(float value, float length);
    // value bounced between 0 and length.
    static float PingPong(float value, float length);

    // |a - b| below a relative tolerance of 1e-6 (floored at 8 * Epsilon).
    static bool Approximately(float a, float b);

    // Smooth 2D value noise, about [0, 1].
    static float PerlinNoise(float x, float y);
    // Gradient noise in about [-1, 1]; 0 at every integer coordinate.
    static float GradientNoise(float x);
    static float GradientNoise(float x, float y);
};

}  // namespace engine
