/*
 * Checks the display's buttons for healing, looting, leaving, the camera, interaction and options,
 * along with the blur and the pause key. The fixture wires each of its buttons to the display's
 * handler and counts clicks by button name. Some tests call a handler directly, while the key
 * tests tap a key and let a frame turn it into a click. Results are read from the hero, from the
 * stub of the level's side, which counts restarts and pauses, or from the log. Most of the tests
 * first need a hero with a profile, and the leaving tests also set how long ago it fought.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/core/CharacterProfile.h"
#include "game/core/LevelPostProcessing.h"
#include "game/ui/ModalWindowView.h"
#include "game/ui/UIElementController.h"
#include "game/world/camera/ThirdPersonCamera.h"
#include "tests/game/ui/HUDFixture.h"

namespace test {
namespace {

using testing::HasSubstr;

// The display's buttons beyond the weapon actions, with the level's side and the hero's profile.
class HUDButtonsTest : public HUDControllerTest {
protected:
    // The base class owns the world and is built first, so the stub can already be spawned in the
    // initialiser list and bound to the reference.
    HUDButtonsTest() : side(world.Spawn<LevelSideStub>("LevelSide")) {
        hud->healButton = &AddButton("Heal", [this] { hud->ButtonHeal(); });
        hud->lootButton = &AddButton("Loot", [this] { hud->OnLoot(); });
        hud->mapButton = &AddButton("Map", [this] { hud->ButtonExit(); });
        hud->cameraViewButton = &AddButton("Camera", [this] { hud->ToggleCamera(); });
        hud->cameraAutoButton = &AddButton("AutoFollow", [this] { hud->ToggleCameraAutoFollow(); });
        hud->buttonGameStatusTrigger = &AddButton("Interaction", [this] { hud->ButtonGameStatusTrigger(); });
        // The auto-follow tint is read back from an image on the button's own object, so that
        // object needs one.
        hud->cameraAutoButton->gameObject().AddComponent<engine::Image>();
    }

    CharacterControl& ProfiledHero() {
        CharacterControl& hero = Hero();
        hero.CharacterProfile = std::make_shared<game::CharacterProfile>();
        return hero;
    }
    // The latest of the times that keep a character in combat lies `ago` seconds back.
    static void LastFought(CharacterControl& hero, float ago) {
        // All five times are moved together, because one left at a recent value would still count
        // as fighting. With `ago` at 10 the leave button restarts without asking; at 0.1 the same
        // press opens the window.
        const float at = engine::Time::time() - ago;
        hero.Timings.lastDamageDone = hero.Timings.lastFire = hero.Timings.spawnTime =
            hero.Timings.lastAlert = hero.Timings.lastHit = at;
    }
    game::ModalWindowView& Window() {
        engine::GameObject& object = world.Spawn("ModalDialog");
        // The window starts out inactive, so that finding it on after ButtonExit shows that the
        // press opened it.
        object.SetActive(false);
        auto* window = object.AddComponent<game::ModalWindowView>();
        hud->ModalDialog = window;
        return *window;
    }

    LevelSideStub& side;
};

// Each key of the display's own bindings clicks its button once the state shows the button.
struct KeyCase {
    const char* name;
    engine::KeyCode key;
    const char* button;
    // A plain function pointer, so the lambdas in the table capture nothing and get the hero and
    // the fixture as arguments. HUDKeys is declared after this struct, which is why the base type
    // stands here and the Heal case casts down to HUDKeys.
    void (*state)(CharacterControl& hero, HUDButtonsTest& test);
};
class HUDKeys : public HUDButtonsTest, public testing::WithParamInterface<KeyCase> {
public:
    // Public because the lambda that calls it belongs to the case table and not to the fixture.
    void GiveBandage(CharacterControl& hero) { Give(hero, bandage, 2); }
};

TEST_P(HUDKeys, ClickTheirButtonOnceItShows) {
    CharacterControl& hero = ProfiledHero();
    LastFought(hero, 10.0f);
    source->TapKey(GetParam().key);
    Frame();
    EXPECT_EQ(clicks[GetParam().button], 0) << "hidden before the state that shows it";
    GetParam().state(hero, *this);
    // This frame has to come before the second tap: the refresh shows the button, and a key has no
    // effect on a button that is still hidden.
    Frame();
    source->TapKey(GetParam().key);
    Frame();
    EXPECT_EQ(clicks[GetParam().button], 1);
}

// Loot and interaction share the key T. Which of them is clicked depends on the button the hero's
// state has brought up, so each case sets only the state for its own button.
INSTANTIATE_TEST_SUITE_P(Bindings, HUDKeys,
                         testing::Values(KeyCase{"Heal", engine::KeyCode::H, "Heal",
                                                 [](CharacterControl& hero, HUDButtonsTest& t) {
                                                     static_cast<HUDKeys&>(t).GiveBandage(hero);
                                                 }},
                                         KeyCase{"UseLoots", engine::KeyCode::T, "Loot",
                                                 [](CharacterControl& hero, HUDButtonsTest&) {
                                                     hero.Fields.LootTime = engine::Time::time() + 10.0f;
                                                 }},
                                         KeyCase{"UseInteracts", engine::KeyCode::T, "Interaction",
                                                 [](CharacterControl& hero, HUDButtonsTest&) {
                                                     // The trigger only has to be set for the button to
                                                     // appear, so the hero stands in as its own trigger.
                                                     hero.Fields.GameStatusTrigger = &hero;
                                                 }}),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(HUDButtonsTest, HealAsksTheUseHandlerForTheFirstAidEntry) {
    CharacterControl& hero = ProfiledHero();
    const game::InventoryItemRef bandages = Give(hero, bandage, 2);
    game::InventoryItemRef asked;
    hero.ItemUse.Subscribe(hero, [&asked](game::InventoryItemRef entry, bool) { asked = entry; });
    hud->ButtonHeal();
    EXPECT_EQ(asked, bandages);
}

TEST_F(HUDButtonsTest, LeavingOutOfCombatGoesOnceAndEndsARunningUseFirst) {
    CharacterControl& hero = ProfiledHero();
    LastFought(hero, 10.0f);
    // The use has five seconds left, so it can only be over after two frames because leaving ended
    // it. IsExiting covers the time in between: it turns the second press away and is cleared once
    // the single restart has been made.
    hero.Timings.useStartTime = engine::Time::time();
    hero.Timings.useEndTime = engine::Time::time() + 5.0f;
    hud->ButtonExit();
    hud->ButtonExit();  // a second press while the use is being ended starts nothing more
    EXPECT_TRUE(hud->IsExiting);
    Frame();
    Frame();
    EXPECT_FALSE(hero.IsUsing());
    EXPECT_EQ(side.restarts, 1);
    EXPECT_FALSE(hud->IsExiting);
}

TEST_F(HUDButtonsTest, LeavingInCombatAsksFirstAndOnlyAConfirmationKills) {
    CharacterControl& hero = ProfiledHero();
    game::ModalWindowView& window = Window();
    LastFought(hero, 0.1f);
    hud->ButtonExit();
    ASSERT_TRUE(window.isOn());
    EXPECT_EQ(window.title(), "Combat");
    EXPECT_THAT(window.description(), HasSubstr("Are you ready to die?"));
    window.onCancel().Invoke();
    EXPECT_FALSE(window.isOn());
    EXPECT_FALSE(hero.IsDead());
    EXPECT_EQ(side.restarts, 0);

    // A cancelled question must leave nothing behind, so the same press has to open the window
    // again.
    hud->ButtonExit();
    ASSERT_TRUE(window.isOn());
    window.onConfirm().Invoke();
    EXPECT_FALSE(window.isOn());
    EXPECT_TRUE(hero.IsDead());
    EXPECT_EQ(side.restarts, 1);
}

TEST_F(HUDButtonsTest, APlayerKilledWhileTheLeaveWindowStandsOpenDiesOnce) {
    CharacterControl& hero = ProfiledHero();
    game::ModalWindowView& window = Window();
    LastFought(hero, 0.1f);
    hud->ButtonExit();
    hero.Death();
    window.onConfirm().Invoke();
    // IsDead would be true after one death or two, so the deaths are counted by their lines in the
    // log. The confirmation still restarts the level.
    int deaths = 0;
    for (const std::string& line : world.log().Infos())
        if (line.find("died, slain by") != std::string::npos) ++deaths;
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(side.restarts, 1);
}

TEST_F(HUDButtonsTest, TheCameraButtonTakesTheNextConfigurationAndDropsTheOverride) {
    CharacterControl& hero = ProfiledHero();
    auto& camera = world.Spawn<game::ThirdPersonCamera>("Camera");
    for (const char* name : {"Near", "Far"}) {
        camera.CameraConfigCollection.push_back(std::make_shared<game::CameraConfig>());
        camera.CameraConfigCollection.back()->DisplayName = name;
    }
    camera.ConfigOverride = std::make_shared<game::CameraConfig>();
    // With two configurations the index goes from 0 to 1 and then wraps back to 0. The override is
    // set beforehand, because it would otherwise hide the configuration that was chosen.
    hero.CharacterProfile->CameraSetting = 0;
    hud->ToggleCamera();
    EXPECT_EQ(hero.CharacterProfile->CameraSetting, 1);
    EXPECT_EQ(camera.Config, camera.CameraConfigCollection[1]);
    EXPECT_FALSE(camera.IsConfigOverride());
    hud->ToggleCamera();
    EXPECT_EQ(hero.CharacterProfile->CameraSetting, 0);

    // With an empty collection there is no next index to take, so the press must end in a logged
    // error.
    camera.CameraConfigCollection.clear();
    hud->ToggleCamera();
    EXPECT_THAT(world.log().Errors(), testing::Contains(HasSubstr("no configurations")));
}

TEST_F(HUDButtonsTest, AutoFollowForgetsTheManualLookAndTintsItsButton) {
    CharacterControl& hero = ProfiledHero();
    hero.Fields.lookRotation = {10.0f, 30.0f, 0.0f};
    hud->ToggleCameraAutoFollow();
    EXPECT_TRUE(hero.CharacterProfile->CameraAutoFollow);
    EXPECT_EQ(hero.Fields.lookRotation, engine::Vector3::Zero());
    EXPECT_EQ(hud->cameraAutoButton->gameObject().GetComponent<engine::Image>()->color.r, 1.0f);
    // Red is 1.0 while following is on and 0.5 while it is off, so both directions of the switch
    // are checked.
    hud->ToggleCameraAutoFollow();
    EXPECT_EQ(hud->cameraAutoButton->gameObject().GetComponent<engine::Image>()->color.r, 0.5f);
}

TEST_F(HUDButtonsTest, OptionsShowTheirScreenOrSayThereIsNone) {
    // No screen has been assigned yet, so this press may only report the fact.
    hud->ButtonOptions();
    EXPECT_THAT(world.log().Errors(), testing::Contains(HasSubstr("no options screen")));
    engine::GameObject& screen = world.Spawn("Options");
    screen.SetActive(false);
    hud->optionsScreen = screen.AddComponent<game::UIElementController>();
    hud->ButtonOptions();
    EXPECT_TRUE(screen.activeSelf());
}

TEST_F(HUDButtonsTest, TheBlurComesInFastBehindThePauseAndGoesSlowly) {
    ProfiledHero();
    auto& post = world.Spawn<game::LevelPostProcessing>("PostProcessing");
    hud->IsInventoryOpen = true;
    // More than 0.3 after 0.05 s and full after 0.15 s: the blur comes in several times faster
    // than it leaves.
    Wait(0.05f);
    EXPECT_GT(post.BlurAmount, 0.3f);
    EXPECT_TRUE(post.Blur);
    Wait(0.1f);
    EXPECT_EQ(post.BlurAmount, 1.0f);
    hud->IsInventoryOpen = false;
    // After 0.2 s about 1 - 0.2 * 2.5 = 0.5 is left. After 0.5 s the sum would be -0.25, so the
    // amount has to stop at exactly 0 and the effect has to switch off.
    Wait(0.2f);
    EXPECT_GT(post.BlurAmount, 0.2f);  // 2.5 a second on the way out
    Wait(0.3f);
    EXPECT_EQ(post.BlurAmount, 0.0f);
    EXPECT_FALSE(post.Blur);
}

TEST_F(HUDButtonsTest, ThePauseKeyActsWhileThePauseMenuCoversTheControls) {
    ProfiledHero();
    source->TapKey(engine::KeyCode::P);
    Frame();
    EXPECT_EQ(side.pauses, 1);
}

}  // namespace
}  // namespace test
