/*
 * Collects pointers into the tile's own doorway list, valid only while that list stays unchanged.
 */
#include "platform/dungeon/Tile.h"

namespace platform {

void Tile::GetUsedDoorways(std::vector<const Doorway*>& out) const {
    out.clear();
    for (const Doorway& doorway : m_doorways) {
        if (doorway.used) out.push_back(&doorway);
    }
}

}  // namespace platform
