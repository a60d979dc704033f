#pragma once

namespace game {

class CharacterControl;

// The player of the level in play: the first active player character on team 0's roster; nullptr without a
// level or a player.
CharacterControl* FindLevelPlayer();

}  // namespace game
