#pragma once

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::detail {

// A hash map from an integer or pointer key to a value, kept in one array and probed linearly: the look-ups
// the world makes every step (ignored pairs, states by transform, pair decisions) without a node and a
// division per look-up. The zero key (0, nullptr) marks a free slot and is never stored: the ids of objects
// are never 0. Erasing shifts the entries behind back, so that no probe runs over tombstones. Pointers to
// values stay valid until the next insertion or erasure.
template <class Key, class Value>
class FlatHashMap {
    static_assert(std::is_integral_v<Key> || std::is_pointer_v<Key>, "keys are integers or pointers");

public:
    Value* Find(Key key) {
        if (m_size == 0) return nullptr;
        for (std::size_t i = Home(key);; i = Next(i)) {
            Slot& slot = m_slots[i];
            if (slot.key == key) return key != Key{} ? &slot.value : nullptr;
            if (slot.key == Key{}) return nullptr;
        }
    }
    const Value* Find(Key key) const { return const_cast<FlatHashMap*>(this)->Find(key); }
    bool Contains(Key key) const { return Find(key) != nullptr; }

    // The value of `key`, made from `value` when there was none; second is true when it was made.
    std::pair<Value*, bool> Insert(Key key, Value value = Value()) {
        assert(key != Key{} && "the zero key marks a free slot");
        if (Value* found = Find(key)) return {found, false};
        if ((m_size + 1) * 2 > m_slots.size()) Grow();
        std::size_t i = Home(key);
        while (m_slots[i].key != Key{})
            i = Next(i);
        m_slots[i] = Slot{key, std::move(value)};
        ++m_size;
        return {&m_slots[i].value, true};
    }

    // True when the key was there.
    bool Erase(Key key) {
        if (m_size == 0 || key == Key{}) return false;
        std::size_t hole = Home(key);
        for (;; hole = Next(hole)) {
            if (m_slots[hole].key == key) break;
            if (m_slots[hole].key == Key{}) return false;
        }
        // Pull back each following entry whose home does not lie between the hole and it.
        for (std::size_t i = Next(hole); m_slots[i].key != Key{}; i = Next(i)) {
            const std::size_t home = Home(m_slots[i].key);
            const bool reachable = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
            if (!reachable) continue;
            m_slots[hole] = std::move(m_slots[i]);
            hole = i;
        }
        m_slots[hole] = Slot();
        --m_size;
        return true;
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    void Clear() {
        m_slots.clear();
        m_size = 0;
        m_shift = 64;
    }

    // Calls visit(key, value) for every entry, in no particular order; the map must not change meanwhile.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (const Slot& slot : m_slots) {
            if (slot.key != Key{}) visit(slot.key, slot.value);
        }
    }

private:
    struct Slot {
        Key key{};
        [[no_unique_address]] Value value{};
    };

    std::size_t Home(Key key) const {
        std::uint64_t bits;
        if constexpr (std::is_pointer_v<Key>) {
            bits = reinterpret_cast<std::uintptr_t>(key);
        } else {
            bits = static_cast<std::uint64_t>(key);
        }
        // Fibonacci hashing: the top bits of the product spread neighbouring keys apart.
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> m_shift);
    }
    std::size_t Next(std::size_t i) const { return (i + 1) & (m_slots.size() - 1); }

    void Grow() {
        const std::size_t capacity = m_slots.empty() ? 16 : m_slots.size() * 2;
        std::vector<Slot> old(capacity);
        old.swap(m_slots);
        m_shift = 64 - std::countr_zero(capacity);
        m_size = 0;
        for (Slot& slot : old) {
            if (slot.key != Key{}) Insert(slot.key, std::move(slot.value));
        }
    }

    std::vector<Slot> m_slots;  // a power of two long, at most half full
    std::size_t m_size = 0;
    int m_shift = 64;
};

// A FlatHashMap used as a set.
struct NoValue {};
template <class Key>
using FlatHashSet = FlatHashMap<Key, NoValue>;

}  // namespace engine::detail
