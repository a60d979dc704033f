#pragma once

#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

// How GoogleTest shows engine values in test names and failure messages.
namespace engine {

inline void PrintTo(const Vector3& v, std::ostream* out) {
    *out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

inline void PrintTo(const Color& c, std::ostream* out) {
    *out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace engine
