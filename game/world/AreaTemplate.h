#pragma once

#include <string>
#include <vector>

#include "engine/assets/JsonRecord.h"
#include "engine/core/Asset.h"
#include "game/world/AreaEncounter.h"
#include "game/world/AreaFlags.h"
#include "game/world/AreaMap.h"
#include "game/world/AreaPriority.h"

namespace game {

// An area of a zone, an authored asset. Authored files carry the class tag "AreaTemplate".
class AreaTemplate final : public engine::Asset {
public:
    std::string Name;
    std::vector<AreaMap> Maps;                   // weighted level layouts
    std::vector<AreaEncounter> Encounters;       // weighted encounters
    std::vector<AreaEncounter> ForceEncounters;  // authored, not read
    float NormalEncounterRate = 0.3f;            // chance per roll of a random encounter while travelling
    AreaPriority Priority = AreaPriority::None;
    int Flags = 0;                 // AreaFlags bits
    float MoneyRewardRate = 1.0f;  // factor of the victory money reward

    // Every bit of `flag` is set in Flags.
    bool HasFlag(AreaFlags flag) const {
        const int bits = static_cast<int>(flag);
        return (Flags & bits) == bits;
    }

    static void Fields(engine::RecordFields<AreaTemplate>& f) {
        f.Add("Name", &AreaTemplate::Name);
        f.Add("Maps", &AreaTemplate::Maps);
        f.Add("Encounters", &AreaTemplate::Encounters);
        f.Add("ForceEncounters", &AreaTemplate::ForceEncounters);
        f.Add("NormalEncounterRate", &AreaTemplate::NormalEncounterRate);
        f.Add("Priority", &AreaTemplate::Priority);
        f.Add("Flags", &AreaTemplate::Flags);
        f.Add("MoneyRewardRate", &AreaTemplate::MoneyRewardRate);
    }
};

}  // namespace game
