#pragma once

#include <array>
#include <cstdint>

namespace engine::detail {

// Which pairs of layers (0..31) collide with each other; symmetric, every pair collides at first.
class LayerMatrix {
public:
    LayerMatrix() { Reset(); }

    bool Collides(int a, int b) const { return ((m_rows[a] >> b) & 1u) != 0; }
    // Whether any layer of the set `a` (a bit per layer) collides with any of the set `b`.
    bool AnyCollides(std::uint32_t a, std::uint32_t b) const;
    void Set(int a, int b, bool collide);
    void Reset() { m_rows.fill(~0u); }

private:
    std::array<std::uint32_t, 32> m_rows{};
};

}  // namespace engine::detail
