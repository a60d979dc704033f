#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/JsonRecord.h"
#include "game/core/AnalyticsGlobalStats.h"
#include "game/core/BaseProfile.h"
#include "game/core/CharacterProfile.h"

namespace game {

// The whole save: settings, the characters and the statistics of the installation. Saved as the JSON of
// "player.dat": Settings, version, hash, CharacterProfiles, ActiveCharacter, GlobalStats, in that order.
class LocalPlayerProfile : public BaseProfile {
public:
    int version = 0;   // format version; stamped when written
    std::string hash;  // integrity hash as signed decimal text; stamped when written
    std::vector<std::shared_ptr<CharacterProfile>> CharacterProfiles;
    int ActiveCharacter = 0;  // index into CharacterProfiles
    AnalyticsGlobalStats GlobalStats;

    static void Fields(engine::RecordFields<LocalPlayerProfile>& f);

    // A new profile: default settings, zero statistics and one new character.
    static std::shared_ptr<LocalPlayerProfile> New();

    // CharacterProfiles[ActiveCharacter]; nullptr when the index is outside the list.
    CharacterProfile* ActiveProfile() const;

    // The integrity hash over the characters (in any order) for format versions 1 to 3, as invariant
    // decimal text. Throws std::invalid_argument "Unsupported profile version {v}." for any other version.
    std::string GenerateHashCode(int version) const;
};

}  // namespace game
