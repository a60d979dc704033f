#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "platform/decals/DecalRecord.h"

namespace platform {

class Decal;

// The decal renderer's list: the enabled Decal components and the decals spawned without an object, at
// most `capacity` drawn. Spawned decals age with scaled game time in the Render phase, which the manager
// joins itself when first used; a world reset drops them. Main thread only.
class DecalManager {
public:
    static constexpr int kDefaultCapacity = 256;

    static DecalManager& Get();

    int capacity() const { return m_capacity; }
    // At least 0. Spawned decals beyond the new cap are dropped, oldest first.
    void SetCapacity(int capacity);

    // Shows `record` for `lifetime` seconds of game time (> 0), its fade falling linearly to 0 over the last
    // `fadeOutTime` seconds (clamped to the lifetime), then drops it. At the cap the oldest spawned decal
    // makes room.
    void Spawn(const DecalRecord& record, float lifetime, float fadeOutTime);
    int spawnedCount() const { return static_cast<int>(m_spawned.size()); }

    // What is drawn now, oldest first (newer decals cover older ones): the newest `capacity` of the enabled
    // components and the spawned decals, leaving out those whose fade is 0. `out` is cleared first.
    void Collect(std::vector<DecalRecord>& out) const;

    // Ages the spawned decals by `deltaTime` seconds (the Render phase calls it with the frame's scaled
    // step).
    void Advance(float deltaTime);

    DecalManager(const DecalManager&) = delete;
    DecalManager& operator=(const DecalManager&) = delete;

private:
    friend class Decal;
    DecalManager();
    void Add(Decal& decal);
    void Remove(Decal& decal);
    void DropOldestSpawned(int keep);

    struct Placed {
        engine::Handle<Decal> decal;
        std::uint64_t order;
    };
    struct Spawned {
        DecalRecord record;
        float fade;  // as spawned
        float age;
        float lifetime;
        float fadeOutTime;
        std::uint64_t order;
    };

    int m_capacity = kDefaultCapacity;
    std::vector<Placed> m_placed;    // in enable order
    std::vector<Spawned> m_spawned;  // in spawn order
    std::uint64_t m_nextOrder = 0;
};

}  // namespace platform
