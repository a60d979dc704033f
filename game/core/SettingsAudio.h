/*
 * Holds the volume levels as a plain record, full by default, whose field table ties each level to
 * its saved name.
 */
#pragma once

#include "engine/assets/JsonRecord.h"

namespace game {

// Linear volumes of the mixer's groups, 0..1.
class SettingsAudio {
public:
    float Master = 1.0f;
    float FX = 1.0f;
    float UI = 1.0f;
    float Ambient = 1.0f;
    float Music = 1.0f;

    static void Fields(engine::RecordFields<SettingsAudio>& f) {
        f.Add("Master", &SettingsAudio::Master)
            .Add("FX", &SettingsAudio::FX)
            .Add("UI", &SettingsAudio::UI)
            .Add("Ambient", &SettingsAudio::Ambient)
            .Add("Music", &SettingsAudio::Music);
    }
    // Compares the floats exactly, so even a tiny change makes two records unequal.
    bool operator==(const SettingsAudio&) const = default;
};

}  // namespace game
