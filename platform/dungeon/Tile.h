#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace platform {

class Tile;

// One doorway of a placed tile, in world space.
struct Doorway {
    engine::Vector3 position;
    engine::Vector3 direction;  // unit, horizontal, pointing out of the tile
    std::string socket;
    engine::Vector2 size;            // width and height of the opening, metres
    engine::Handle<Tile> connected;  // the tile through this doorway; empty for an unused doorway
    int connectedDoorway = -1;       // that tile's doorway; -1 for an unused doorway
    bool used = false;
};

// A tile of a generated level, on the tile's root object: which flow tile it is, where it stands and how
// it connects. Set by the generator; the game reads it.
class Tile final : public engine::Behaviour {
public:
    const std::string& tileName() const { return m_tileName; }
    // Position in the level's order (main path first).
    int index() const { return m_index; }
    // -1 on the main path, else the branch's number.
    int branch() const { return m_branch; }
    bool isOnMainPath() const { return m_branch < 0; }
    // Main path: tiles from the start; branch: tiles from its main-path tile.
    int depth() const { return m_depth; }
    // World-space box the tile claims; no two tiles' boxes overlap.
    const engine::Bounds& placementBounds() const { return m_placementBounds; }
    const std::vector<Doorway>& doorways() const { return m_doorways; }
    // The doorways that lead to another tile, in doorway order; `out` is cleared first.
    void GetUsedDoorways(std::vector<const Doorway*>& out) const;

private:
    friend class DungeonGenerator;
    std::string m_tileName;
    int m_index = 0;
    int m_branch = -1;
    int m_depth = 0;
    engine::Bounds m_placementBounds;
    std::vector<Doorway> m_doorways;
};

}  // namespace platform
