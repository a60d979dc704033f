#pragma once

#include <vector>

#include "engine/core/Handle.h"

namespace game {

// A live list that is copied into a saved profile late in the frame (a bound inventory). A save writes the
// profile in between, so it first asks every such list to copy its pending changes.
class IPendingProfileChange {
public:
    virtual ~IPendingProfileChange() = default;
    // Copies the pending changes into the profile now; nothing when there are none.
    virtual void FlushToProfile() = 0;
};

// The lists bound to a profile. Main thread only.
class PendingProfileChanges {
public:
    // `change` must be an engine object (a component); it leaves the list when it is destroyed.
    static void Add(IPendingProfileChange& change);
    static void Remove(IPendingProfileChange& change);
    // Flushes every list still alive, in the order they were added.
    static void FlushAll();

private:
    static inline std::vector<engine::Handle<IPendingProfileChange>> s_changes;
};

}  // namespace game
