#pragma once

namespace game {

// Names the effects system's components for scenes and blueprints. Call once at start, before the first
// scene loads; a second call does nothing.
void RegisterEffectsTypes();

}  // namespace game
