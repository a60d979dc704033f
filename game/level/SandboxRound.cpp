/*
 * Runs the shared outcome check for the test level without keeping a round object of its own.
 * Start settles which level is judged. Each LateUpdate then refreshes the player, lends the
 * level's rosters and this component's fields to a temporary RoundOutcome, and lets the check
 * write its results back through them.
 */
#include "game/level/SandboxRound.h"

#include "engine/core/Log.h"
#include "game/characters/SandboxLevel.h"
#include "game/level/RoundOutcome.h"

namespace game {

void SandboxRound::Fields(engine::FieldTable<SandboxRound>& t) {
    t.Add("Level", &SandboxRound::Level);
    t.Add("StatusUI", &SandboxRound::StatusUI);
    t.Add("StatusLabel", &SandboxRound::StatusLabel);
}

void SandboxRound::Start() {
    if (!Level) Level = engine::Object::FindObjectOfType<SandboxLevel>();
    if (!Level) engine::Log::Error("SandboxRound '{}': no sandbox level to judge", gameObject().name());
}

void SandboxRound::LateUpdate() {
    SandboxLevel* level = Level.Get();
    if (level == nullptr) return;
    // Player is replaced only while roster 0 still has a member that is not AI, so the last one
    // found stays held afterwards.
    if (CharacterControl* player = RoundOutcome::ActivePlayer(level->FindTeam(0))) Player = player;
    RoundOutcome outcome{.Teams = level->Teams,
                         .LiveTeams = LiveTeams,
                         .PlayersCreated = PlayersCreated,
                         .Player = Player,
                         .Winner = Winner,
                         .State = level->State(),
                         .StatusUI = StatusUI.Get(),
                         .StatusLabelText = StatusLabel.Get(),
                         .EndScreen = [level] { level->SetGameStatus(GameStatus::EndScreen); },
                         .OfferRewards = nullptr};
    outcome.Check(level->GameStatus());
}

}  // namespace game
