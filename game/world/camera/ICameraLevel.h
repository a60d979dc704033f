#pragma once

#include <vector>

namespace game {

class CharacterControl;

// What the third-person camera needs of a generated level beyond its status and rosters; offered by the
// level controller through Provider<ICameraLevel>. A scene without it (a fixed test scene) counts as
// generated, has no current area and no round outcome.
class ICameraLevel {
public:
    virtual ~ICameraLevel() = default;
    // The level has an area to play (the roof probe runs only then).
    virtual bool HasCurrentArea() const = 0;
    // The level's generator has reported completion.
    virtual bool IsLevelGenerated() const = 0;
    // The character the end screen shows; nullptr when none.
    virtual CharacterControl* LevelWinner() const = 0;
    // The keys of the rosters that had a member at the last outcome check, in key order.
    virtual const std::vector<int>& LevelLiveTeams() const = 0;
};

}  // namespace game
