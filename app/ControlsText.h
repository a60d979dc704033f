#pragma once

#include <string>

namespace engine {
struct InputMap;
}

namespace app {

// The controls for the --help text: each virtual button and axis of the map with its description and its
// keys, sticks and mouse movement, then the mouse, keyboard and touch controls the game reads directly.
std::string ControlsText(const engine::InputMap& map);

}  // namespace app
