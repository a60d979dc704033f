#pragma once

#include "game/level/StateFlowTask.h"
#include "platform/bt/TaskFields.h"

namespace game {

// Flow action of Market. Trading: the outcome check and the market state's flow update.
class OnMarket final : public StateFlowTask {
public:
    platform::SharedGameObject MarketState;

    static void Fields(platform::TaskFields<OnMarket>& f) {
        f.Add("Level", &OnMarket::Level).Add("MarketState", &OnMarket::MarketState);
    }

protected:
    const platform::SharedGameObject& StateObject() const override { return MarketState; }
    void Run(LevelController& level) override;
};

}  // namespace game
