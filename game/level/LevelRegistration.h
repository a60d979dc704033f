#pragma once

namespace game {

// Names the level's components (level controller, game manager, states, status conditionals) and the
// game-flow tree's variable classes for scenes, blueprints and flow trees. A second call does nothing.
void RegisterLevelTypes();

// Names every class the game's files can hold: the platform stand-ins' first, then each game folder's from
// the bottom up, the level's last. Call once at start, before the first scene loads; a second call does
// nothing.
void RegisterGameTypes();

}  // namespace game
