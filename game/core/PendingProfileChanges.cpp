#include "game/core/PendingProfileChanges.h"

#include <algorithm>

namespace game {

void PendingProfileChanges::Add(IPendingProfileChange& change) {
    std::erase_if(s_changes, [](const auto& handle) { return !handle; });
    for (const auto& handle : s_changes)
        if (handle.Get() == &change) return;
    s_changes.emplace_back(&change);
}

void PendingProfileChanges::Remove(IPendingProfileChange& change) {
    std::erase_if(s_changes, [&](const auto& handle) { return !handle || handle.Get() == &change; });
}

void PendingProfileChanges::FlushAll() {
    // A flush may bind or unbind others; work on the list as it was.
    const auto changes = s_changes;
    for (const auto& handle : changes)
        if (IPendingProfileChange* change = handle.Get()) change->FlushToProfile();
}

}  // namespace game
