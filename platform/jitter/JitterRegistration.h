#pragma once

namespace platform {

// Names CameraJitter for scenes and blueprints. Call once at start, before any scene loads; a second call
// does nothing.
void RegisterJitterTypes();

}  // namespace platform
