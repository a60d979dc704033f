/*
 * Holds two sensitivities as a plain record with defaults, a saved name for each and memberwise
 * comparison.
 */
#pragma once

#include "engine/assets/JsonRecord.h"

namespace game {

// Aiming sensitivities, read by the character's aiming.
class SettingsControls {
public:
    float LookSensivity = 10.0f;
    float ScopeSensivity = 2.0f;

    static void Fields(engine::RecordFields<SettingsControls>& f) {
        // These texts are the saved keys and must stay as spelled for existing files to load.
        f.Add("LookSensivity", &SettingsControls::LookSensivity)
            .Add("ScopeSensivity", &SettingsControls::ScopeSensivity);
    }
    bool operator==(const SettingsControls&) const = default;
};

}  // namespace game
