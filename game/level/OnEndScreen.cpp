/*
 * Brings up the end-screen controls after a delay and keeps the round running behind them. It is
 * meant to run repeatedly: each run derives the visibility of the controls from the current round
 * state and stores none of it. A round that is not over, or one that was won without the exit
 * being triggered, is left alone.
 */
#include "game/level/OnEndScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/characters/CharacterControl.h"
#include "game/level/FlowTaskLevel.h"
#include "game/level/LevelController.h"

namespace game {
namespace {

// Comparing first spares a SetActive call on every run in which nothing changes.
void SetActiveIfDifferent(engine::GameObject* object, bool active) {
    if (object != nullptr && object->activeSelf() != active) object->SetActive(active);
}

engine::GameObject* ObjectOf(const engine::Handle<engine::Button>& button) {
    engine::Button* found = button.Get();
    return found != nullptr ? &found->gameObject() : nullptr;
}

}  // namespace

platform::TaskStatus OnEndScreen::OnUpdate() {
    LevelController* level = FlowTaskLevel(Level, *this, m_reported);
    if (level == nullptr) return platform::TaskStatus::Success;
    const LevelState& round = level->levelState;
    if (!round.IsRoundOver || (round.IsVictory && !round.IsExitTrigger)) return platform::TaskStatus::Success;
    // The delay must be exceeded: a round decided at 100 s shows its controls after 102.5 s.
    if (engine::Time::time() - round.RoundOverTime > kButtonsDelay && level->Winner) {
        const CharacterControl* player = level->Player.Get();
        // Worked out on each run, so the Revive button disappears again once the ad is no longer
        // loaded or a reward is pending.
        const bool offerRevival = round.IsRoundOver && player != nullptr && player->IsDead() &&
                                  !round.IsReviveActivated && level->IsRewardedAdLoaded() &&
                                  !level->IsRewardPending;
        SetActiveIfDifferent(ObjectOf(level->Revive), offerRevival);
        SetActiveIfDifferent(ObjectOf(level->Continue), round.IsRoundOver);
        SetActiveIfDifferent(level->StatusLabel.Get(), round.IsRoundOver);
    }
    // Outside the block above, so both also run during the delay and without a winner.
    level->UpdateGameStatus();
    level->UpdateTeams();
    return platform::TaskStatus::Success;
}

}  // namespace game
