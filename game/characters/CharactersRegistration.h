#pragma once

namespace game {

// Names the character components for scenes and blueprints. Call once at start, before the first scene
// loads; a second call does nothing.
void RegisterCharactersTypes();

}  // namespace game
