#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : output(test::InstallNullOutput()) {}

    AudioSource& MakeSource(float seconds = 1.0f) {
        AudioSource& source = world.Spawn<AudioSource>("Source");
        source.clip = test::ConstantClip(0.5f, seconds);
        return source;
    }

    test::TestWorld world;
    NullAudioOutput& output;
};

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsTheClipAndItsOneShots) {
    AudioSource& source = MakeSource();
    source.playOnAwake = false;
    source.Play();
    source.PlayOneShot(test::ConstantClip(0.1f, 1.0f));
    world.Step();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.gameObject().SetActive(true);
    world.Step();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(output.LastPeak(), 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysFromTheStartAtEachActivation) {
    GameObject& object = world.Spawn("Radio");
    object.SetActive(false);
    AudioSource& source = *object.AddComponent<AudioSource>();
    source.clip = test::ConstantClip(0.5f, 2.0f);
    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    world.Steps(30);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSourceTest, AOneShotCountsAsPlayingUntilItEnds) {
    AudioSource& source = MakeSource();
    source.PlayOneShot(test::ConstantClip(0.5f, 0.1f), 0.5f);
    EXPECT_TRUE(source.isPlaying());
    world.Step(0.05f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(output.LastPeak(), 0.25f, 1e-6f);
    world.Step(0.1f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayScheduledStartsWhenTheAudioClockGetsThere) {
    AudioSource& source = MakeSource();
    world.Step(0.25f);
    source.PlayScheduled(AudioSettings::dspTime() + 0.5);
    world.Step(0.25f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_EQ(output.LastPeak(), 0.0f);
    world.Step(0.5f);
    EXPECT_NEAR(source.time(), 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, SoundRunsOnRealTimeWhateverTheTimeScale) {
    AudioSource& source = MakeSource(10.0f);
    Time::SetTimeScale(0.0f);
    world.Step();
    source.Play();
    world.Steps(60);
    EXPECT_NEAR(source.time(), 1.0f, 1e-3f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionUntilUnPause) {
    AudioSource& source = MakeSource();
    source.Play();
    world.Step(0.25f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    world.Step(0.25f);
    EXPECT_NEAR(source.time(), 0.25f, 1e-4f);
    EXPECT_EQ(output.LastPeak(), 0.0f);
    source.UnPause();
    world.Step(0.25f);
    EXPECT_NEAR(source.time(), 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, AClipThatDoesNotLoopStopsAtItsEndAndRewinds) {
    AudioSource& source = MakeSource(0.5f);
    source.Play();
    world.Step(0.75f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSourceTest, ALoopingClipGoesRound) {
    AudioSource& source = MakeSource(0.5f);
    source.loop = true;
    source.Play();
    world.Step(0.75f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, PlayingWithoutAClipOrWhileDisabledIsLoggedAndDoesNothing) {
    AudioSource& source = world.Spawn<AudioSource>("Mute");
    source.Play();
    source.clip = test::ConstantClip(0.5f, 1.0f);
    source.SetEnabled(false);
    source.Play();
    source.PlayOneShot(source.clip);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_THAT(world.log().Warnings(), ElementsAre(HasSubstr("without a clip"), HasSubstr("disabled source"),
                                                    HasSubstr("disabled source")));
}

TEST_F(AudioSourceTest, TheAudioClockCountsMixedFramesAndKeepsItsTimeAcrossOutputs) {
    world.Steps(600);
    EXPECT_DOUBLE_EQ(AudioSettings::dspTime(), 10.0);
    EXPECT_EQ(output.framesSubmitted(), 480000);
    AudioSystem::Get().SetOutput(std::make_unique<NullAudioOutput>(44100));
    EXPECT_DOUBLE_EQ(AudioSettings::dspTime(), 10.0);
    world.Step(0.5f);
    EXPECT_DOUBLE_EQ(AudioSettings::dspTime(), 10.5);
}

struct DistanceCase {
    AudioRolloffMode mode;
    float distance;
    float gain;
    friend void PrintTo(const DistanceCase& c, std::ostream* out) {
        *out << (c.mode == AudioRolloffMode::Linear ? "Linear" : "Logarithmic") << " at " << c.distance
             << " m: gain " << c.gain;
    }
};

class Rolloff : public AudioSourceTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(Rolloff, APlacedSourceFadesWithDistanceFromTheListener) {
    world.Spawn<AudioListener>("Ears");
    AudioSource& source = MakeSource();
    source.spatialBlend = 1.0f;
    source.rolloffMode = GetParam().mode;
    source.minDistance = 2.0f;
    source.maxDistance = 10.0f;
    source.transform().SetPosition({0.0f, 0.0f, GetParam().distance});
    source.Play();
    world.Step(0.1f);
    EXPECT_NEAR(output.LastPeak(), 0.5f * GetParam().gain, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Distances, Rolloff,
                         ::testing::Values(DistanceCase{AudioRolloffMode::Linear, 1.0f, 1.0f},
                                           DistanceCase{AudioRolloffMode::Linear, 6.0f, 0.5f},
                                           DistanceCase{AudioRolloffMode::Linear, 12.0f, 0.0f},
                                           DistanceCase{AudioRolloffMode::Logarithmic, 2.0f, 1.0f},
                                           DistanceCase{AudioRolloffMode::Logarithmic, 4.0f, 0.5f},
                                           DistanceCase{AudioRolloffMode::Logarithmic, 40.0f, 0.2f}));

TEST_F(AudioSourceTest, APlacedSourceOnTheListenersRightIsHeardOnTheRight) {
    world.Spawn<AudioListener>("Ears");
    AudioSource& source = MakeSource();
    source.spatialBlend = 1.0f;
    source.transform().SetPosition({1.0f, 0.0f, 0.0f});
    source.Play();
    world.Step(0.1f);
    EXPECT_EQ(output.lastBlock()[0], 0.0f);
    EXPECT_NEAR(output.lastBlock()[1], 0.5f, 1e-6f);
}

TEST_F(AudioSourceTest, WithoutAListenerAPlacedSourceIsHeardUnplaced) {
    AudioSource& source = MakeSource();
    source.spatialBlend = 1.0f;
    source.transform().SetPosition({100.0f, 0.0f, 0.0f});
    source.Play();
    world.Step(0.1f);
    EXPECT_NEAR(output.LastPeak(), 0.5f, 1e-6f);
}

}  // namespace
}  // namespace engine
