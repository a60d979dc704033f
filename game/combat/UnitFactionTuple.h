#pragma once

#include <memory>

#include "engine/assets/JsonRecord.h"
#include "game/characters/UnitFaction.h"

namespace game {

// An unordered pair of factions: a key of the faction table.
struct UnitFactionTuple {
    std::shared_ptr<UnitFaction> First;
    std::shared_ptr<UnitFaction> Second;

    bool operator==(const UnitFactionTuple& other) const {
        return (First == other.First && Second == other.Second) ||
               (First == other.Second && Second == other.First);
    }
    // Symmetric: 0 when either faction is missing, else the exclusive-or of their ids.
    int GetHashCode() const {
        if (First == nullptr || Second == nullptr) return 0;
        return First->GetInstanceID() ^ Second->GetInstanceID();
    }

    static void Fields(engine::RecordFields<UnitFactionTuple>& f) {
        f.Add("First", &UnitFactionTuple::First).Add("Second", &UnitFactionTuple::Second);
    }
};

}  // namespace game
