#pragma once

#include "game/core/GameStatus.h"
#include "game/core/LevelState.h"

namespace game {

// The level's game status and round record, for the folders below the level. The level controller
// offers it through Provider<ILevelStatus> while it exists.
class ILevelStatus {
public:
    virtual ~ILevelStatus() = default;

    virtual game::GameStatus GameStatus() const = 0;
    virtual bool IsPaused() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsInGame() const = 0;
    virtual bool IsInMenu() const = 0;
    virtual bool IsInMarket() const = 0;
    virtual bool IsWorldMap() const = 0;
    virtual bool IsEndScreen() const = 0;
    virtual bool IsExiting() const = 0;
    virtual bool IsLoading() const = 0;
    // The round record of the level being played.
    virtual LevelState& State() = 0;
};

}  // namespace game
