#pragma once

#include <cstdint>

namespace engine::detail {

// PCG32 (XSH-RR output over a 64-bit linear congruential state). Fixed here so that a seed gives the same
// sequence on every build and platform.
class Pcg32 {
public:
    explicit Pcg32(uint64_t seed) {
        Next();
        m_state += seed;
        Next();
    }

    uint32_t Next() {
        const uint64_t old = m_state;
        m_state = old * 6364136223846793005ull + kIncrement;
        const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<uint32_t>(old >> 59u);
        return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
    }

    // Uniform in [0, bound) by rejection, so no value is favoured; bound 0 means the whole 32-bit range.
    uint32_t Below(uint32_t bound) {
        if (bound == 0) return Next();
        const uint32_t threshold = (0u - bound) % bound;
        for (;;) {
            const uint32_t r = Next();
            if (r >= threshold) return r % bound;
        }
    }

    // Uniform in [0, 1) with 53 random bits.
    double NextDouble() {
        const uint64_t high = Next() >> 5;  // 27 bits
        const uint64_t low = Next() >> 6;   // 26 bits
        return static_cast<double>((high << 26) | low) * (1.0 / 9007199254740992.0);
    }

    // Uniform in [0, 1], both ends reachable, 24 random bits.
    float NextFloatInclusive() { return static_cast<float>(Next() >> 8) / 16777215.0f; }

    // Integer in [lo, hi), lo when hi <= lo.
    int Between(int lo, int hi) {
        if (hi <= lo) return lo;
        const uint32_t span = static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo);
        return static_cast<int>(static_cast<uint32_t>(lo) + Below(span));
    }

private:
    static constexpr uint64_t kIncrement = 1442695040888963407ull;
    uint64_t m_state = 0;
};

}  // namespace engine::detail
