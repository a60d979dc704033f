#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
// One slot of the object table (detail/ObjectTable.h): the object in it, the generation a handle must match,
// and whether the object is being destroyed.
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
    bool gone = false;
};
// The object table's slots as handles read them; the table points this at its storage whenever that moves.
struct ObjectSlots {
    const ObjectSlot* slots = nullptr;
    std::uint32_t count = 0;
};
inline ObjectSlots g_objectSlots;

// The live object in `slot` if its generation still matches and it is not destroyed; else nullptr. Slot 0
// holds no object, so an empty handle resolves to nullptr.
inline Object* ResolveHandle(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= g_objectSlots.count) return nullptr;
    const ObjectSlot& entry = g_objectSlots.slots[slot];
    return entry.generation == generation && !entry.gone ? entry.object : nullptr;
}
std::uint32_t SlotOf(const Object& object);
std::uint32_t GenerationOf(const Object& object);
}  // namespace detail

// A weak reference to an engine object: slot plus generation. Tests false once the object is destroyed
// (from the start of its destroy), even when the slot has been reused by a newer object. T may be a
// class derived from Object or an interface implemented by a component. The handle keeps the pointer it was
// made from: while the slot resolves it names that very object, so Get() casts nothing.
//
// Main thread only, like every engine object: Get() reads the object table, which the main thread changes as
// objects come and go, so resolving (or even testing) a handle on a worker thread races with it. Of the
// engine, only the main-thread queue (MainThreadQueue::Post) and Log are safe from any thread; a callback
// arriving on another thread (an SDK's, a worker's) posts to the queue and resolves its handles in the posted
// work.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) { Assign(object); }
    // From a handle of a derived type.
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) { Assign(other.Get()); }

    // nullptr once the object is destroyed.
    T* Get() const { return detail::ResolveHandle(m_slot, m_generation) != nullptr ? m_object : nullptr; }
    T* operator->() const {
        T* object = Get();
        assert(object != nullptr && "dereferenced a handle to a destroyed object");
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Handle(); }

    // Two handles are equal when they name the same object (or are both empty); a destroyed object's
    // handle still equals another handle to it.
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return m_slot == other.slot() && m_generation == other.generation();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    std::uint32_t slot() const { return m_slot; }
    // 0 never names a live object.
    std::uint32_t generation() const { return m_generation; }

private:
    void Assign(T* object) {
        const Object* base = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            base = object;
        } else {
            base = dynamic_cast<const Object*>(object);
        }
        if (base == nullptr) return;
        m_slot = detail::SlotOf(*base);
        m_generation = detail::GenerationOf(*base);
        m_object = object;
    }

    std::uint32_t m_slot = 0;
    std::uint32_t m_generation = 0;
    T* m_object = nullptr;
};

template <class T>
Handle<T> MakeHandle(T* object) {
    return Handle<T>(object);
}

}  // namespace engine
