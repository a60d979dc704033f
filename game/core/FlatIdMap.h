#pragma once

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace game {

// A map from instance ids to values for lists rebuilt every frame: its entries keep the order they were
// added in, and clear() keeps the memory, so that refilling it allocates nothing once it has held its most.
// Look-ups hash the id into an open-addressed table at most half full.
template <class T>
class FlatIdMap {
public:
    using value_type = std::pair<int, T>;

    // False, with nothing changed, when the id is there already.
    bool emplace(int id, const T& value) {
        if (2 * (m_entries.size() + 1) > m_slots.size())
            Rehash(std::max<std::size_t>(16, 2 * m_slots.size()));
        std::size_t slot = Home(id);
        for (; m_slots[slot] != kEmpty; slot = (slot + 1) & (m_slots.size() - 1))
            if (m_entries[static_cast<std::size_t>(m_slots[slot])].first == id) return false;
        m_slots[slot] = static_cast<std::int32_t>(m_entries.size());
        m_entries.emplace_back(id, value);
        return true;
    }

    // nullptr when the id is not there.
    const T* find(int id) const {
        if (m_slots.empty()) return nullptr;
        for (std::size_t slot = Home(id); m_slots[slot] != kEmpty; slot = (slot + 1) & (m_slots.size() - 1)) {
            const value_type& entry = m_entries[static_cast<std::size_t>(m_slots[slot])];
            if (entry.first == id) return &entry.second;
        }
        return nullptr;
    }
    const T& at(int id) const {
        const T* value = find(id);
        if (value == nullptr) throw std::out_of_range("FlatIdMap::at: no such id");
        return *value;
    }
    bool contains(int id) const { return find(id) != nullptr; }

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    // The entries in the order they were added.
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

    void clear() {
        m_entries.clear();
        std::fill(m_slots.begin(), m_slots.end(), kEmpty);
    }
    void reserve(std::size_t count) {
        m_entries.reserve(count);
        if (2 * count > m_slots.size()) Rehash(std::bit_ceil(2 * count));
    }

private:
    static constexpr std::int32_t kEmpty = -1;

    std::size_t Home(int id) const {
        // Fibonacci hashing: the top bits of the product, which every bit of the id stirs.
        const std::uint32_t mixed = static_cast<std::uint32_t>(id) * 2654435769u;
        return static_cast<std::size_t>(mixed >> m_shift);
    }

    void Rehash(std::size_t slots) {
        assert(std::has_single_bit(slots));
        m_slots.assign(slots, kEmpty);
        m_shift = 32 - std::countr_zero(slots);
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            std::size_t slot = Home(m_entries[i].first);
            while (m_slots[slot] != kEmpty)
                slot = (slot + 1) & (m_slots.size() - 1);
            m_slots[slot] = static_cast<std::int32_t>(i);
        }
    }

    std::vector<value_type> m_entries;
    std::vector<std::int32_t> m_slots;  // index into m_entries, or kEmpty; a power of two of them
    int m_shift = 32;                   // 32 - log2 of the slot count
};

}  // namespace game
