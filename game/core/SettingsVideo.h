#pragma once

#include "engine/assets/JsonRecord.h"

namespace game {

class SettingsVideo {
public:
    static constexpr int kMinResolution = 5;
    static constexpr int kMaxResolution = 10;

    bool BestResolution = false;  // the first-run resolution choice was made
    int Resolution = 10;          // tenths of the native resolution, 5..10

    static void Fields(engine::RecordFields<SettingsVideo>& f) {
        f.Add("BestResolution", &SettingsVideo::BestResolution).Add("Resolution", &SettingsVideo::Resolution);
    }
    bool operator==(const SettingsVideo&) const = default;
};

}  // namespace game
