#pragma once

namespace game {

// Names the combat components (factions) for scenes and blueprints. Call once at start, before the first
// scene loads; a second call does nothing.
void RegisterCombatTypes();

}  // namespace game
