#pragma once

// The one world-wide tile grid every baked data set is cut into. Detour joins tiles by grid cell, so every
// data set must share it; a data set's cell size is adjusted so that a whole number of cells fills a tile.

namespace engine::detail {

inline constexpr float kTileWidth = 32.0f;    // metres along x and z; the grid starts at the world origin
inline constexpr int kMaxLayersPerCell = 32;  // Detour queries see no more tiles stacked in one grid cell
inline constexpr int kMaxTiles = 1024;        // tiles loaded at once, over all data sets
inline constexpr int kMaxPolysPerTile = 4096;
inline constexpr int kAreaCount = 16;  // polygon flags are 16 bits: one bit per area

// Areas as the game names them; a polygon's flags are 1 << area.
inline constexpr int kWalkableArea = 0;
inline constexpr int kNotWalkableArea = 1;
inline constexpr int kJumpArea = 2;

}  // namespace engine::detail
