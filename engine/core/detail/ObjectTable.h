#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"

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

private:
    using Entry = ObjectSlot;
    ObjectTable();
    // Points the handles' view (g_objectSlots) at the entries again after they grew.
    void Publish();

    std::vector<Entry> m_entries = std::vector<Entry>(1);
    std::vector<std::uint32_t> m_free;
};

}  // namespace engine::detail
