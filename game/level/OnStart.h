#pragma once

#include "game/level/SharedLevel.h"
#include "platform/bt/Task.h"
#include "platform/bt/TaskFields.h"

namespace game {

class LevelController;

// Flow action of StartGenerator: hides the end-screen controls, then, unless a generation is under way, sets
// Loading and either goes on to ReadyToStart (the level of the current seed is the one built last) or, once
// the loading cover is fully shown, generates the level of the current seed. Each run ends with success.
class OnStart final : public platform::Action {
public:
    SharedLevel Level;

    static void Fields(platform::TaskFields<OnStart>& f) { f.Add("Level", &OnStart::Level); }

    platform::TaskStatus OnUpdate() override;

    // What the full cover starts: the level generator takes the current seed and builds the level.
    static void GenerateLevel(LevelController& level);

private:
    bool m_reported = false;
};

}  // namespace game
