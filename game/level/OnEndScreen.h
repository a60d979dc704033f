#pragma once

#include "game/level/SharedLevel.h"
#include "platform/bt/Task.h"
#include "platform/bt/TaskFields.h"

namespace game {

// Flow action of EndScreen, after a defeat: 2.5 s after the round was decided, with a winner to show, the
// Continue button and the result label come up (and the Revive button while a revival can be offered);
// then the outcome check and the team ticks, which the frame does not run in EndScreen. Each run ends with
// success.
class OnEndScreen final : public platform::Action {
public:
    static constexpr float kButtonsDelay = 2.5f;  // game seconds after RoundOverTime

    SharedLevel Level;

    static void Fields(platform::TaskFields<OnEndScreen>& f) { f.Add("Level", &OnEndScreen::Level); }

    platform::TaskStatus OnUpdate() override;

private:
    bool m_reported = false;
};

}  // namespace game
