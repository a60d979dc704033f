#include "engine/physics/detail/LayerMatrix.h"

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

}  // namespace engine::detail
