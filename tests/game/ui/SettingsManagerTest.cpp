/*
 * Runs SettingsManager::ApplySettings on a fresh profile and checks what it leaves in the
 * profile's video settings, the engine's screen size and the mixer's parameters. The mixer is
 * reached through the spawned ParticleFXSystem, and the render size is scaled from the static
 * NativeResolution. The resolution tests therefore set the screen to the device's size before
 * their first ApplySettings, because that call takes the current size as the native one.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Screen.h"
#include "game/effects/ParticleFXSystem.h"
#include "game/ui/SettingsManager.h"
#include "tests/support/TestWorld.h"

namespace {

using game::SettingsManager;

std::shared_ptr<engine::AudioMixer> FiveGroupMixer() {
    engine::JsonReader reader("mixer");
    const engine::Json json = engine::Json::parse(R"({
        "parameters": {"Master": 0, "UI": 0, "FX": 0, "Ambient": 0, "Music": 0},
        "groups": {"name": "Master", "volume": "Master", "children": [
            {"name": "UI", "volume": "UI"}, {"name": "FX", "volume": "FX"},
            {"name": "Ambient", "volume": "Ambient"}, {"name": "Music", "volume": "Music"}]}})");
    return engine::AudioMixer::FromJson(json, reader);
}

class Settings : public testing::Test {
protected:
    test::TestWorld world;
    game::BaseProfile profile;
    std::shared_ptr<engine::AudioMixer> mixer = FiveGroupMixer();

    Settings() {
        // Static state outlives a test: a size remembered from an earlier one would be the base
        // for scaling here.
        SettingsManager::NativeResolution.reset();
        world.Spawn<game::ParticleFXSystem>("ParticleFXSystem").mixer = mixer;
    }
    ~Settings() override { SettingsManager::NativeResolution.reset(); }

    float Level(const char* parameter) const {
        float value = 0.0f;
        EXPECT_TRUE(mixer->GetFloat(parameter, value));
        return value;
    }
};

struct FirstRun {
    int nativeWidth, nativeHeight;
    int resolution;
    int width, height;  // the render size it sets
};

class FirstRunChoice : public Settings, public testing::WithParamInterface<FirstRun> {};

// Resolution counts tenths of the native size. At 1440 x 900, 8 would give 1152 pixels, under
// 1280, so 9 is picked and the screen becomes 1296 x 810. A screen narrower than 1280, such as 800
// x 600, reaches it at no scale and stays at 10.
TEST_P(FirstRunChoice, PicksTheSmallestScaleThatStaysAt1280PixelsWide) {
    const FirstRun& c = GetParam();
    engine::Screen::SetResolution(c.nativeWidth, c.nativeHeight, false);
    SettingsManager::ApplySettings(profile);
    EXPECT_EQ(profile.Settings.Video.Resolution, c.resolution);
    EXPECT_TRUE(profile.Settings.Video.BestResolution);
    EXPECT_EQ(engine::Screen::width(), c.width);
    EXPECT_EQ(engine::Screen::height(), c.height);
}

INSTANTIATE_TEST_SUITE_P(Devices, FirstRunChoice,
                         testing::Values(FirstRun{2560, 1440, 5, 1280, 720},
                                         FirstRun{1440, 900, 9, 1296, 810}, FirstRun{1600, 900, 8, 1280, 720},
                                         FirstRun{1280, 720, 10, 1280, 720},
                                         FirstRun{800, 600, 10, 800, 600}));

TEST_F(Settings, RenderSizeIsComputedInIntegers) {
    engine::Screen::SetResolution(1920, 1080, false);
    profile.Settings.Video = {true, 7};
    SettingsManager::ApplySettings(profile);
    // 1920 * 7 / 10 = 1344 and 1080 * 7 / 10 = 756.
    EXPECT_EQ(engine::Screen::width(), 1344);
    EXPECT_EQ(engine::Screen::height(), 756);
}

TEST_F(Settings, TenChosenLaterRestoresTheNativeSizeAndStays) {
    engine::Screen::SetResolution(2560, 1440, false);
    SettingsManager::ApplySettings(profile);
    ASSERT_EQ(profile.Settings.Video.Resolution, 5);
    // The first call left BestResolution true, so this 10 stands and is not turned back into 5.
    // The screen is at 1280 x 720 by now; 2560 x 1440 can only come from the remembered native
    // size.
    profile.Settings.Video.Resolution = 10;
    SettingsManager::ApplySettings(profile);
    EXPECT_EQ(profile.Settings.Video.Resolution, 10);
    EXPECT_EQ(engine::Screen::width(), 2560);
    EXPECT_EQ(engine::Screen::height(), 1440);
}

TEST_F(Settings, OnlyOneDimensionDifferingLeavesTheScreenAlone) {
    engine::Screen::SetResolution(1920, 1080, false);
    profile.Settings.Video = {true, 10};
    SettingsManager::ApplySettings(profile);
    // The native size is still 1920 x 1080, so a 7 asks for 1344 x 756. The width already matches
    // and only the height differs, which is not enough to change the screen.
    engine::Screen::SetResolution(1344, 1080, false);
    profile.Settings.Video.Resolution = 7;
    SettingsManager::ApplySettings(profile);
    EXPECT_EQ(engine::Screen::width(), 1344);
    EXPECT_EQ(engine::Screen::height(), 1080);
}

TEST_F(Settings, VolumesBecomeNaturalLogDecibelsInEveryGroup) {
    profile.Settings.Audio = {1.0f, 0.5f, 0.25f, 0.0f, 0.75f};  // Master, FX, UI, Ambient, Music
    SettingsManager::ApplySettings(profile);
    EXPECT_FLOAT_EQ(Level("Master"), 0.0f);
    // 20 * ln(0.5) = -13.86; a base-10 logarithm would give -6.02.
    EXPECT_NEAR(Level("FX"), -13.8629436f, 1e-4f);
    EXPECT_NEAR(Level("UI"), 20.0f * std::log(0.25f), 1e-4f);
    // The logarithm of 0 is minus infinity. It needs an exact comparison, since the difference of
    // two infinities is NaN and fails EXPECT_NEAR.
    EXPECT_EQ(Level("Ambient"), -std::numeric_limits<float>::infinity());
    EXPECT_NEAR(Level("Music"), 20.0f * std::log(0.75f), 1e-4f);
    EXPECT_EQ(mixer->FindGroup("Ambient")->Gain(), 0.0f);
}

TEST_F(Settings, WithoutAMixerTheVolumesAreReported) {
    game::ParticleFXSystem::Instance()->mixer = nullptr;
    SettingsManager::ApplySettings(profile);
    // One warning stands for the whole call, not one for each of the five volumes.
    EXPECT_EQ(world.log().Warnings().size(), 1u);
}

}  // namespace
