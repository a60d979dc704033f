#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine::detail {

// Pairs of colliders (by instance id) that do not collide with each other. A pair lasts until it is set back
// or one of its colliders is forgotten (destroyed); disabling a collider keeps its pairs.
class IgnoredPairs {
public:
    bool Contains(int a, int b) const { return m_pairs.count(Key(a, b)) != 0; }
    // True when this changed the set.
    bool Set(int a, int b, bool ignore);
    // Drops every pair that holds `collider`.
    void Forget(int collider);
    std::size_t size() const { return m_pairs.size(); }

private:
    static std::uint64_t Key(int a, int b);
    void RemovePartner(int collider, int partner);

    std::unordered_set<std::uint64_t> m_pairs;
    std::unordered_map<int, std::vector<int>> m_partners;  // each side's other ends, for Forget
};

}  // namespace engine::detail
