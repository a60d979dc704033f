#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterControl.h"

namespace game {

class SandboxLevel;

// The round's outcome in the test level, which has no level controller: late in every frame it runs the
// outcome check over the sandbox level's rosters and round record, shows `StatusUI` with the result in
// `StatusLabel` once the round is decided, and moves the sandbox to EndScreen on a defeat. No rewards are
// offered.
class SandboxRound final : public engine::Behaviour {
public:
    engine::Handle<SandboxLevel> Level;  // authored, else the scene's first
    engine::Handle<engine::GameObject> StatusUI;
    engine::Handle<engine::Text> StatusLabel;

    // Run-time, as the level controller's.
    std::vector<int> LiveTeams;
    bool PlayersCreated = false;
    engine::Handle<CharacterControl> Player;
    engine::Handle<CharacterControl> Winner;

    static void Fields(engine::FieldTable<SandboxRound>& t);

    void Start() override;
    void LateUpdate() override;
};

}  // namespace game
