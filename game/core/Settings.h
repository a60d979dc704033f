#pragma once

#include "engine/assets/JsonRecord.h"
#include "game/core/SettingsAudio.h"
#include "game/core/SettingsControls.h"
#include "game/core/SettingsVideo.h"

namespace game {

// The saved settings. Gameplay is a second SettingsControls record, saved but not applied.
class Settings {
public:
    SettingsControls Controls;
    SettingsControls Gameplay;
    SettingsAudio Audio;
    SettingsVideo Video;

    static void Fields(engine::RecordFields<Settings>& f) {
        f.Add("Controls", &Settings::Controls)
            .Add("Gameplay", &Settings::Gameplay)
            .Add("Audio", &Settings::Audio)
            .Add("Video", &Settings::Video);
    }
    bool operator==(const Settings&) const = default;
};

}  // namespace game
