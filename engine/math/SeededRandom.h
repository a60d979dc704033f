#pragma once

#include "engine/math/detail/Pcg32.h"

namespace engine {

// A repeatable random source: the same seed gives the same sequence on every run and build. Any int is a
// valid seed. A value type: a copy continues the same sequence independently.
class SeededRandom {
public:
    explicit SeededRandom(int seed);

    // Uniform in [0, 1).
    double NextDouble();
    // Uniform in [0, 2147483647).
    int Next();
    // Uniform in [0, hi); 0 when hi <= 0.
    int Next(int hi);
    // Uniform in [lo, hi); lo when hi <= lo.
    int Next(int lo, int hi);
    // Uniform in [lo, hi], both ends included; lo when hi <= lo.
    int Range(int lo, int hi);

private:
    detail::Pcg32 m_generator;
};

}  // namespace engine
