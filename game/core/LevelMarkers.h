#pragma once

#include "game/core/ComponentSingleton.h"

namespace game {

// Level markers that other parts of the game find through their single-instance accessors.

// The parent of the level's environment objects; interiors hide it.
class EnvironmentContainer final : public ComponentSingleton<EnvironmentContainer> {};
// The parent of the level's static objects; interiors hide it with the environment.
class StaticContainer final : public ComponentSingleton<StaticContainer> {};
// The parent of scene objects.
class SceneContainer final : public ComponentSingleton<SceneContainer> {};
// The root of the level.
class LevelRoot final : public ComponentSingleton<LevelRoot> {};
// The main menu's root (no behaviour).
class MainMenuController final : public engine::Behaviour {};

}  // namespace game
