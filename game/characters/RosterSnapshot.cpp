/*
 * Flattens all team rosters into one shared list and rebuilds it only when the frame number or a
 * roster differs from what was recorded at the last build.
 */
#include "game/characters/RosterSnapshot.h"

#include "engine/core/Time.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/ITeamRosters.h"
#include "game/characters/TeamStatus.h"

namespace game {

std::span<const engine::Handle<CharacterControl>> RosterSnapshot::Members(ITeamRosters& rosters) {
    const std::int64_t frame = engine::Time::FrameCount();
    if (frame == s_frame && !Changed(rosters)) return s_members;
    s_frame = frame;
    s_members.clear();
    s_rosters.clear();
    for (const auto& [team, roster] : rosters.Rosters()) {
        s_rosters.push_back({&roster, roster.Revision(), roster.Characters.size()});
        for (const engine::Handle<CharacterControl>& member : roster.Characters)
            if (member) s_members.push_back(member);
    }
    return s_members;
}

bool RosterSnapshot::Changed(ITeamRosters& rosters) {
    const std::map<int, TeamStatus>& all = rosters.Rosters();
    // Equal sizes are established first, so kept cannot run past the end in the loop below.
    if (all.size() != s_rosters.size()) return true;
    auto kept = s_rosters.begin();
    for (const auto& [team, roster] : all) {
        // The size is compared as well because Characters is public, and adding to it directly
        // leaves the revision unchanged.
        if (kept->roster != &roster || kept->revision != roster.Revision() ||
            kept->size != roster.Characters.size())
            return true;
        ++kept;
    }
    return false;
}

}  // namespace game
