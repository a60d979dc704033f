#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"

namespace game {

class CharacterControl;

// The roster of one team, held by the level controller by team number. Characters join at start and leave
// when destroyed; the level's roster step ticks them.
class TeamStatus {
public:
    float TotalHealth =
        0.0f;  // the members' health at the last update, dead members not yet destroyed included
    std::vector<engine::Handle<CharacterControl>> Characters;
    bool HasPlayer = false;
    engine::Handle<CharacterControl> TeamLeader;

    // A character already in the roster is not added again.
    void Add(CharacterControl& character);
    void Remove(CharacterControl& character);

    // Drops members that are gone or finished (IsDestroyed), ticks every other member whose object is
    // active in the hierarchy, then refreshes the leader, the player presence and the total health. A
    // character that joins or leaves during the ticks is seen by the next update.
    void Update();

    bool IsWiped() const { return Characters.empty(); }
    // Changes whenever Add, Remove or Update change the member list. No two rosters, and no two states of
    // one roster, share a value.
    std::uint64_t Revision() const { return m_revision; }

private:
    std::vector<engine::Handle<CharacterControl>> m_ticked;
    std::vector<engine::Handle<CharacterControl>> m_destroyed;
    int m_lastMembersCount = 0;
    static inline std::uint64_t s_revisions = 0;
    std::uint64_t m_revision = ++s_revisions;

    void MembersChanged() { m_revision = ++s_revisions; }
};

}  // namespace game
