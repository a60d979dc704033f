#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Handle.h"

namespace game {

class CharacterControl;
class ITeamRosters;
class TeamStatus;

// Every live roster member in the order a walk of the rosters gives them (rosters by team number, members in
// roster order), for the loops that every character runs over every other one each frame (the nearby
// lists). Taken at the first call of a frame and again whenever a roster has changed since, so a member is
// resolved once a frame instead of once per character that looks at it. Main thread only.
class RosterSnapshot {
public:
    struct Member {
        engine::Handle<CharacterControl> handle;
        CharacterControl* character;  // live while the snapshot is: a destroyed member leaves its roster
    };

    // Valid until the next call; the pointers only within the caller's call.
    static std::span<const Member> Members(ITeamRosters& rosters);

private:
    struct RosterState {
        const TeamStatus* roster;
        std::uint64_t revision;
        std::size_t size;
    };

    static bool Changed(ITeamRosters& rosters);

    static inline std::vector<Member> s_members;
    static inline std::vector<RosterState> s_rosters;
    static inline std::int64_t s_frame = -1;
};

}  // namespace game
