/*
 * Writes each pair into both rows, so that a look-up gives the same answer whichever layer comes
 * first.
 */
#include "engine/physics/detail/LayerMatrix.h"

#include <bit>

namespace engine::detail {

void LayerMatrix::Set(int a, int b, bool collide) {
    if (collide) {
        m_rows[a] |= 1u << b;
        m_rows[b] |= 1u << a;
    } else {
        m_rows[a] &= ~(1u << b);
        m_rows[b] &= ~(1u << a);
    }
}

bool LayerMatrix::AnyCollides(std::uint32_t a, std::uint32_t b) const {
    // a & (a - 1) clears the lowest set bit, so a set of 0b1010 reads rows 1 and 3 only.
    for (; a != 0; a &= a - 1) {
        if ((m_rows[std::countr_zero(a)] & b) != 0) return true;
    }
    return false;
}

}  // namespace engine::detail
