#pragma once

namespace game {

// A plain record without fields; kept for the settings-dependent scene objects.
struct GameSettingConditional {};

}  // namespace game
