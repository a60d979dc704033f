/*
 * Checks when switching a panel on or off plays its show or hide clip through a separate effects
 * object. The fixture builds that object from a JSON blueprint, keeps its audio source, and spawns
 * the panel with both clips set. Tests switch the panel through Sounds and read the outcome from
 * the source. The component remembers its first show and first hide, so the order of calls in a
 * test decides what is heard.
 */
#include <gtest/gtest.h>

#include "engine/assets/Blueprint.h"
#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/audio/AudioSource.h"
#include "game/effects/EffectsRegistration.h"
#include "game/effects/ParticleFXSystem.h"
#include "game/ui/EnableDisableAudioFX.h"
#include "tests/support/TestWorld.h"

namespace {

// A panel with show and hide sounds, and the effects system whose interface source plays them.
class EnableDisableAudioFXTest : public testing::Test {
protected:
    EnableDisableAudioFXTest() {
        engine::RegisterAudioTypes();
        game::RegisterEffectsTypes();
        engine::JsonReader reader("Effects.json");
        const auto blueprint = engine::Blueprint::FromJson(engine::Json::parse(R"({
            "name": "Effects", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}},
                {"type": "ParticleFXSystem", "fields": {"DefaultPreloadCount": 0}}]})"),
                                                           reader);
        source = blueprint->Instantiate()->GetComponent<engine::AudioSource>();
        engine::GameObject& panel = world.Spawn("Panel");
        // The panel starts inactive, so the first Sounds(true) of a test is a real change of
        // state.
        panel.SetActive(false);
        sounds = panel.AddComponent<game::EnableDisableAudioFX>();
        sounds->OnShow_FX = engine::AudioClip::Create("Show", 800, 1, 8000);
        sounds->OnHide_FX = engine::AudioClip::Create("Hide", 800, 1, 8000);
    }
    // Switches the panel and answers whether that made a sound.
    bool Sounds(bool active) {
        // Without the stop, a clip still playing from the last switch would be taken for a new
        // sound.
        source->Stop();
        sounds->gameObject().SetActive(active);
        return source->isPlaying();
    }

    test::TestWorld world;
    engine::AudioSource* source = nullptr;
    game::EnableDisableAudioFX* sounds = nullptr;
};

TEST_F(EnableDisableAudioFXTest, TheFirstShowAndTheFirstHideAreSilentThenEachSounds) {
    EXPECT_FALSE(Sounds(true));
    EXPECT_FALSE(Sounds(false));
    // Show and hide each use up their own silent first time, so sound begins with the second
    // round.
    EXPECT_TRUE(Sounds(true));
    EXPECT_TRUE(Sounds(false));
    EXPECT_FALSE(sounds->IsFirstEnable);
    EXPECT_FALSE(sounds->IsFirstDisable);
}

TEST_F(EnableDisableAudioFXTest, WithoutSkipFirstTheFirstShowSounds) {
    sounds->SkipFirst = false;
    EXPECT_TRUE(Sounds(true));
    EXPECT_TRUE(Sounds(false));
}

TEST_F(EnableDisableAudioFXTest, AMissingClipOrEffectsSystemIsSilent) {
    sounds->SkipFirst = false;
    sounds->OnHide_FX = nullptr;
    EXPECT_TRUE(Sounds(true));
    EXPECT_FALSE(Sounds(false));
    // The show clip is still set, so only the inactive effects object can account for the silence
    // that follows.
    source->gameObject().SetActive(false);
    EXPECT_FALSE(Sounds(true));
}

}  // namespace
