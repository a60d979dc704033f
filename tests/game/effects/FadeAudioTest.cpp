/*
 * Exercises volume fades on one audio source: in, out, one replacing the other, and with zero
 * time. The fader changes the volume as the world steps, and the tests read it midway and after
 * the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/effects/FadeAudio.h"
#include "tests/support/TestWorld.h"

namespace {

class Fade : public testing::Test {
protected:
    // The volume is 0.8 rather than 1 so that a fade to full volume would be noticed. The
    // one-second clip loops and cannot run out by itself.
    Fade() {
        engine::GameObject& object = world.Spawn("Music");
        source = object.AddComponent<engine::AudioSource>();
        source->clip = engine::AudioClip::Create("Loop", 8000, 1, 8000);
        source->loop = true;
        source->volume = 0.8f;
        fader = object.AddComponent<game::FadeAudio>();
        fader->audioSource = source;
    }

    test::TestWorld world;
    engine::AudioSource* source = nullptr;
    game::FadeAudio* fader = nullptr;
};

TEST_F(Fade, FadesInFromSilenceToTheCreationVolume) {
    fader->FadeIn(0.5f);
    EXPECT_TRUE(source->isPlaying());
    // About 0.25 s of a 0.5 s fade has passed, so an even fade would be near 0.4; the bounds leave
    // room around that.
    world.Steps(15);
    EXPECT_GT(source->volume, 0.2f);
    EXPECT_LT(source->volume, 0.7f);
    world.Steps(30);
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
}

TEST_F(Fade, AFadeInTakesOverARunningFadeOut) {
    source->Play();
    fader->FadeOut(1.0f);
    world.Steps(20);
    EXPECT_LT(source->volume, 0.8f);
    // The target must still be 0.8, not the lowered volume at which this fade starts.
    fader->FadeIn(0.2f);
    world.Steps(30);
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
    EXPECT_TRUE(source->isPlaying());
}

// Time 0 with no authored fade time would divide by zero; the fade reaches its end at once instead.
TEST_F(Fade, AZeroTimeReachesTheEndAtTheFirstStep) {
    fader->FadeIn(0.0f);
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
    fader->FadeOut(0.0f);
    EXPECT_FALSE(std::isnan(source->volume));
    EXPECT_FLOAT_EQ(source->volume, 0.0f);
    // The volume has reached its end inside the call, but the source's stop is checked after a
    // step.
    world.Step();
    EXPECT_FALSE(source->isPlaying());
}

// The fader exists before its source, so it cannot have learned the target volume at creation. The
// value 0.6 differs from the fixture's 0.8 to show whose volume is used.
TEST_F(Fade, ASourceGivenAfterCreationFadesToItsOwnVolume) {
    engine::GameObject& object = world.Spawn("Late");
    game::FadeAudio* late = object.AddComponent<game::FadeAudio>();
    engine::AudioSource* lateSource = object.AddComponent<engine::AudioSource>();
    lateSource->clip = source->clip;
    lateSource->volume = 0.6f;
    late->audioSource = lateSource;
    late->FadeIn(0.1f);
    world.Steps(20);
    EXPECT_FLOAT_EQ(lateSource->volume, 0.6f);
}

}  // namespace
