/*
 * Provides indexing, normalising, interpolation and tolerant equality for four components, with w
 * treated like the others.
 */
#include "engine/math/Vector4.h"

#include <cassert>

#include "engine/math/Mathf.h"

namespace engine {

float& Vector4::operator[](int i) {
    assert(i >= 0 && i < 4);
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
}

float Vector4::operator[](int i) const {
    assert(i >= 0 && i < 4);
    return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
}

Vector4 Vector4::Normalized() const {
    const float magnitude = Magnitude();
    return magnitude > 1e-5f ? *this / magnitude : Zero();
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
    // A t of 1.5 is clamped to 1 and gives b.
    return a + (b - a) * Mathf::Clamp01(t);
}

bool operator==(const Vector4& a, const Vector4& b) {
    // A difference above 1e-5 in w alone makes them unequal.
    return (a - b).SqrMagnitude() < 1e-10f;
}

}  // namespace engine
