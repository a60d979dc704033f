#pragma once

#include "game/core/GameStatus.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

// What the heads-up display needs of the level beyond its status: the level's own interface objects and
// the pause. The level controller offers it through Provider<IHudLevel> while it exists; without it the
// display shows the in-play controls and leaves the level's objects alone.
class IHudLevel {
public:
    virtual ~IHudLevel() = default;

    // The level's display root; the display refreshes nothing while it is inactive. nullptr when none.
    virtual engine::GameObject* HudRoot() const = 0;
    // The holder of the round's result text, and the end screen's two buttons; nullptr when none.
    virtual engine::GameObject* StatusLabelRoot() const = 0;
    virtual engine::Button* ContinueButton() const = 0;
    virtual engine::Button* ReviveButton() const = 0;
    // The round's result may be shown now.
    virtual bool IsGameStatusVisible() const = 0;
    virtual void SetIsPaused(bool paused) = 0;
    virtual void SetGameStatus(game::GameStatus status) = 0;
    // Leaves the level for the world map, saving.
    virtual void ButtonRestartLevel() = 0;
};

}  // namespace game
