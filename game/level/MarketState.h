#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/level/StateBase.h"

namespace game {

class CharacterControl;

// Trading at a merchant.
class MarketState final : public StateBase {
public:
    engine::Handle<engine::GameObject> Merchant;
    engine::Handle<CharacterControl> MerchantControl;  // the merchant's character, if it is one
    bool isCameraSet = false;
    bool isMerchantSet = false;

    static void Fields(engine::FieldTable<MarketState>& t);

    // Forgets the merchant of the last visit; an unforced save.
    void OnEnter() override;
    // An unforced save.
    void OnExit() override;
    // While a player exists: combat around the player or the merchant ends trading (ReadyToStart);
    // otherwise both are marked as trading.
    void OnLevelUpdate() override;

    // From the market flow task: stores the level; the player's weapon stops reloading and aiming; once per
    // entry the merchant is taken from the player's current trigger, the two turn to face each other and the
    // camera looks at the merchant over the player's shoulder, the camera's wobble resting there; the wobble
    // moves on every call.
    void OnBehaviorTreeUpdate(LevelController& level) override;

    // Bound to the market's menu button, with its object; only in Market: ReadyToStart, the button's tween
    // in reverse and the click sound.
    void ButtonMenu(engine::GameObject* button = nullptr);

private:
    // Merchant and MerchantControl from the trigger that opened the market, when there is one.
    void FindMerchant(const CharacterControl& player);
};

}  // namespace game
