#pragma once

#include <memory>

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "game/core/RewardItem.h"

namespace game {

// Game-wide settings of the shared character configuration.
struct GameSettings {
    std::shared_ptr<RewardItem> ReviveReward;  // granted by the revival advertisement
    // The offers of a victory: health, and money in proportion to the damage dealt.
    std::shared_ptr<NotficationRewardActionHandler> VictoryHealthRewardNotficationActionHandler;
    std::shared_ptr<NotficationRewardActionHandler> VictoryMoneyRewardNotficationActionHandler;
    float MerchantSellPrice = 0.15f;                  // sell-price factor of items
    std::shared_ptr<engine::Material> GhostMaterial;  // material of a character shown as a ghost

    static void Fields(engine::RecordFields<GameSettings>& f) {
        f.Add("ReviveReward", &GameSettings::ReviveReward);
        f.Add("VictoryHealthRewardNotficationActionHandler",
              &GameSettings::VictoryHealthRewardNotficationActionHandler);
        f.Add("VictoryMoneyRewardNotficationActionHandler",
              &GameSettings::VictoryMoneyRewardNotficationActionHandler);
        f.Add("MerchantSellPrice", &GameSettings::MerchantSellPrice);
        f.Add("GhostMaterial", &GameSettings::GhostMaterial);
    }
};

}  // namespace game
