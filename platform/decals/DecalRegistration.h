#pragma once

namespace platform {

// Names Decal for scenes and blueprints. Call once at start, before any scene loads; a second call does
// nothing.
void RegisterDecalTypes();

}  // namespace platform
