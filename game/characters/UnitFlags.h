#pragma once

#include "engine/assets/JsonRecord.h"

namespace game {

// A character's run-time switches. Authored values on a blueprint are applied over these defaults.
struct UnitFlags {
    bool IsDead = false;
    bool IsAI = false;                // driven by its AIControl; authored on opponents
    bool IsDirty = true;              // true until the first Initialize
    bool IsFloating = false;          // not snapped to the navigation mesh height
    bool IsDestroyed = false;         // the dead body is finished; the roster update drops it
    bool IsIntialized = false;        // the first tick while Playing has run
    bool IsTeamStateChanged = false;  // the roster of its team changed
    bool IsTrading = false;           // a market exchange is open

    static void Fields(engine::RecordFields<UnitFlags>& f) {
        f.Add("IsDead", &UnitFlags::IsDead);
        f.Add("IsAI", &UnitFlags::IsAI);
        f.Add("IsDirty", &UnitFlags::IsDirty);
        f.Add("IsFloating", &UnitFlags::IsFloating);
        f.Add("IsDestroyed", &UnitFlags::IsDestroyed);
        f.Add("IsIntialized", &UnitFlags::IsIntialized);
        f.Add("IsTeamStateChanged", &UnitFlags::IsTeamStateChanged);
        f.Add("IsTrading", &UnitFlags::IsTrading);
    }
};

}  // namespace game
