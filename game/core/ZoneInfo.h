#pragma once

#include <string>

#include "engine/assets/JsonRecord.h"

namespace game {

// The progress of one zone. Saved, loaded and hashed; nothing changes it yet.
class ZoneInfo {
public:
    std::string Id;  // zone template id
    int Progress = 0;
    bool Unlocked = false;

    static void Fields(engine::RecordFields<ZoneInfo>& f);

    bool Equals(const ZoneInfo& other) const {
        return Id == other.Id && Progress == other.Progress && Unlocked == other.Unlocked;
    }
    bool operator==(const ZoneInfo& other) const { return Equals(other); }
    int GetHashCode() const;
};

}  // namespace game
