#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class Object;
}

namespace engine::detail {

// Slots of live objects with their generation, for Handle. Slot 0 and generation 0 are never used.
class ObjectTable {
public:
    static ObjectTable& Get();
    void Add(Object& object, std::uint32_t& slot, std::uint32_t& generation);
    // Frees the slot; the next object in it gets a new generation.
    void Remove(std::uint32_t slot);
    Object* Find(std::uint32_t slot, std::uint32_t generation) const {
        if (slot == 0 || slot >= m_entries.size()) return nullptr;
        const Entry& entry = m_entries[slot];
        return entry.generation == generation ? entry.object : nullptr;
    }
    // The object in the slot is being destroyed: handles to it resolve to nullptr from now on, without
    // reading the object.
    void MarkGone(std::uint32_t slot) { m_entries[slot].gone = true; }
    // As Find, but nullptr for an object being destroyed.
    Object* FindLive(std::uint32_t slot, std::uint32_t generation) const {
        if (slot == 0 || slot >= m_entries.size()) return nullptr;
        const Entry& entry = m_entries[slot];
        return entry.generation == generation && !entry.gone ? entry.object : nullptr;
    }

private:
    struct Entry {
        Object* object = nullptr;
        std::uint32_t generation = 0;
        bool gone = false;
    };
    std::vector<Entry> m_entries = std::vector<Entry>(1);
    std::vector<std::uint32_t> m_free;
};

}  // namespace engine::detail
