#pragma once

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

private:
    std::vector<engine::Handle<CharacterControl>> m_ticked;
    std::vector<engine::Handle<CharacterControl>> m_destroyed;
    int m_lastMembersCount = 0;
};

}  // namespace game
