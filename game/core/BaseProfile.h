#pragma once

#include "engine/assets/JsonRecord.h"
#include "game/core/Settings.h"

namespace game {

// What every profile holds: the settings.
class BaseProfile {
public:
    game::Settings Settings;

    virtual ~BaseProfile() = default;

    static void Fields(engine::RecordFields<BaseProfile>& f) { f.Add("Settings", &BaseProfile::Settings); }
};

}  // namespace game
