#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/core/UIExtraData.h"
#include "game/level/MarketState.h"
#include "game/level/MenuState.h"
#include "game/level/ReadyToStartState.h"
#include "platform/widgets/ModalWindow.h"
#include "platform/widgets/ScaleTween.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using game::GameStatus;

class MenuButtons : public test::LevelFixture {
protected:
    game::MenuState& menu = world.Spawn<game::MenuState>("MenuState");
};

TEST_F(MenuButtons, ActOnlyInTheMenu) {
    menu.ButtonMap();
    EXPECT_EQ(level->GameStatus(), GameStatus::Loading);

    level->SetGameStatus(GameStatus::Menu);
    menu.ButtonMap();
    EXPECT_EQ(level->GameStatus(), GameStatus::Map);
    level->SetGameStatus(GameStatus::Menu);
    menu.ButtonMarket();
    EXPECT_EQ(level->GameStatus(), GameStatus::Market);
}

TEST_F(MenuButtons, PlayGeneratesALevelOrStartsAtOnceInTestMode) {
    level->SetGameStatus(GameStatus::Menu);
    menu.ButtonPlay();
    EXPECT_EQ(level->GameStatus(), GameStatus::StartGenerator);

    level->TestMode = true;
    level->SetGameStatus(GameStatus::Menu);
    menu.ButtonPlay();
    EXPECT_EQ(level->GameStatus(), GameStatus::ReadyToStart);
}

TEST_F(MenuButtons, ExitSetsTheExitStatus) {
    level->SetGameStatus(GameStatus::Menu);
    menu.ButtonExit();
    EXPECT_EQ(level->GameStatus(), GameStatus::Exit);
}

TEST_F(MenuButtons, TheMenusFixedTimeOfDayEndsWhenTheMenuIsLeft) {
    level->StateBaseMap.Set(GameStatus::Menu, &menu);
    level->SetGameStatus(GameStatus::Menu);
    world.Step();
    menu.OnBehaviorTreeUpdate(*level);
    EXPECT_TRUE(level->IsStaticTime);
    EXPECT_EQ(menu.Level.Get(), level);

    level->SetGameStatus(GameStatus::StartGenerator);
    menu.ButtonPlay();  // not in Menu any more: nothing
    auto& ready = world.Spawn<game::ReadyToStartState>("Ready");
    level->StateBaseMap.Set(GameStatus::ReadyToStart, &ready);
    level->SetGameStatus(GameStatus::ReadyToStart);
    world.Step();
    EXPECT_FALSE(level->IsStaticTime);
    EXPECT_EQ(menu.lastlayout, -1);
}

TEST_F(MenuButtons, MenuTicksThePlayerAtNormalClockSpeed) {
    test::RecordingCharacter& player = AddPlayer();
    level->levelState.FastforwardTime = 10.0f;
    level->StateBaseMap.Set(GameStatus::Menu, &menu);
    level->SetGameStatus(GameStatus::Menu);
    world.ClearCalls();
    world.Step();
    EXPECT_EQ(level->levelState.FastforwardTime, 1.0f);
    EXPECT_THAT(world.Calls(), testing::Contains("Player.UpdateManaged"));
    (void)player;
}

TEST_F(MenuButtons, EnteringTheMenuClearsTheLevelOnceWithANewSessionSeed) {
    AddPlayer();
    level->StateBaseMap.Set(GameStatus::Menu, &menu);
    level->SetGameStatus(GameStatus::Menu);
    engine::GameObject& left = world.Spawn("LeftOver");
    level->AddUnparentedObject(left);
    const int before = level->SessionSeed;
    world.Step();
    EXPECT_TRUE(menu.isLevelCleared);
    EXPECT_TRUE(level->UnparantedSceneObjects.empty());
    const int cleared = level->SessionSeed;
    EXPECT_NE(cleared, before);
    world.Steps(3);
    EXPECT_EQ(level->SessionSeed, cleared);
}

class MarketTrading : public test::LevelFixture {};

TEST_F(MarketTrading, EndsInTheFirstFrameOfCombatAndMarksTradingOtherwise) {
    test::RecordingCharacter& player = AddPlayer();
    auto& market = world.Spawn<game::MarketState>("MarketState");
    level->StateBaseMap.Set(GameStatus::Market, &market);
    level->SetGameStatus(GameStatus::Market);
    world.Step();
    EXPECT_TRUE(player.Flags.IsTrading);

    player.Timings.lastHit = engine::Time::time();
    world.Step();
    EXPECT_EQ(level->GameStatus(), GameStatus::ReadyToStart);
}

TEST_F(MarketTrading, TheMenuButtonLeavesOnlyFromTheMarket) {
    auto& market = world.Spawn<game::MarketState>("MarketState");
    market.ButtonMenu();
    EXPECT_EQ(level->GameStatus(), GameStatus::Loading);
    level->SetGameStatus(GameStatus::Market);
    market.ButtonMenu();
    EXPECT_EQ(level->GameStatus(), GameStatus::ReadyToStart);
}

TEST_F(MarketTrading, ReadyToStartHidesTheResultPanelOnEnterAndExit) {
    auto& ready = world.Spawn<game::ReadyToStartState>("Ready");
    engine::GameObject& panel = world.Spawn("StatusUI");
    ready.StatusUI = &panel;
    level->StateBaseMap.Set(GameStatus::ReadyToStart, &ready);
    level->SetGameStatus(GameStatus::ReadyToStart);
    world.Step();
    EXPECT_FALSE(panel.activeSelf());
}

}  // namespace

namespace {

// The menu's buttons as the scene binds them: each with its own object, a scale tween on it.
class MenuButtonFeedback : public test::LevelFixture {
protected:
    platform::ScaleTween& Button(const std::string& name) { return world.Spawn<platform::ScaleTween>(name); }
    game::MenuState& menu = world.Spawn<game::MenuState>("MenuState");
};

TEST_F(MenuButtonFeedback, APressInTheMenuPlaysTheButtonsTweenInReverseAndOutsideItNothing) {
    platform::ScaleTween& play = Button("Play");
    menu.ButtonPlay(&play.gameObject());
    EXPECT_FALSE(play.IsPlaying());  // not in the menu: no feedback
    EXPECT_EQ(level->GameStatus(), GameStatus::Loading);

    level->SetGameStatus(GameStatus::Menu);
    menu.ButtonPlay(&play.gameObject());
    EXPECT_TRUE(play.IsPlaying());
    EXPECT_EQ(level->GameStatus(), GameStatus::StartGenerator);
}

TEST_F(MenuButtonFeedback, CreditsOpenAndCloseTheWindowTheButtonNames) {
    engine::GameObject& canvas = world.Spawn("Canvas");
    platform::ModalWindow& window = platform::ModalWindow::Create(&canvas.transform(), "CreditsWindow");
    engine::GameObject& credits = world.Spawn("Credits");
    credits.AddComponent<game::UIExtraData>()->Object = &window.gameObject();
    level->SetGameStatus(GameStatus::Menu);

    menu.ButtonShowCredits(&credits);
    EXPECT_TRUE(window.isOn);
    EXPECT_TRUE(window.gameObject().activeSelf());
    menu.ButtonExitCredits(&credits);
    EXPECT_FALSE(window.isOn);  // the window fades out, then goes
}

TEST_F(MenuButtonFeedback, ACreditsButtonWithoutAWindowSaysSo) {
    level->SetGameStatus(GameStatus::Menu);
    engine::GameObject& credits = world.Spawn("Credits");
    menu.ButtonShowCredits(&credits);
    EXPECT_THAT(world.log().Errors(), testing::Contains(testing::HasSubstr("names no window")));
}

TEST_F(MenuButtonFeedback, TheMarketsBackButtonPlaysItsTweenOnlyInTheMarket) {
    auto& market = world.Spawn<game::MarketState>("MarketState");
    platform::ScaleTween& back = Button("Back");
    market.ButtonMenu(&back.gameObject());
    EXPECT_FALSE(back.IsPlaying());
    level->SetGameStatus(GameStatus::Market);
    market.ButtonMenu(&back.gameObject());
    EXPECT_TRUE(back.IsPlaying());
}

TEST_F(MenuButtonFeedback, TheStashedPlayerPoseIsRestoredOnceAndNothingWithoutAStash) {
    test::RecordingCharacter& player = AddPlayer();
    auto& ready = world.Spawn<game::ReadyToStartState>("Ready");
    ready.RestorePlayerData();  // nothing stashed: the player stays
    player.transform().SetPosition({4, 5, 6});
    player.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    ready.StashPlayerData();
    ASSERT_TRUE(ready.PlayerData.has_value());
    EXPECT_EQ(ready.Level.Get(), level);

    player.transform().SetPosition({0, 0, 0});
    player.transform().SetRotation(engine::Quaternion::Identity());
    ready.RestorePlayerData();
    EXPECT_EQ(player.transform().position(), engine::Vector3(4, 5, 6));
    EXPECT_NEAR(player.transform().rotation().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FALSE(ready.PlayerData.has_value());
}

}  // namespace
