/*
 * Forwards each draw to one PCG32 generator, so the seed and the order of calls together decide
 * the values.
 */
#include "engine/math/SeededRandom.h"

#include <cstdint>
#include <limits>

namespace engine {

SeededRandom::SeededRandom(int seed) : m_generator(static_cast<uint32_t>(seed)) {}

double SeededRandom::NextDouble() {
    return m_generator.NextDouble();
}

int SeededRandom::Next() {
    return Next(0, std::numeric_limits<int>::max());
}

int SeededRandom::Next(int hi) {
    return Next(0, hi);
}

int SeededRandom::Next(int lo, int hi) {
    return m_generator.Between(lo, hi);
}

int SeededRandom::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // hi - lo + 1 is at most 2^32, which Below reads as 0: the whole range.
    const uint32_t span = static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo) + 1u;
    // Unsigned addition wraps instead of overflowing: for -3..2 the span is 6, and a draw of 5
    // gives 2.
    return static_cast<int>(static_cast<uint32_t>(lo) + m_generator.Below(span));
}

}  // namespace engine
