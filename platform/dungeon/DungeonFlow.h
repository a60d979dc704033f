#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Blueprint.h"
#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Asset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "platform/dungeon/IntRange.h"

namespace platform {

// How a level is generated: the tiles it is built from and how many to chain. Loaded with
// Resources::Load<DungeonFlow>(path). The format (metres, tile-local space, +z forward):
//
//   {
//     "tiles": [
//       {"name": "Hall", "blueprint": "Dungeon/Hall",
//        "bounds": {"center": {"x": 0, "y": 2, "z": 0}, "size": {"x": 10, "y": 4, "z": 10}},
//        "doorways": [{"position": {"x": 0, "y": 0, "z": 5}, "direction": {"x": 0, "y": 0, "z": 1},
//                      "socket": "Door", "size": {"x": 2, "y": 3}}]}
//     ],
//     "startTiles": ["Hall"], "mainPathTiles": ["Hall", {"tile": "Corridor", "weight": 2}],
//     "goalTiles": ["Exit"], "branchTiles": ["Hall"],
//     "mainPathLength": {"min": 6, "max": 8}, "branchCount": {"min": 1, "max": 3},
//     "branchLength": {"min": 1, "max": 2}, "maxAttempts": 20
//   }
//
// A tile is placed turned about y in steps of 90 degrees, so doorway directions are snapped to +z, +x, -z
// or -x. Two doorways meet when their sockets are equal; their positions coincide and they face each other.
// The main path runs from a start tile (startTiles, else mainPathTiles) through mainPathTiles to a goal tile
// (goalTiles, else mainPathTiles), its length in tiles drawn from mainPathLength; branches (branchTiles,
// else mainPathTiles) grow from main-path tiles. A tile list entry is a tile name or {"tile", "weight"}.
// An attempt that cannot fit the main path is retried from the start, at most maxAttempts times.
class DungeonFlow final : public engine::Asset {
public:
    struct Doorway {
        engine::Vector3 position;
        int facing = 0;  // the direction in 90-degree steps from +z towards +x: 0 +z, 1 +x, 2 -z, 3 -x
        std::string socket;
        engine::Vector2 size;  // width and height of the opening, metres
    };
    struct Tile {
        std::string name;
        std::string blueprintPath;
        std::shared_ptr<engine::Blueprint> blueprint;  // nullptr: an empty object stands for the tile
        engine::Bounds bounds;                         // tile-local
        std::vector<Doorway> doorways;
    };
    struct Choice {
        int tile = 0;  // index in tiles()
        float weight = 1.0f;
    };

    // Problems are logged through `reader` and leave the faulty part out; nullptr when no tile is left or
    // the main path has no tile to use. Blueprints are loaded by path (a missing one is logged).
    static std::shared_ptr<DungeonFlow> FromJson(const engine::Json& json, engine::JsonReader& reader);
    // From text (tests and tools); `source` names it in messages.
    static std::shared_ptr<DungeonFlow> FromText(std::string_view text, const std::string& source);

    const std::vector<Tile>& tiles() const { return m_tiles; }
    const std::vector<Choice>& startTiles() const { return m_start; }
    const std::vector<Choice>& mainPathTiles() const { return m_mainPath; }
    const std::vector<Choice>& goalTiles() const { return m_goal; }
    const std::vector<Choice>& branchTiles() const { return m_branch; }
    const IntRange& mainPathLength() const { return m_mainPathLength; }
    const IntRange& branchCount() const { return m_branchCount; }
    const IntRange& branchLength() const { return m_branchLength; }
    int maxAttempts() const { return m_maxAttempts; }
    // The file, for messages.
    const std::string& source() const { return m_source; }

private:
    std::vector<Tile> m_tiles;
    std::vector<Choice> m_start, m_mainPath, m_goal, m_branch;
    IntRange m_mainPathLength{5, 5};
    IntRange m_branchCount{0, 0};
    IntRange m_branchLength{1, 1};
    int m_maxAttempts = 20;
    std::string m_source;
};

}  // namespace platform
