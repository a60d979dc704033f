#pragma once

namespace game {

// Names the combat components (factions, the collision service) for scenes and blueprints, and the game's
// physics layers. Call once at start, before the first scene loads; a second call does nothing.
void RegisterCombatTypes();

}  // namespace game
