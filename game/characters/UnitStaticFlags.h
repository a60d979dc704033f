#pragma once

#include "engine/assets/JsonRecord.h"

namespace game {

// A character's lasting switches.
struct UnitStaticFlags {
    bool IsTeamLeader = false;  // leader of its team

    static void Fields(engine::RecordFields<UnitStaticFlags>& f) {
        f.Add("IsTeamLeader", &UnitStaticFlags::IsTeamLeader);
    }
};

}  // namespace game
