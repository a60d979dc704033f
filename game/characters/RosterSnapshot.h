#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Handle.h"

namespace game {

class CharacterControl;
class ITeamRosters;
class TeamStatus;

// Every roster member in the order a walk of the rosters gives them (rosters by team number, members in
// roster order), for the loops that every character runs over every other one each frame (the nearby
// lists). Taken at the first call of a frame and again whenever a roster has changed since, so the rosters
// are walked once a frame instead of once per character that looks at them. A member destroyed since
// resolves to nullptr. Main thread only.
class RosterSnapshot {
public:
    // Valid until the next call.
    static std::span<const engine::Handle<CharacterControl>> Members(ITeamRosters& rosters);

private:
    struct RosterState {
        const TeamStatus* roster;
        std::uint64_t revision;
        std::size_t size;
    };

    static bool Changed(ITeamRosters& rosters);

    static inline std::vector<engine::Handle<CharacterControl>> s_members;
    static inline std::vector<RosterState> s_rosters;
    static inline std::int64_t s_frame = -1;
};

}  // namespace game
