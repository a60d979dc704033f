#pragma once

#include <string>

#include "engine/assets/JsonRecord.h"
#include "engine/core/Asset.h"
#include "game/world/AreaPriority.h"

namespace game {

// An area of a zone, an authored asset. Authored files carry the class tag "AreaTemplate".
class AreaTemplate final : public engine::Asset {
public:
    std::string Name;
    float NormalEncounterRate = 0.3f;  // chance per roll of a random encounter while travelling
    AreaPriority Priority = AreaPriority::None;
    int Flags = 0;                 // AreaFlags bits
    float MoneyRewardRate = 1.0f;  // factor of the victory money reward

    static void Fields(engine::RecordFields<AreaTemplate>& f) {
        f.Add("Name", &AreaTemplate::Name);
        f.Add("NormalEncounterRate", &AreaTemplate::NormalEncounterRate);
        f.Add("Priority", &AreaTemplate::Priority);
        f.Add("Flags", &AreaTemplate::Flags);
        f.Add("MoneyRewardRate", &AreaTemplate::MoneyRewardRate);
    }
};

}  // namespace game
