#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/level/MarketState.h"
#include "game/level/MenuState.h"
#include "game/level/ReadyToStartState.h"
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
