#pragma once

namespace platform {

// Names the fog components for scenes and blueprints. Call once at start, before any scene loads; a second
// call does nothing.
void RegisterFogTypes();

}  // namespace platform
