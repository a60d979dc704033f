#pragma once

#include "engine/assets/JsonRecord.h"

namespace game {

// A character's lasting values.
struct UnitStaticFields {
    float Health = 0.0f;
    float MaxHealth = 100.0f;
    int Team = 0;  // 0 is the player's side

    static void Fields(engine::RecordFields<UnitStaticFields>& f) {
        f.Add("Health", &UnitStaticFields::Health);
        f.Add("MaxHealth", &UnitStaticFields::MaxHealth);
        f.Add("Team", &UnitStaticFields::Team);
    }
};

}  // namespace game
