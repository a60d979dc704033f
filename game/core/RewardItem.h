#pragma once

#include <memory>
#include <string>

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/core/Asset.h"
#include "engine/ui/Sprite.h"
#include "game/core/TemplateBase.h"

namespace game {

// A reward a rewarded advertisement grants: an item template added to the player's inventory (Value of
// them) or an effect applied to the player. Authored; the template is named by its file path.
class RewardItem final : public engine::Asset {
public:
    std::string DisplayName;
    std::string Description;
    bool Enabled = true;
    std::shared_ptr<TemplateBase> Item;
    float Value = 0.0f;  // how many of the item, truncated to a whole number
    bool SkipReward = false;
    bool UseItemDescription = false;
    // Not authored: the engine has no sprite loader.
    std::shared_ptr<const engine::Sprite> Icon;

    static void Fields(engine::RecordFields<RewardItem>& f) {
        f.Add("DisplayName", &RewardItem::DisplayName);
        f.Add("Description", &RewardItem::Description);
        f.Add("Enabled", &RewardItem::Enabled);
        f.Add("Item", &RewardItem::Item);
        f.Add("Value", &RewardItem::Value);
        f.Add("SkipReward", &RewardItem::SkipReward);
        f.Add("UseItemDescription", &RewardItem::UseItemDescription);
    }
};

// The authored action a victory notice carries: the reward the player receives when acting on it.
class NotficationRewardActionHandler final : public engine::Asset {
public:
    std::shared_ptr<game::RewardItem> RewardItem;

    static void Fields(engine::RecordFields<NotficationRewardActionHandler>& f) {
        f.Add("RewardItem", &NotficationRewardActionHandler::RewardItem);
    }
};

}  // namespace game
