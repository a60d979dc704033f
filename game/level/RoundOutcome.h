#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/TeamStatus.h"
#include "game/core/GameStatus.h"
#include "game/core/LevelState.h"

namespace game {

// The outcome check of one level over its rosters and its round record: the player's side or every other
// side (rosters 1 to 3) has no member left. The round is decided once: a victory ("AREA CLEARED", or
// "SAFE AREA" without a kill) leaves the status Playing; a defeat ("YOU HAVE DIED") ends the round and
// asks for the end screen. Under permanent death nothing is decided while the player lives. The level
// controller runs it each frame (UpdateGameStatus), and so does the test level's SandboxRound; each binds
// its own fields to it for the one check.
class RoundOutcome {
public:
    static constexpr const char* kDefeatText = "YOU HAVE DIED";
    static constexpr const char* kClearedText = "AREA CLEARED";
    static constexpr const char* kSafeText = "SAFE AREA";

    std::map<int, TeamStatus>& Teams;
    std::vector<int>& LiveTeams;  // out: rosters 0 to 3 with a member, in key order
    bool& PlayersCreated;         // set once any of them had a member
    engine::Handle<CharacterControl>& Player;
    engine::Handle<CharacterControl>& Winner;
    LevelState& State;
    engine::GameObject* StatusUI = nullptr;               // activated by the decision
    engine::Text* StatusLabelText = nullptr;              // takes the result text
    std::function<void()> EndScreen;                      // sets the status EndScreen
    std::function<void(CharacterControl&)> OfferRewards;  // a won round with kills and a living player

    // The last member of the roster that is not AI; nullptr when there is none.
    static CharacterControl* ActivePlayer(const TeamStatus* roster);

    // The check in the level's status: outside Playing it only refreshes LiveTeams and PlayersCreated.
    void Check(game::GameStatus status);

private:
    void Decide(bool victory);
    void EndWithoutTeams();
};

}  // namespace game
