/*
 * Hands out slots with generations, so that a handle can tell the object it was made for from a
 * later one in the same slot. Freed slots are reused, the last freed first. Handles read the
 * entries through the raw view g_objectSlots, which has to be published again whenever the vector
 * grows.
 */
#include "engine/core/detail/ObjectTable.h"

#include <cassert>

#include "engine/core/detail/Access.h"

namespace engine::detail {

ObjectTable& ObjectTable::Get() {
    // Never destroyed: objects may outlive any static destruction order.
    static ObjectTable* instance = new ObjectTable();
    return *instance;
}

ObjectTable::ObjectTable() {
    Publish();
}

void ObjectTable::Publish() {
    g_objectSlots = {m_entries.data(), static_cast<std::uint32_t>(m_entries.size())};
}

void ObjectTable::Add(Object& object, std::uint32_t& slot, std::uint32_t& generation) {
    if (m_free.empty()) {
        m_entries.push_back(Entry{&object, 1});
        slot = static_cast<std::uint32_t>(m_entries.size() - 1);
        // Growth may move the entries; the branch below reuses one in place and leaves the view
        // valid.
        Publish();
    } else {
        slot = m_free.back();
        m_free.pop_back();
        m_entries[slot].object = &object;
        m_entries[slot].gone = false;
    }
    generation = m_entries[slot].generation;
}

void ObjectTable::Remove(std::uint32_t slot) {
    assert(slot != 0 && slot < m_entries.size());
    Entry& entry = m_entries[slot];
    entry.object = nullptr;
    // Generation 0 is reserved, so the counter wraps from 4294967295 to 1.
    if (++entry.generation == 0) entry.generation = 1;
    m_free.push_back(slot);
}

std::uint32_t SlotOf(const Object& object) {
    return ObjectAccess::Slot(object);
}
std::uint32_t GenerationOf(const Object& object) {
    return ObjectAccess::Generation(object);
}

}  // namespace engine::detail
