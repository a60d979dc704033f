// The round's outcome: the check that decides victory or defeat, the victory reward offers, and the grant
// of rewards earned through advertisements.
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/ads/RewardedAdInfo.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharacterInventoryManager.h"
#include "game/characters/IDamageSystem.h"
#include "game/core/Item.h"
#include "game/core/Provider.h"
#include "game/level/LevelController.h"
#include "game/level/RewardNoticeAction.h"
#include "game/level/RoundOutcome.h"
#include "game/ui/HUDController.h"
#include "platform/analytics/Analytics.h"
#include "platform/widgets/NotificationStack.h"

namespace game {
namespace {

constexpr float kOfferSeconds = 60.0f;
constexpr float kMoneyWindowSeconds = 3600.0f;
// The money offer must be strictly above this amount; one of exactly 250 is not made.
constexpr float kMinimumMoneyOffer = 250.0f;

// A reward without an item yields an empty name, so a title built from it still forms, only
// without the name.
std::string OfferedItemName(const RewardItem& reward) {
    return reward.Item != nullptr ? reward.Item->DisplayName : std::string();
}

// A notice on the display's stack that offers the reward of `handler` (a copy made for this notice).
void ShowOffer(std::shared_ptr<NotficationRewardActionHandler> handler, std::string title) {
    HUDController* hud = HUDController::Instance();
    platform::NotificationStack* stack = hud != nullptr ? hud->Notifications.Get() : nullptr;
    if (stack == nullptr) {
        engine::Log::Error("LevelController: no heads-up notification stack to offer '{}' on", title);
        return;
    }
    // The handler must have a RewardItem here, which ConfiguredHandler has checked for both
    // callers. Icon and description are copied out before the call to Show, because the handler is
    // moved away among that call's arguments, whose evaluation order is not fixed.
    const RewardItem& reward = *handler->RewardItem;
    std::shared_ptr<const engine::Sprite> icon = reward.Icon;
    std::string description = reward.DisplayName;
    stack->Show(std::move(title), std::move(description), engine::Color::White(),
                std::make_shared<RewardNoticeAction>(std::move(handler)), std::move(icon), kOfferSeconds);
}

// The configured handler, or nullptr (with an error) when it or its reward is missing.
const NotficationRewardActionHandler* ConfiguredHandler(
    const std::shared_ptr<NotficationRewardActionHandler>& handler, const char* which) {
    // A handler that was never configured simply means no such offer and logs nothing; only a
    // handler without its reward is reported.
    if (handler == nullptr) return nullptr;
    if (handler->RewardItem == nullptr) {
        engine::Log::Error("LevelController: the victory {} offer's handler has no RewardItem; not offered",
                           which);
        return nullptr;
    }
    return handler.get();
}

}  // namespace

bool LevelController::IsRewardedAdLoaded() const {
    return RewardedAdInfo::isRewardedAdLoaded;
}

void LevelController::SetActivePlayer() {
    // When roster 0 yields no active player, the previous Player stays, so a round can still be
    // judged with the last known one.
    if (CharacterControl* player = RoundOutcome::ActivePlayer(FindTeam(0))) Player = player;
}

void LevelController::UpdateGameStatus() {
    // Must come first: the outcome built below is given Player, which this call may replace.
    SetActivePlayer();
    RoundOutcome outcome{.Teams = Teams,
                         .LiveTeams = LiveTeams,
                         .PlayersCreated = PlayersCreated,
                         .Player = Player,
                         .Winner = Winner,
                         .State = levelState,
                         .StatusUI = StatusUI.Get(),
                         .StatusLabelText = StatusLabelText.Get(),
                         .EndScreen = [this] { SetGameStatus(game::GameStatus::EndScreen); },
                         .OfferRewards =
                             [this](CharacterControl& player) {
                                 // No offer is made without a loaded advertisement, nor while an
                                 // earlier earned reward still waits for CheckForReward to grant
                                 // it.
                                 if (RewardedAdInfo::isRewardedAdLoaded && !IsRewardPending)
                                     OfferVictoryRewards(player);
                             }};
    outcome.Check(m_gameStatus);
}

void LevelController::OfferVictoryRewards(CharacterControl& player) {
    // Set before either offer is examined, so the flag is on even when neither notice ends up
    // being shown.
    levelState.IsRewardActivated = true;
    const GameSettings& settings = Config().GameSettings;

    if (const auto* health =
            ConfiguredHandler(settings.VictoryHealthRewardNotficationActionHandler, "health");
        health != nullptr && player.HealthPct() < 100.0f) {
        auto copy = std::make_shared<NotficationRewardActionHandler>(*health);
        // The title is built while the copy is still held; the next line gives it away.
        std::string title = "<color=#80FF00>" + OfferedItemName(*copy->RewardItem) + "</color>";
        ShowOffer(std::move(copy), std::move(title));
    }

    const auto* money = ConfiguredHandler(settings.VictoryMoneyRewardNotficationActionHandler, "money");
    if (money == nullptr) return;
    const IDamageSystem* damage = Provider<IDamageSystem>::Get();
    if (damage == nullptr || CurrentArea == nullptr || Difficulty == nullptr) {
        engine::Log::Error(
            "LevelController: the victory money offer needs the damage system, the current "
            "area and the difficulty ({} missing); not offered",
            damage == nullptr        ? "damage system"
            : CurrentArea == nullptr ? "area"
                                     : "difficulty");
        return;
    }
    // The damage of the last hour is divided by a random 9 to 10, then scaled by area and
    // difficulty. With 9,500 damage, a draw of 9.5, an area rate of 1 and a loot scale of 1.5, the
    // offer is 1,500.
    const float amount = damage->GetDamageDone(nullptr, &player, kMoneyWindowSeconds) /
                         engine::Random::Range(9.0f, 10.0f) * CurrentArea->MoneyRewardRate *
                         Difficulty->LootScale;
    // Written as a negated comparison so that a NaN amount is refused too. The unrounded amount is
    // tested: 250.4 passes and is then offered as 250.
    if (!(amount > kMinimumMoneyOffer)) return;
    auto copy = std::make_shared<NotficationRewardActionHandler>(*money);
    // The notice gets a reward of its own before Value is written; otherwise this round's amount
    // would end up in the shared configuration and show in later offers.
    copy->RewardItem = std::make_shared<RewardItem>(*money->RewardItem);
    copy->RewardItem->Value = std::nearbyint(amount);  // halves to even
    std::string title =
        fmt::format("<color=#80FF00>+{} {}</color>", static_cast<long long>(copy->RewardItem->Value),
                    OfferedItemName(*copy->RewardItem));
    ShowOffer(std::move(copy), std::move(title));
}

void LevelController::CheckForReward() {
    if (!IsRewardPending) return;
    // Cleared before granting, so one earned reward is processed once; if ProcessRewardItem
    // refuses it, it is not tried again.
    IsRewardPending = false;
    // The advertisement that earned the reward is over: the pause state is applied again.
    SetIsPaused(m_isPaused);
    ProcessRewardItem(RewardedAdInfo::Current.RewardItem.get());
}

void LevelController::ProcessRewardItem(const RewardItem* reward) {
    CharacterControl* player = Player.Get();
    if (reward == nullptr || player == nullptr || reward->Item == nullptr) {
        engine::Log::Warning("LevelController: an earned reward is not granted: {}",
                             reward == nullptr   ? "no reward was stored"
                             : player == nullptr ? "there is no player"
                                                 : "the reward names no item");
        return;
    }
    // The reward's reference has a more general type, and only an Item can be turned into an
    // inventory entry below.
    const auto* item = dynamic_cast<const Item*>(reward->Item.get());
    if (item == nullptr) {
        engine::Log::Warning("LevelController: the reward '{}' names '{}', which is no item; nothing granted",
                             reward->DisplayName, reward->Item->DisplayName);
        return;
    }
    // The fraction is dropped, not rounded: 2.9 grants 2, while 0.9 becomes 0 and is refused
    // below. Victory money arrives already whole.
    const int count = static_cast<int>(std::trunc(reward->Value));
    // A count below one would add an empty stack.
    if (count < 1) {
        engine::Log::Warning("LevelController: the reward '{}' grants {} of '{}'; nothing granted",
                             reward->DisplayName, reward->Value, item->DisplayName);
        return;
    }
    CharacterInventoryManager* inventory = player->Inventory.Get();
    if (inventory == nullptr) {
        engine::Log::Error("LevelController: the player has no inventory for the reward '{}'",
                           reward->DisplayName);
        return;
    }
    // The entry is made for one unit and then given the full count, which has to happen before it
    // is handed to the inventory. The event is sent only after all the checks above, so a refused
    // reward is not reported to analytics.
    InventoryItemRef entry = item->ToInventory(1);
    platform::Analytics::LogEvent("ProcessRewardItem", "name", item->DisplayName);
    entry->Count = count;
    inventory->Add(entry, count);
}

void LevelController::ReviveImmemdiate() {
    // A press in another status changes nothing: the round's flag and the stored advertisement
    // reward stay as they were.
    if (m_gameStatus != game::GameStatus::EndScreen) return;
    levelState.IsReviveActivated = true;
    RewardedAdInfo::Set(Config().GameSettings.ReviveReward);
    platform::Analytics::LogEvent("ReviveImmemdiate");
    engine::Log::Error("LevelController: no advertising manager can show the revival advertisement");
}

}  // namespace game
