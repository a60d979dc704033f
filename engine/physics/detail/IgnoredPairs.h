#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/detail/FlatHashMap.h"

namespace engine::detail {

// Pairs of colliders (by instance id) that do not collide with each other. A pair lasts until it is set back
// or one of its colliders is forgotten (destroyed); disabling a collider keeps its pairs.
class IgnoredPairs {
public:
    bool Contains(int a, int b) const { return m_pairs.Contains(Key(a, b)); }
    // True when this changed the set.
    bool Set(int a, int b, bool ignore);
    // Drops every pair that holds `collider`.
    void Forget(int collider);
    std::size_t size() const { return m_pairs.size(); }

    // One key for the pair, whichever comes first.
    static std::uint64_t Key(int a, int b) {
        if (a > b) std::swap(a, b);
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) |
               static_cast<std::uint32_t>(b);
    }

private:
    // A collider's other ends, for Forget. A pair set back or forgotten from its other end stays listed
    // here (a character's colliders have hundreds of partners, which one destroyed collider would otherwise
    // search each); the list drops such ends once it has doubled since it last did.
    struct Partners {
        std::vector<int> ids;
        std::size_t keptAtLastTidy = 0;
    };
    void AddPartner(int collider, int partner);

    FlatHashSet<std::uint64_t> m_pairs;
    std::unordered_map<int, Partners> m_partners;
};

}  // namespace engine::detail
