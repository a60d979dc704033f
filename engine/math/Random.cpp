#include "engine/math/Random.h"

#include <cmath>
#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/detail/Pcg32.h"

namespace engine {

namespace {

constexpr int kDefaultSeed = 0;

detail::Pcg32& Generator() {
    static detail::Pcg32 generator(static_cast<uint32_t>(kDefaultSeed));
    return generator;
}

}  // namespace

void Random::InitState(int seed) {
    Generator() = detail::Pcg32(static_cast<uint32_t>(seed));
}

float Random::Value() {
    return Generator().NextFloatInclusive();
}

float Random::Range(float a, float b) {
    const float t = Value();
    // Exact at both ends (t = 0 gives a, t = 1 gives b); the clamp keeps rounding inside them.
    return Mathf::Clamp(a * (1.0f - t) + b * t, Mathf::Min(a, b), Mathf::Max(a, b));
}

int Random::Range(int a, int b) {
    return Generator().Between(a, b);
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        const Vector3 p = InsideUnitSphere();
        // Very short draws would lose precision when scaled up.
        if (p.SqrMagnitude() > 1e-4f) return p.Normalized();
    }
}

Quaternion Random::RotationUniform() {
    // A uniform point on the 4D unit sphere (Shoemake's subgroup method).
    const float u1 = Value();
    const float u2 = Value() * 2.0f * Mathf::PI;
    const float u3 = Value() * 2.0f * Mathf::PI;
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

}  // namespace engine
