#pragma once

namespace platform {

// Names DungeonGenerator for scenes and blueprints and makes flow files loadable by class. Call once at
// start, before any scene loads; a second call does nothing.
void RegisterDungeonTypes();

}  // namespace platform
