#pragma once

namespace game {

// Names the camera's components and configuration assets for content files. Call once at start, before the
// first scene loads; a second call does nothing.
void RegisterCameraTypes();

}  // namespace game
