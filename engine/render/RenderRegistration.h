#pragma once

namespace engine {

// Names the render components for scenes and blueprints and makes the render assets loadable by class
// (Material, Mesh, Texture2D). Call once at start, before any scene loads; a second call does nothing.
void RegisterRenderTypes();

}  // namespace engine
