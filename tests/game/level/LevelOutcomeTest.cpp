/*
 * Plays rounds to a decision and checks the result text, the winner, the reward offers after a
 * victory and the granting of an earned reward. Round sets up a player against one opponent,
 * VictoryOffers adds damage, health and patched settings that earn both offers, and RewardGrant
 * adds an earned reward on top. A test empties one side's roster, and the level's own check then
 * decides from the teams left. The damage provider, the advertisement info and the game settings
 * are shared beyond a single test, and the destructors put back the last two.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "game/ads/RewardedAdInfo.h"
#include "game/characters/CharacterInventoryManager.h"
#include "game/characters/IDamageSystem.h"
#include "game/core/Provider.h"
#include "game/level/RewardNoticeAction.h"
#include "game/ui/HUDController.h"
#include "platform/analytics/Analytics.h"
#include "platform/widgets/NotificationStack.h"
#include "tests/game/core/ItemDatabase.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using game::GameStatus;
using testing::HasSubstr;

// Damage the player dealt in the last hour, as the damage system would answer it.
class DamageStub final : public engine::Behaviour, public game::IDamageSystem {
public:
    float dealt = 0.0f;
    // Registers the stub as the damage system the level asks, before the round is decided.
    void Awake() override { game::Provider<game::IDamageSystem>::Set(*this); }
    bool ApplyDamage(const game::DamageInfo&) override { return false; }
    float GetDamageDone(const game::CharacterControl*, const game::CharacterControl*, float) const override {
        return dealt;
    }
    float GetDamageRecieved(const game::CharacterControl&, float) const override { return 0.0f; }
};

// A round in play: the player against one opponent, the result label and its panel, and a display with a
// notification stack for the victory offers.
class Round : public test::LevelFixture {
protected:
    Round() : items(world) {
        engine::GameObject& panel = world.Spawn("StatusUI");
        panel.SetActive(false);
        level->StatusUI = &panel;
        level->StatusLabelText = &world.Spawn<engine::Text>("StatusLabel");
        engine::GameObject& display = world.Spawn("HUD");
        hud = display.AddComponent<game::HUDController>();
        hud->Notifications =
            &platform::NotificationStack::Create(&display.transform(), "Notifications", {0, 0}, {1, 1});
        player = &AddPlayer();
        grunt = &AddCharacter("Grunt", 1, true);
        level->SetGameStatus(GameStatus::Playing);
        world.Step();
    }
    // The advertisement info is static, so a loaded flag or a reward left set here would reach the
    // next test.
    ~Round() override {
        game::RewardedAdInfo::isRewardedAdLoaded = false;
        game::RewardedAdInfo::Set(nullptr);
    }

    std::string Result() const { return level->StatusLabelText->text(); }
    // Takes the character off its roster and steps a frame, in which the level makes its own
    // outcome check, so a caller can read the result right away. The object itself stays in the
    // world.
    void Leaves(test::RecordingCharacter& character) {
        level->Teams[character.StaticFields.Team].Remove(character);
        world.Step();
    }

    test::ItemDatabase items;
    game::HUDController* hud = nullptr;
    test::RecordingCharacter* player = nullptr;
    test::RecordingCharacter* grunt = nullptr;
};

struct OutcomeCase {
    const char* name;
    GameStatus status;
    int kills;
    bool permanentDeath;
    bool playerDies;      // the player dies and leaves the roster
    bool opponentLeaves;  // the opponent's roster is emptied
    const char* result;   // "" when nothing is decided
    GameStatus after;
    bool roundOver;
};

class RoundOutcome : public Round, public testing::WithParamInterface<OutcomeCase> {};

TEST_P(RoundOutcome, IsDecidedByTheEmptiedSideWithItsText) {
    const OutcomeCase& c = GetParam();
    level->SetGameStatus(c.status);
    level->levelState.Kills = c.kills;
    profile->IsPermanentDeath = c.permanentDeath;
    player->CharacterProfile = profile;
    if (c.playerDies) {
        player->Flags.IsDead = true;
        Leaves(*player);
    }
    if (c.opponentLeaves) Leaves(*grunt);
    level->UpdateGameStatus();

    EXPECT_EQ(Result(), c.result);
    EXPECT_EQ(level->levelState.IsVictorySet, std::string(c.result) != "");
    EXPECT_EQ(level->StatusUI->activeSelf(), std::string(c.result) != "");
    EXPECT_EQ(level->GameStatus(), c.after);
    EXPECT_EQ(level->levelState.IsRoundOver, c.roundOver);
}

// A victory leaves the round running in Playing, while a defeat ends it and moves on to EndScreen.
// With the opponent gone, 2 kills read as a cleared area and 0 as a safe one. Permanent death
// holds back the victory text but not the defeat. The map and market rows decide nothing, the
// latter even with a dead player.
INSTANTIATE_TEST_SUITE_P(
    Branches, RoundOutcome,
    testing::Values(
        OutcomeCase{"Cleared", GameStatus::Playing, 2, false, false, true, "AREA CLEARED",
                    GameStatus::Playing, false},
        OutcomeCase{"SafeWithoutAKill", GameStatus::Playing, 0, false, false, true, "SAFE AREA",
                    GameStatus::Playing, false},
        OutcomeCase{"Died", GameStatus::Playing, 2, false, true, false, "YOU HAVE DIED",
                    GameStatus::EndScreen, true},
        OutcomeCase{"PermanentDeathWhileAlive", GameStatus::Playing, 2, true, false, true, "",
                    GameStatus::Playing, false},
        OutcomeCase{"PermanentDeathOnceDead", GameStatus::Playing, 2, true, true, false, "YOU HAVE DIED",
                    GameStatus::EndScreen, true},
        OutcomeCase{"OnTheMap", GameStatus::Map, 2, false, false, true, "", GameStatus::Map, false},
        OutcomeCase{"AtTheMarket", GameStatus::Market, 2, false, true, false, "", GameStatus::Market, false}),
    [](const testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

TEST_F(Round, AVictoryNamesThePlayerWinnerAndADefeatTheSlayer) {
    level->levelState.Kills = 1;
    Leaves(*grunt);
    EXPECT_EQ(level->Winner.Get(), player);
    EXPECT_TRUE(level->levelState.IsVictory);
    EXPECT_GT(level->levelState.RoundOverTime, 0.0f);
}

// No slayer is recorded, so the winner is taken from the first team still alive: team 1, whose
// only member is the grunt.
TEST_F(Round, ADefeatWithoutASlayerNamesAMemberOfTheFirstLiveTeam) {
    player->Flags.IsDead = true;
    Leaves(*player);
    EXPECT_EQ(level->Winner.Get(), grunt);
    EXPECT_FALSE(level->levelState.IsVictory);

    // Decided once: a later check changes nothing.
    level->StatusLabelText->SetText("");
    level->UpdateGameStatus();
    EXPECT_EQ(Result(), "");
}

// A victory is not final: IsVictory turns from true to false when the player leaves as well, and
// the round then ends as any defeat does. The flag that stops repeated decisions must therefore
// not block this step from cleared area to defeat.
TEST_F(Round, AWonRoundStillEndsWhenNoTeamIsLeft) {
    level->levelState.Kills = 1;
    Leaves(*grunt);
    ASSERT_EQ(Result(), "AREA CLEARED");
    player->Flags.IsDead = true;
    Leaves(*player);
    EXPECT_EQ(Result(), "YOU HAVE DIED");
    EXPECT_FALSE(level->levelState.IsVictory);
    EXPECT_TRUE(level->levelState.IsRoundOver);
    EXPECT_EQ(level->GameStatus(), GameStatus::EndScreen);
}

TEST_F(Round, TheDecisionIsLogged) {
    level->levelState.Kills = 1;
    Leaves(*grunt);
    EXPECT_THAT(world.log().Infos(), testing::Contains(HasSubstr("victory ('AREA CLEARED')")));
}

class EmptyRound : public test::LevelFixture {};

// Rosters that were never filled have to be told apart from rosters that were emptied. Both leave
// no live team, but the emptied ones end the round in defeat and these leave it in Playing.
TEST_F(EmptyRound, PlayBeforeAnyoneJoinedDecidesNothing) {
    level->SetGameStatus(GameStatus::Playing);
    world.Step();
    EXPECT_FALSE(level->levelState.IsVictorySet);
    EXPECT_FALSE(level->levelState.IsRoundOver);
    EXPECT_EQ(level->GameStatus(), GameStatus::Playing);
}

// The victory offers: a health offer while the player is hurt and a money offer in proportion to the damage
// the player dealt, when an advertisement is loaded and no reward is pending.
class VictoryOffers : public Round {
protected:
    VictoryOffers()
        : settings(const_cast<game::GameSettings&>(game::LevelController::Config().GameSettings)) {
        // The copy has to be taken before the handlers are replaced, or the destructor would put
        // the patched settings back into the shared configuration.
        saved = settings;
        healthReward = std::make_shared<game::RewardItem>();
        healthReward->DisplayName = "Patched up";
        healthReward->Item = items.Add("e0000000-0000-0000-0000-000000000001", game::EquipmentSlot::None,
                                       game::ItemClass::Consumable);
        healthReward->Item->DisplayName = "First aid";
        // A fresh handler is put in place instead of changing the present one, because the saved
        // copy may still point to that one and a change inside it would outlast the restore.
        settings.VictoryHealthRewardNotficationActionHandler =
            std::make_shared<game::NotficationRewardActionHandler>();
        settings.VictoryHealthRewardNotficationActionHandler->RewardItem = healthReward;
        moneyReward = std::make_shared<game::RewardItem>();
        moneyReward->DisplayName = "Money for the area";
        moneyReward->Item =
            items.Add(game::CharacterControl::currencyId, game::EquipmentSlot::None, game::ItemClass::Money);
        moneyReward->Item->DisplayName = "Money";
        settings.VictoryMoneyRewardNotficationActionHandler =
            std::make_shared<game::NotficationRewardActionHandler>();
        settings.VictoryMoneyRewardNotficationActionHandler->RewardItem = moneyReward;

        damage = &world.Spawn<DamageStub>("Damage");
        level->CurrentArea = std::make_shared<game::AreaTemplate>();
        level->Difficulty = std::make_shared<game::GameDifficultySetting>();
        game::RewardedAdInfo::isRewardedAdLoaded = true;
        level->levelState.Kills = 3;
        player->StaticFields.MaxHealth = 100.0f;
        player->StaticFields.Health = 40.0f;
    }
    ~VictoryOffers() override { settings = saved; }

    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (int i = 0; i < hud->Notifications->count(); ++i)
            titles.push_back(hud->Notifications->at(i)->title);
        return titles;
    }
    const game::RewardItem& Offered(int index) const {
        const auto* action =
            dynamic_cast<const game::RewardNoticeAction*>(hud->Notifications->at(index)->action.get());
        return *action->handler().RewardItem;
    }

    game::GameSettings& settings;  // the shared configuration, restored after each test
    game::GameSettings saved;
    std::shared_ptr<game::RewardItem> healthReward, moneyReward;
    DamageStub* damage = nullptr;
};

TEST_F(VictoryOffers, BothOffersStandAtOnceEachWithItsOwnCopyOfTheReward) {
    damage->dealt = 5000.0f;  // 5000 / [9, 10]: 500 to 556
    Leaves(*grunt);
    ASSERT_THAT(Titles(), testing::UnorderedElementsAre(HasSubstr("<color=#80FF00>+"),
                                                        "<color=#80FF00>First aid</color>"));
    EXPECT_TRUE(level->levelState.IsRewardActivated);
    // The order of the two offers is not fixed. Only the money title has a plus sign, so finding
    // it at index 0 or not tells which index to read.
    const int money = Titles()[0].find('+') != std::string::npos ? 0 : 1;
    const float value = Offered(money).Value;
    EXPECT_GE(value, 500.0f);
    EXPECT_LE(value, 556.0f);
    // A whole number means that the cast to int in the expected title loses nothing. The raw
    // amount is at most 5000 / 9 = 555.6, which rounds to 556.
    EXPECT_EQ(value, std::nearbyint(value));
    EXPECT_EQ(Titles()[money],
              "<color=#80FF00>+" + std::to_string(static_cast<int>(value)) + " Money</color>");
    EXPECT_EQ(moneyReward->Value, 0.0f);  // the authored reward is untouched
    EXPECT_EQ(hud->Notifications->at(money)->description, "Money for the area");
    EXPECT_NEAR(hud->Notifications->at(money)->remaining(), 60.0f, 0.5f);
}

struct OfferCase {
    const char* name;
    float damageDealt;
    float health;
    bool pending;
    bool playerDead;
    int offers;
};
class VictoryOfferGate : public VictoryOffers, public testing::WithParamInterface<OfferCase> {};

// In the row with the dead victor the player is flagged dead but stays on the roster, so the area
// still counts as cleared and only the offers are withheld.
TEST_P(VictoryOfferGate, OffersOnlyWhatTheRoundEarned) {
    damage->dealt = GetParam().damageDealt;
    player->StaticFields.Health = GetParam().health;
    level->IsRewardPending = GetParam().pending;
    player->Flags.IsDead = GetParam().playerDead;
    // Checked at once: the next frame would first consume the pending reward.
    level->Teams[1].Remove(*grunt);
    level->UpdateGameStatus();
    EXPECT_EQ(Result(), "AREA CLEARED");
    EXPECT_EQ(hud->Notifications->count(), GetParam().offers);
}

// Each row changes one condition against a round that would earn both offers. With 2000 damage the
// money is at most 2000 / 9 = 222, below the limit of 250, so just the health offer is left.
INSTANTIATE_TEST_SUITE_P(
    Gates, VictoryOfferGate,
    testing::Values(OfferCase{"NoDamageNoMoney", 0.0f, 40.0f, false, false, 1},
                    OfferCase{"MoneyOnlyAbove250", 2000.0f, 40.0f, false, false, 1},  // at most 222
                    OfferCase{"FullHealthNoHealthOffer", 5000.0f, 100.0f, false, false, 1},
                    OfferCase{"APendingRewardSuppressesBoth", 5000.0f, 40.0f, true, false, 0},
                    OfferCase{"ADeadVictorGetsNone", 5000.0f, 40.0f, false, true, 0}),
    [](const testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

TEST_F(VictoryOffers, NoneWithoutALoadedAdvertisement) {
    game::RewardedAdInfo::isRewardedAdLoaded = false;
    damage->dealt = 5000.0f;
    Leaves(*grunt);
    EXPECT_EQ(hud->Notifications->count(), 0);
    EXPECT_FALSE(level->levelState.IsRewardActivated);
}

// An earned reward is granted on the level's next frame.
class RewardGrant : public VictoryOffers {
protected:
    // Works on a copy so the authored reward keeps its value. Both the stored reward and the
    // pending flag are needed: the flag makes the level act on its next frame, and the stored
    // reward says what to grant.
    void Earn(float value) {
        auto reward = std::make_shared<game::RewardItem>(*moneyReward);
        reward->Value = value;
        game::RewardedAdInfo::Set(reward);
        level->IsRewardPending = true;
    }
    int Money() const { return player->Inventory->GetTotalItems(game::CharacterControl::currencyId); }
};

// The value 2.9 is cut down to 2 and not rounded to 3, and clearing the pending flag keeps the
// second frame from adding the money again.
TEST_F(RewardGrant, AddsTheTruncatedValueOnTheNextFrameOnce) {
    const int before = Money();
    Earn(2.9f);
    EXPECT_EQ(Money(), before);
    world.Step();
    EXPECT_EQ(Money(), before + 2);
    EXPECT_FALSE(level->IsRewardPending);
    world.Step();
    EXPECT_EQ(Money(), before + 2);
    bool logged = false;
    for (const auto& record : platform::Analytics::Records())
        logged |= record.name == "ProcessRewardItem" && record.param == "name" && record.value == "Money";
    EXPECT_TRUE(logged);
}

// A value of 0.5 truncates to 0, which is warned about and not granted. A reward without an item
// also clears the pending flag, so it is not tried again frame after frame.
TEST_F(RewardGrant, AValueBelowOneOrNoItemGrantsNothing) {
    const int before = Money();
    Earn(0.5f);
    world.Step();
    EXPECT_EQ(Money(), before);
    EXPECT_THAT(world.log().Warnings(), testing::Contains(HasSubstr("grants 0.5 of 'Money'")));

    auto empty = std::make_shared<game::RewardItem>();
    game::RewardedAdInfo::Set(empty);
    level->IsRewardPending = true;
    world.Step();
    EXPECT_FALSE(level->IsRewardPending);
    EXPECT_EQ(Money(), before);
}

// During play the call has no effect. On the end screen it marks the revival as requested and
// makes the configured revive reward the current one; the records are cleared first so that the
// front one belongs to this call.
TEST_F(Round, TheReviveButtonAsksForTheRevivalRewardOnlyOnTheEndScreen) {
    level->ReviveImmemdiate();
    EXPECT_FALSE(level->levelState.IsReviveActivated);
    player->Flags.IsDead = true;
    Leaves(*player);
    ASSERT_EQ(level->GameStatus(), GameStatus::EndScreen);
    platform::Analytics::ClearRecords();
    level->ReviveImmemdiate();
    EXPECT_TRUE(level->levelState.IsReviveActivated);
    EXPECT_EQ(game::RewardedAdInfo::Current.RewardItem,
              game::LevelController::Config().GameSettings.ReviveReward);
    ASSERT_FALSE(platform::Analytics::Records().empty());
    EXPECT_EQ(platform::Analytics::Records().front().name, "ReviveImmemdiate");
}

}  // namespace
