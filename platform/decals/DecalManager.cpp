/*
 * Keeps enabled components and spawned decals in two lists and merges them into one draw list on
 * request. Both draw their order numbers from one counter, which lets Collect compare ages across
 * the lists. The cap acts twice: on the spawned list as it grows, and on the merged list in
 * Collect.
 */
#include "platform/decals/DecalManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "platform/decals/Decal.h"

namespace platform {

DecalManager& DecalManager::Get() {
    static DecalManager manager;
    return manager;
}

DecalManager::DecalManager() {
    engine::Runtime& runtime = engine::Runtime::Get();
    runtime.AddSystemHook(engine::Phase::Render, 0, [this] { Advance(engine::Time::DeltaTime()); });
    runtime.WorldReset().Subscribe([this] {
        m_placed.clear();
        m_spawned.clear();
    });
}

void DecalManager::SetCapacity(int capacity) {
    m_capacity = std::max(capacity, 0);
    DropOldestSpawned(m_capacity);
}

// The difference is signed, so a list shorter than keep gives a negative excess and loses nothing.
// With 10 decals and a keep of 7, the first 3 go.
void DecalManager::DropOldestSpawned(int keep) {
    const auto excess = static_cast<std::ptrdiff_t>(m_spawned.size()) - keep;
    if (excess > 0) m_spawned.erase(m_spawned.begin(), m_spawned.begin() + excess);
}

void DecalManager::Spawn(const DecalRecord& record, float lifetime, float fadeOutTime) {
    // The negated test also refuses a NaN lifetime. A capacity of 0 must return here, as the keep
    // of -1 below would erase one element more than the list has.
    if (!(lifetime > 0.0f) || m_capacity == 0) return;
    DropOldestSpawned(m_capacity - 1);
    m_spawned.push_back(Spawned{record, record.fade, 0.0f, lifetime,
                                engine::Mathf::Clamp(fadeOutTime, 0.0f, lifetime), m_nextOrder++});
}

void DecalManager::Advance(float deltaTime) {
    for (Spawned& decal : m_spawned) {
        decal.age += deltaTime;
        const float left = decal.lifetime - decal.age;
        const float fadeOut =
            decal.fadeOutTime > 0.0f ? engine::Mathf::Clamp01(left / decal.fadeOutTime) : 1.0f;
        // Worked out from the fade at spawn, since scaling last frame's result would compound.
        // With a lifetime of 10, a fade-out of 2 and an age of 9, the factor is 0.5.
        decal.record.fade = decal.fade * fadeOut;
    }
    std::erase_if(m_spawned, [](const Spawned& decal) { return decal.age >= decal.lifetime; });
}

void DecalManager::Collect(std::vector<DecalRecord>& out) const {
    out.clear();
    struct Entry {
        std::uint64_t order;
        DecalRecord record;
    };
    std::vector<Entry> drawn;
    for (const Placed& placed : m_placed) {
        if (const Decal* decal = placed.decal.Get(); decal != nullptr && decal->fade() > 0.0f) {
            drawn.push_back(Entry{placed.order, decal->record()});
        }
    }
    for (const Spawned& spawned : m_spawned) {
        if (spawned.record.fade > 0.0f) drawn.push_back(Entry{spawned.order, spawned.record});
    }
    std::sort(drawn.begin(), drawn.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    // Invisible decals were left out above, so they take no place under the cap. With 300 entries
    // and a capacity of 256, drawing starts at index 44.
    const std::size_t first =
        drawn.size() > static_cast<std::size_t>(m_capacity) ? drawn.size() - m_capacity : 0;
    for (std::size_t i = first; i < drawn.size(); ++i)
        out.push_back(std::move(drawn[i].record));
}

void DecalManager::Add(Decal& decal) {
    m_placed.push_back(Placed{engine::Handle<Decal>(&decal), m_nextOrder++});
}

void DecalManager::Remove(Decal& decal) {
    // Entries whose decal no longer exists are swept out along the way.
    std::erase_if(m_placed,
                  [&](const Placed& placed) { return !placed.decal || placed.decal.Get() == &decal; });
}

}  // namespace platform
