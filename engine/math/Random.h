#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The engine's shared random source, for combat, AI, effects and sounds. Main thread only. It starts from a
// fixed state; InitState(seed) makes every later draw repeat for that seed.
struct Random {
    static void InitState(int seed);

    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform in [a, b], both ends included (either order).
    static float Range(float a, float b);
    // Uniform in [a, b), upper end excluded; a when b <= a.
    static int Range(int a, int b);

    // A point inside (or on) the sphere of radius 1.
    static Vector3 InsideUnitSphere();
    // A point inside (or on) the circle of radius 1.
    static Vector2 InsideUnitCircle();
    // A point on the sphere of radius 1.
    static Vector3 OnUnitSphere();
    // A rotation drawn uniformly over all rotations.
    static Quaternion RotationUniform();
};

}  // namespace engine
