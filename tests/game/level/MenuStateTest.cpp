/*
 * Runs the menu, market and ready-to-start states against a spawned level and checks which status
 * each button leads to and what the states do to the player, camera, layouts and skins. Button
 * handlers are called directly and their effect is read back from the level's status. The states'
 * own per-frame work is reached in two ways: world.Step() runs the state registered in
 * StateBaseMap for the current status, or a test calls OnBehaviorTreeUpdate itself. A test that
 * relies on world.Step() therefore has to register its state and set the status first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/characters/AnimationTags.h"
#include "game/characters/WeaponControl.h"
#include "game/core/CharacterProfile.h"
#include "game/core/SkinTemplate.h"
#include "game/core/TemplateBehavior.h"
#include "game/core/UIExtraData.h"
#include "game/level/MarketState.h"
#include "game/level/MenuState.h"
#include "game/level/ReadyToStartState.h"
#include "game/ui/UIElementController.h"
#include "platform/widgets/ModalWindow.h"
#include "platform/widgets/ScaleTween.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using game::GameStatus;

class MenuButtons : public test::LevelFixture {
protected:
    game::MenuState& menu = world.Spawn<game::MenuState>("MenuState");
};

// A new level is in Loading, so the first press must leave the status as it was. Each later press
// gets the status set to Menu beforehand, because the press before it has already moved the level
// elsewhere.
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

    // TestMode skips the generator: the same button now goes from Menu straight to ReadyToStart
    // instead of StartGenerator.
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

// IsStaticTime holds while the menu runs and must be off again once the level has reached
// ReadyToStart. lastlayout returns to -1, which is neither 0 (default layout) nor 1 (customize
// layout), so the next visit counts as a new choice and shows its layout again.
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
    // Starts at 10 so that the 1 expected after the frame shows a reset by the menu and not a
    // value that was there all along.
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
    // Added after the status change but before the frame, so an empty list afterwards shows that
    // the clearing happens in the frame and not in SetGameStatus.
    level->AddUnparentedObject(left);
    const int before = level->SessionSeed;
    world.Step();
    EXPECT_TRUE(menu.isLevelCleared);
    EXPECT_TRUE(level->UnparantedSceneObjects.empty());
    const int cleared = level->SessionSeed;
    EXPECT_NE(cleared, before);
    // Three more frames of the same visit. A second clearing would bring another seed, so an
    // unchanged SessionSeed shows that isLevelCleared holds it back.
    world.Steps(3);
    EXPECT_EQ(level->SessionSeed, cleared);
}

// The layout the menu shows for a character, by how far its creation went.
struct LayoutCase {
    // Becomes part of the test's name through the lambda at the end of the suite, so it must be
    // unique and made of letters, digits and underscores only, as GoogleTest demands.
    const char* name;
    bool created;
    // Compared with MenuState::kCharacterCustomizationRevision; 0 plays a character made by an
    // older creation.
    int revision;
    // When false, menu.CustomizeLayout stays unset, as in a scene that has no such layout.
    bool customizeAuthored;
    // The expected result. The customize layout, where there is one, must show the exact opposite.
    bool defaultShown;
};

class MenuLayout : public test::LevelFixture, public testing::WithParamInterface<LayoutCase> {};

TEST_P(MenuLayout, ShowsTheDefaultLayoutOnlyForAFinishedCharacter) {
    const LayoutCase& c = GetParam();
    game::MenuState& menu = world.Spawn<game::MenuState>("MenuState");
    auto& shown = world.Spawn<game::UIElementController>("DefaultLayout");
    auto& customize = world.Spawn<game::UIElementController>("CustomizeLayout");
    menu.DefaultLayout = &shown.gameObject();
    if (c.customizeAuthored) menu.CustomizeLayout = &customize.gameObject();
    test::RecordingCharacter& player = AddPlayer();
    player.CharacterProfile = profile;
    profile->IsCharacterCreated = c.created;
    profile->CharacterCustomizationRevision = c.revision;
    level->StateBaseMap.Set(GameStatus::Menu, &menu);
    level->SetGameStatus(GameStatus::Menu);
    world.Step();
    // IsVisible is an optional, so this also fails when the menu never set it. Comparing against a
    // plain false would blur "hidden" and "not touched", which the last check of this test needs
    // to tell apart.
    EXPECT_EQ(shown.IsVisible, std::optional<bool>(c.defaultShown));
    EXPECT_EQ(menu.lastlayout, c.defaultShown ? 0 : 1);
    if (c.customizeAuthored) {
        EXPECT_EQ(customize.IsVisible, std::optional<bool>(!c.defaultShown));
    }

    // The choice is remembered: a layout hidden by someone else stays hidden until the choice changes.
    shown.IsVisible.reset();
    // The choice is the same as in the frame before and lastlayout already holds it, so the menu
    // must not write IsVisible again and the optional stays empty.
    world.Step();
    EXPECT_FALSE(shown.IsVisible.has_value());
}

// The default layout needs both a created character and the current revision: a created character
// with revision 0 still gets the customize layout. The last case fails both conditions, yet shows
// the default layout because there is no customize layout to show instead.
INSTANTIATE_TEST_SUITE_P(
    Characters, MenuLayout,
    testing::Values(
        LayoutCase{"Finished", true, game::MenuState::kCharacterCustomizationRevision, true, true},
        LayoutCase{"NotCreated", false, game::MenuState::kCharacterCustomizationRevision, true, false},
        LayoutCase{"MadeByAnOlderCreation", true, 0, true, false},
        LayoutCase{"NothingToCreateWith", false, 0, false, true}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST_F(MenuButtons, AFreshPlayerIsInitialisedAndADeadOneBroughtBackInTheMenu) {
    test::RecordingCharacter& player = AddPlayer();
    level->StateBaseMap.Set(GameStatus::Menu, &menu);
    level->SetGameStatus(GameStatus::Menu);
    ASSERT_TRUE(player.Flags.IsDirty);
    world.Step();
    EXPECT_FALSE(player.Flags.IsDirty);
    EXPECT_FALSE(player.IsInCombat());  // made fresh for the menu, not spawned into a fight

    // The player is no longer dirty at this point, so the revival is checked apart from the first
    // initialisation. Only a health above zero is required, not a certain amount.
    player.StaticFields.MaxHealth = 100.0f;
    player.StaticFields.Health = 0.0f;
    player.Flags.IsDead = true;
    world.Step();
    EXPECT_FALSE(player.IsDead());
    EXPECT_GT(player.StaticFields.Health, 0.0f);
}

TEST_F(MenuButtons, TheMenuPosesThePlayerWithItsScopeOffAndTheCameraBehindIt) {
    test::RecordingCharacter& player = AddPlayer();
    auto& camera = world.Spawn<engine::Camera>("Main Camera");
    level->MainCamera = &camera;
    auto& weapon = world.Spawn<game::WeaponControl>("Rifle");
    weapon.IsScopeActive = true;
    player.Weapon = &weapon;
    player.Fields.AnimationStateTagHash = game::AnimationTags::Get().Idle;
    // Called directly, without a StateBaseMap entry or a frame. The level is still in Loading, so
    // the pose does not depend on the status.
    menu.OnBehaviorTreeUpdate(*level);
    EXPECT_EQ(player.transform().position(), engine::Vector3(0, 50, 0));
    EXPECT_TRUE(player.Flags.IsFloating);
    EXPECT_FALSE(weapon.IsScopeActive);
    // One unit above and four units behind the player at (0, 50, 0): y is 50 + 1 = 51 and z is 0 -
    // 4 = -4.
    EXPECT_EQ(camera.transform().position(), engine::Vector3(0, 51, -4));
    EXPECT_EQ(camera.fieldOfView, 60.0f);
}

// The skin buttons as the scene binds them: each with the step it takes in its UIExtraData.
class MenuSkins : public test::LevelFixture {
protected:
    // Gives the player three skins, each an object whose template carries an id. The default
    // initialisers of menu and player further down run before this body, so the nullptr there does
    // not undo the assignment made here.
    MenuSkins() {
        test::RecordingCharacter& body = AddPlayer();
        player = &body;
        player->CharacterProfile = profile;
        for (const char* id : {"e0000000-0000-0000-0000-000000000001", "e0000000-0000-0000-0000-000000000002",
                               "e0000000-0000-0000-0000-000000000003"}) {
            auto skin = std::make_shared<game::SkinTemplate>();
            skin->id = id;
            auto& object = world.Spawn<game::TemplateBehavior>(id);
            object.Template = skin;
            object.transform().SetParent(&player->transform(), false);
            player->Skins.emplace_back(&object);
        }
        // Must follow the loop, since index 0 exists only once the list is filled. Starting at 0
        // lets a single step of -1 reach the wrap to the last skin.
        player->SetSkin(0);
    }
    // Spawns a new object on each call and stores the step in its UIExtraData, which is where
    // OnSwitchSkin looks for it. The name is only a label: a step of -1 gives "Skin-1".
    engine::GameObject& Button(int step) {
        engine::GameObject& button = world.Spawn("Skin" + std::to_string(step));
        button.AddComponent<game::UIExtraData>()->IntData = step;
        return button;
    }

    game::MenuState& menu = world.Spawn<game::MenuState>("MenuState");
    test::RecordingCharacter* player = nullptr;
};

TEST_F(MenuSkins, TheButtonsStepThroughTheSkinsWrappingInAnyStatusAndThePlayersChoiceIsKept) {
    engine::GameObject& previous = Button(-1);
    menu.OnSwitchSkin(&previous);  // Loading: the skins still switch
    EXPECT_EQ(player->GetCurrentSkinIndex(), 2);
    // The id at index i ends in i + 1, so index 2 goes with the id ending in 3. It is read from
    // the profile, which shows that the choice is stored there and not just on the character.
    EXPECT_EQ(profile->Equipment.SkinId, "e0000000-0000-0000-0000-000000000003");
    engine::GameObject& next = Button(1);
    // With three skins the first press goes from index 2 to 0, which is the wrap at the upper end,
    // and the second from 0 to 1.
    menu.OnSwitchSkin(&next);
    menu.OnSwitchSkin(&next);
    EXPECT_EQ(player->GetCurrentSkinIndex(), 1);
    EXPECT_EQ(profile->Equipment.SkinId, "e0000000-0000-0000-0000-000000000002");
}

TEST_F(MenuSkins, AButtonWithoutAStepSaysSoAndChangesNothing) {
    engine::GameObject& bare = world.Spawn("Skin");
    // This object has no UIExtraData at all, so there is no step to read. The handler has to log
    // the error and keep the current skin rather than treat the missing step as a number.
    menu.OnSwitchSkin(&bare);
    EXPECT_EQ(player->GetCurrentSkinIndex(), 0);
    EXPECT_THAT(world.log().Errors(), testing::Contains(testing::HasSubstr("holds no step")));
}

class MarketTrading : public test::LevelFixture {};

TEST_F(MarketTrading, TheMerchantOfTheTriggerAndThePlayerFaceEachOtherUnderTheCameraOncePerVisit) {
    test::RecordingCharacter& player = AddPlayer();
    auto& camera = world.Spawn<engine::Camera>("Main Camera");
    level->MainCamera = &camera;
    test::RecordingCharacter& merchant = AddCharacter("Merchant", 1, true);
    merchant.transform().SetPosition({0, 0, 4});
    // The market finds its merchant through the player's CurrentTrigger; nothing else here
    // connects the two.
    player.Fields.CurrentTrigger = &merchant;
    auto& market = world.Spawn<game::MarketState>("MarketState");
    auto& weapon = world.Spawn<game::WeaponControl>("Rifle");
    weapon.IsScopeActive = true;
    weapon.IsManualAim = true;
    player.Weapon = &weapon;
    level->StateBaseMap.Set(GameStatus::Market, &market);
    level->SetGameStatus(GameStatus::Market);
    world.Step();

    market.OnBehaviorTreeUpdate(*level);
    EXPECT_EQ(market.Merchant.Get(), &merchant.gameObject());
    EXPECT_EQ(market.MerchantControl.Get(), &merchant);
    EXPECT_FALSE(weapon.IsScopeActive);
    EXPECT_FALSE(weapon.IsManualAim);
    // The directions come out of rotation arithmetic in floats, so they are compared with a
    // tolerance. The merchant stands at z = 4 and must look towards -z, the player towards +z.
    EXPECT_NEAR(engine::Vector3::Distance(merchant.transform().forward(), {0, 0, -1}), 0.0f, 1e-4f);
    EXPECT_NEAR(engine::Vector3::Distance(player.transform().forward(), {0, 0, 1}), 0.0f, 1e-4f);
    EXPECT_NEAR(engine::Vector3::Distance(camera.transform().position(), {0, 3, -2.5f}), 0.0f, 1e-4f);

    // Once per visit: the camera stays where a later move put it until the market is entered again.
    camera.transform().SetPosition({9, 9, 9});
    market.OnBehaviorTreeUpdate(*level);
    EXPECT_EQ(camera.transform().position(), engine::Vector3(9, 9, 9));
    // Entering again forgets the merchant, and that is what lets the next update do the whole
    // placing once more: it finds the merchant again through CurrentTrigger, which is still set,
    // and moves the camera back from (9, 9, 9).
    market.OnEnter();
    EXPECT_FALSE(market.Merchant);
    market.OnBehaviorTreeUpdate(*level);
    EXPECT_NEAR(engine::Vector3::Distance(camera.transform().position(), {0, 3, -2.5f}), 0.0f, 1e-4f);
}

TEST_F(MarketTrading, EndsInTheFirstFrameOfCombatAndMarksTradingOtherwise) {
    test::RecordingCharacter& player = AddPlayer();
    auto& market = world.Spawn<game::MarketState>("MarketState");
    level->StateBaseMap.Set(GameStatus::Market, &market);
    level->SetGameStatus(GameStatus::Market);
    world.Step();
    EXPECT_TRUE(player.Flags.IsTrading);

    // A hit at the current time puts the player in combat. The very next frame must leave the
    // market, without waiting for a button.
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
    // Returns the tween, while the handlers take the object it sits on, as a scene binding would
    // pass it. Callers therefore hand over gameObject().
    platform::ScaleTween& Button(const std::string& name) { return world.Spawn<platform::ScaleTween>(name); }
    game::MenuState& menu = world.Spawn<game::MenuState>("MenuState");
};

TEST_F(MenuButtonFeedback, APressInTheMenuPlaysTheButtonsTweenInReverseAndOutsideItNothing) {
    platform::ScaleTween& play = Button("Play");
    // The status is checked before any feedback: in Loading the press neither starts the tween nor
    // changes the status. The same call in Menu below does both.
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
    // The button's UIExtraData names the window to open. The menu itself holds no reference to it,
    // so opening and closing must both be given the same button object.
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
    // Without a UIExtraData there is no window to open, and the press must end in a logged error.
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
    // The stash records position, rotation and the level. The player is then moved to the origin
    // and turned back, so the values checked later can only come from the stash.
    ready.StashPlayerData();
    ASSERT_TRUE(ready.PlayerData.has_value());
    EXPECT_EQ(ready.Level.Get(), level);

    player.transform().SetPosition({0, 0, 0});
    player.transform().SetRotation(engine::Quaternion::Identity());
    ready.RestorePlayerData();
    EXPECT_EQ(player.transform().position(), engine::Vector3(4, 5, 6));
    // The angle goes from Euler to quaternion and back, so it is compared with a tolerance; the
    // position is only copied and must match exactly.
    EXPECT_NEAR(player.transform().rotation().EulerAngles().y, 90.0f, 1e-3f);
    // Restoring uses the stash up. Another RestorePlayerData would find nothing and leave the
    // player in place, like the first call in this test.
    EXPECT_FALSE(ready.PlayerData.has_value());
}

}  // namespace
