#pragma once

#include <vector>

#include "engine/assets/JsonRecord.h"
#include "engine/core/Asset.h"
#include "game/world/UnitSpawnOption.h"

namespace game {

// The teams an area can be populated with, an authored asset (class tag "Encounter").
class Encounter final : public engine::Asset {
public:
    bool CanBeSkipped = true;
    bool OnlyOpposiveTemplates = false;  // no secondary team of the primary team's kind
    std::vector<UnitSpawnOption> PrimaryUnits;
    std::vector<UnitSpawnOption> SecondaryUnits;
    std::vector<UnitSpawnOption> MiscUnits;
    std::vector<UnitSpawnOption> Bosses;

    static void Fields(engine::RecordFields<Encounter>& f) {
        f.Add("CanBeSkipped", &Encounter::CanBeSkipped)
            .Add("OnlyOpposiveTemplates", &Encounter::OnlyOpposiveTemplates)
            .Add("PrimaryUnits", &Encounter::PrimaryUnits)
            .Add("SecondaryUnits", &Encounter::SecondaryUnits)
            .Add("MiscUnits", &Encounter::MiscUnits)
            .Add("Bosses", &Encounter::Bosses);
    }
};

}  // namespace game
