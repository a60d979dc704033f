#pragma once

#include "game/core/SettingsControls.h"

namespace game {

// The player's saved control settings (look and scope sensitivity), for the characters' look input; the
// game manager offers them through Provider<IControlSettings> while a profile is loaded.
class IControlSettings {
public:
    virtual ~IControlSettings() = default;

    // nullptr while no profile is loaded.
    virtual const SettingsControls* Controls() const = 0;
};

}  // namespace game
