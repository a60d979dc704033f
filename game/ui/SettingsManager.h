#pragma once

#include <optional>
#include <utility>

#include "engine/core/FieldTable.h"
#include "game/core/BaseProfile.h"
#include "game/core/ComponentSingleton.h"

namespace game {

// Applies the saved settings to the device: on the first run a render resolution that suits it, the
// render size, and the five volume groups of the mixer. The control sensitivities are read where aiming
// needs them.
class SettingsManager final : public ComponentSingleton<SettingsManager> {
public:
    struct SettingsHelper {
        // 20 × ln(v): the mixer level in dB of a linear volume; minus infinity (silence) for 0.
        static float GetNormalizedVolume(float v);
    };

    // The screen size in pixels when settings were first applied in this run: the device's native size.
    static inline std::optional<std::pair<int, int>> NativeResolution;

    static void Fields(engine::FieldTable<SettingsManager>&) {}

    // Called at the end of start-up and whenever the options screen changed the settings. May write the
    // first-run choice into the profile's video settings.
    static void ApplySettings(BaseProfile& profile);
};

}  // namespace game
