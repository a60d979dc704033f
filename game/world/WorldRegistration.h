#pragma once

namespace game {

// Names the world's assets (zones, areas, encounters, units) for content files. Call once at start, before
// the first scene loads; a second call does nothing.
void RegisterWorldTypes();

}  // namespace game
