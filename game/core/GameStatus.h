#pragma once

#include <span>
#include <string>

#include "game/core/EnumEntry.h"

namespace game {

// The one status the game is in, held by the LevelController. Stored as these numbers (scenes, flow trees).
enum class GameStatus {
    None = 0,
    Playing = 1,
    Menu = 2,
    Loading = 3,
    EndScreen = 4,
    Restart = 5,
    ReadyToStart = 6,
    Exit = 7,
    StartGenerator = 8,
    Market = 9,
    Map = 10,
    Dialog = 11,
};

std::span<const EnumEntry<GameStatus>> EnumEntries(GameStatus);
// The member's name ("Menu"); the analytics event sent when a status is left carries it. A value outside the
// enumeration gives its number as text.
std::string GameStatusName(GameStatus status);

}  // namespace game
