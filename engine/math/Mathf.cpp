/*
 * Provides stateless scalar math: clamping, rounding, interpolation, angles in degrees, smoothing
 * and gradient noise. Angle functions rest on DeltaAngle, which wraps a difference through Repeat.
 * Noise floors a position to lattice points, hashes each into a gradient and blends the results
 * with Fade. SmoothDamp carries its speed in the caller's velocity, which has to be handed back on
 * each step.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cstdint>

#include "engine/math/detail/SmoothDamp.h"

namespace engine {

namespace {

// Saturating float-to-int conversion; NaN reads as 0.
int ToInt(float value) {
    if (std::isnan(value)) return 0;
    // As a float this limit is 2147483648, the first value too large for int; casting it would be
    // undefined.
    if (value >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// A well-mixed 32-bit hash of a lattice point, for the noise gradients.
uint32_t LatticeHash(int32_t x, int32_t y) {
    // Unsigned arithmetic wraps, so negative coordinates and large products are well defined.
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// The quintic fade 6t^5 - 15t^4 + 10t^3: flat at both lattice points.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Slope at a 1D lattice point, in [-1, 1].
float Gradient1(int32_t i) {
    // The shift leaves 24 bits, 0 to 16777215; dividing by half of that maximum gives 0 to 2, then
    // -1 to 1.
    return static_cast<float>(LatticeHash(i, 0x5bd1e995) >> 8) / 8388607.5f - 1.0f;
}

// Dot of one of eight unit gradient directions with the offset (dx, dy).
float Gradient2(int32_t ix, int32_t iy, float dx, float dy) {
    constexpr float kDiagonal = 0.70710678f;
    // The low three bits pick the direction; the diagonals are scaled by sqrt(1/2) so that all
    // eight have length 1.
    switch (LatticeHash(ix, iy) & 7u) {
        case 0:
            return dx;
        case 1:
            return -dx;
        case 2:
            return dy;
        case 3:
            return -dy;
        case 4:
            return (dx + dy) * kDiagonal;
        case 5:
            return (dx - dy) * kDiagonal;
        case 6:
            return (-dx + dy) * kDiagonal;
        default:
            return (-dx - dy) * kDiagonal;
    }
}

int32_t LatticeFloor(float value) {
    return static_cast<int32_t>(ToInt(std::floor(value)));
}

}  // namespace

float Mathf::Clamp(float value, float min, float max) {
    // NaN fails both comparisons and is returned as it came.
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Mathf::Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Mathf::Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

int Mathf::RoundToInt(float value) {
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return ToInt(std::nearbyint(value));
}

int Mathf::FloorToInt(float value) {
    return ToInt(std::floor(value));
}

int Mathf::CeilToInt(float value) {
    return ToInt(std::ceil(value));
}

float Mathf::Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

float Mathf::LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float Mathf::LerpAngle(float a, float b, float t) {
    // Takes the shorter way round and does not wrap the result: from 350 to 10 at t = 0.5 it gives
    // 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::InverseLerp(float a, float b, float value) {
    // Works for a falling range too: a = 10, b = 0 and value 7.5 give 0.25.
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Within one step the target itself is returned, so there is no overshoot or rounding residue.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // current + delta is the target's nearest equivalent angle, so the move may cross 0 or 360
    // without going the long way round.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::DeltaAngle(float current, float target) {
    const float delta = Repeat(target - current, 360.0f);
    // Folds [0, 360) into (-180, 180]: from 10 to 350 the wrapped difference is 340, which becomes
    // -20.
    return delta > 180.0f ? delta - 360.0f : delta;
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t^2 - 2t^3 has zero slope at both ends; 0.25 becomes 0.15625.
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // The shared algorithm gets its scalar product and its limit on the change from these two
    // lambdas.
    return detail::SmoothDamp(
        current, target, velocity, smoothTime, maxSpeed, deltaTime, [](float a, float b) { return a * b; },
        [](float change, float maxChange) { return Clamp(change, -maxChange, maxChange); });
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    // Replacing the target with its nearest equivalent makes the plain version turn the short way.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed,
                      deltaTime);
}

float Mathf::Repeat(float value, float length) {
    if (length == 0.0f || !std::isfinite(length)) return 0.0f;
    // floor rather than truncation wraps negatives upwards: -30 with length 360 gives -30 + 360 =
    // 330.
    const float wrapped = Clamp(value - std::floor(value / length) * length, 0.0f, length);
    // Rounding can land on length itself, as with a tiny negative value; 0 keeps the result below
    // a positive length.
    return wrapped >= length ? 0.0f : wrapped;
}

float Mathf::PingPong(float value, float length) {
    // One period is up and back: for value 5 and length 3, t is 5 and the result is 3 - 2 = 1.
    const float t = Repeat(value, length * 2.0f);
    return length - std::fabs(t - length);
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 at 1000; the Epsilon term takes
    // over near zero, where a relative one would vanish.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::PerlinNoise(float x, float y) {
    // Maps [-1, 1] onto [0, 1], so zero noise reads as 0.5.
    return Clamp01((GradientNoise(x, y) + 1.0f) * 0.5f);
}

float Mathf::GradientNoise(float x) {
    const int32_t i = LatticeFloor(x);
    const float d = x - std::floor(x);
    // Each lattice point contributes its slope times the signed distance to it, so the noise is 0
    // at whole x.
    const float n = LerpUnclamped(Gradient1(i) * d, Gradient1(i + 1) * (d - 1.0f), Fade(d));
    // The 1D lattice sum peaks at half a gradient.
    return Clamp(n * 2.0f, -1.0f, 1.0f);
}

float Mathf::GradientNoise(float x, float y) {
    const int32_t ix = LatticeFloor(x);
    const int32_t iy = LatticeFloor(y);
    const float dx = x - std::floor(x);
    const float dy = y - std::floor(y);
    const float u = Fade(dx);
    const float v = Fade(dy);
    // Blends the four cell corners along x first, then the two rows along y; each corner uses the
    // offset measured from itself, hence the - 1.0f.
    const float bottom = LerpUnclamped(Gradient2(ix, iy, dx, dy), Gradient2(ix + 1, iy, dx - 1.0f, dy), u);
    const float top = LerpUnclamped(Gradient2(ix, iy + 1, dx, dy - 1.0f),
                                    Gradient2(ix + 1, iy + 1, dx - 1.0f, dy - 1.0f), u);
    // Unit gradients in 2D peak at sqrt(1/2).
    return Clamp(LerpUnclamped(bottom, top, v) * 1.41421356f, -1.0f, 1.0f);
}

}  // namespace engine
