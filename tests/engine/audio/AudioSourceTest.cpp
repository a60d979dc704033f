/*
 * Plays clips of constant level through AudioSource components into a null output, then checks
 * play state, clip position and the mixed samples. The world step moves the audio clock and mixes
 * a block, so a test sets up a source, steps a known time and compares. A default step is 1/60 s;
 * other tests pass the seconds directly. Since the clip level is constant, the block's peak
 * directly shows the product of the gains applied. Tables cover blending between frames, silent
 * sources and fading with distance.
 */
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

    // The clip is assigned after spawning, so a source made here is not playing until the test
    // calls Play or PlayOneShot.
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
    // Without this the second activation would start the clip again by itself and hide whether
    // deactivation had stopped it.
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
    // Inactive while the source is added, so that the clip is already in place at the first
    // activation.
    object.SetActive(false);
    AudioSource& source = *object.AddComponent<AudioSource>();
    source.clip = test::ConstantClip(0.5f, 2.0f);
    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    // Half a second into a two-second clip: it is still playing when deactivated, so a position of
    // 0 afterwards means a restart and not a finished clip.
    world.Steps(30);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSourceTest, AOneShotCountsAsPlayingUntilItEnds) {
    AudioSource& source = MakeSource();
    // The source's own clip is not started, so isPlaying can only be true because of the one-shot.
    // Its peak is clip level times volume scale, 0.5 * 0.5 = 0.25.
    source.PlayOneShot(test::ConstantClip(0.5f, 0.1f), 0.5f);
    EXPECT_TRUE(source.isPlaying());
    world.Step(0.05f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(output.LastPeak(), 0.25f, 1e-6f);
    // 0.15 s have now passed, beyond the one-shot's 0.1 s.
    world.Step(0.1f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayScheduledStartsWhenTheAudioClockGetsThere) {
    AudioSource& source = MakeSource();
    world.Step(0.25f);
    // The clock stands at 0.25 s, so the start is due at 0.75 s.
    source.PlayScheduled(AudioSettings::dspTime() + 0.5);
    world.Step(0.25f);
    // At 0.5 s the source is still waiting. It already counts as playing, though its position is 0
    // and nothing is heard.
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_EQ(output.LastPeak(), 0.0f);
    world.Step(0.5f);
    // The clock is at 1.0 s, 0.25 s past the start. The clip began inside the block, not at the
    // block's edge.
    EXPECT_NEAR(source.time(), 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, SoundRunsOnRealTimeWhateverTheTimeScale) {
    AudioSource& source = MakeSource(10.0f);
    Time::SetTimeScale(0.0f);
    world.Step();
    source.Play();
    world.Steps(60);
    // 60 frames with the time scale at zero still move the clip by one second.
    EXPECT_NEAR(source.time(), 1.0f, 1e-3f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionUntilUnPause) {
    AudioSource& source = MakeSource();
    source.Play();
    world.Step(0.25f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    world.Step(0.25f);
    // The step taken during the pause does not count; after UnPause the next quarter second
    // continues from 0.25 to 0.5.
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
    // The position returns to 0 instead of resting at the clip's end of 0.5 s.
    EXPECT_EQ(source.time(), 0.0f);
}

TEST_F(AudioSourceTest, ALoopingClipGoesRound) {
    AudioSource& source = MakeSource(0.5f);
    source.loop = true;
    source.Play();
    world.Step(0.75f);
    EXPECT_TRUE(source.isPlaying());
    // 0.75 s in a clip of 0.5 s leaves 0.25 s after one round.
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
    // Three warnings for the three refused calls. Spawning the source without a clip adds none, so
    // only explicit requests are reported.
    EXPECT_THAT(world.log().Warnings(), ElementsAre(HasSubstr("without a clip"), HasSubstr("disabled source"),
                                                    HasSubstr("disabled source")));
}

TEST_F(AudioSourceTest, TheAudioClockCountsMixedFramesAndKeepsItsTimeAcrossOutputs) {
    world.Steps(600);
    EXPECT_DOUBLE_EQ(AudioSettings::dspTime(), 10.0);
    // 480000 frames in 10 s, which is 48000 frames a second.
    EXPECT_EQ(output.framesSubmitted(), 480000);
    // The new output has another rate. Dividing the old frame total by it would make the clock
    // jump to about 10.88 s, so elapsed time must be carried over as seconds. From here on the
    // test reads only the clock, because the fixture's reference names the output that was
    // replaced.
    AudioSystem::Get().SetOutput(std::make_unique<NullAudioOutput>(44100));
    EXPECT_DOUBLE_EQ(AudioSettings::dspTime(), 10.0);
    world.Step(0.5f);
    EXPECT_DOUBLE_EQ(AudioSettings::dspTime(), 10.5);
}

struct BlendCase {
    const char* name;
    bool loop;
    std::vector<float> left;  // the first frames of the block, left side
    friend void PrintTo(const BlendCase& c, std::ostream* out) { *out << c.name; }
};

class Blending : public AudioSourceTest, public ::testing::WithParamInterface<BlendCase> {};

// Frames 0, 0.1, 0.2, 0.3 at half speed: every other output frame lies halfway between two clip frames.
TEST_P(Blending, ClipFramesAreBlendedLinearlyUpToTheEnd) {
    AudioSource& source = world.Spawn<AudioSource>("Ramp");
    // Four frames of one channel at the output's own rate, so the pitch alone decides how far the
    // source advances per output frame.
    auto clip = AudioClip::Create("ramp", 4, 1, 48000);
    clip->SetData(std::vector<float>{0.0f, 0.1f, 0.2f, 0.3f}, 0);
    source.clip = clip;
    source.pitch = 0.5f;
    source.loop = GetParam().loop;
    source.Play();
    world.Step(0.01f);
    const std::vector<float>& block = output.lastBlock();
    // ASSERT keeps the loop within the block, which holds two samples for each frame.
    ASSERT_GE(block.size(), 2 * GetParam().left.size());
    for (size_t i = 0; i < GetParam().left.size(); ++i) {
        // Samples are interleaved, left at 2i and right at 2i + 1; a clip with one channel must
        // give the same value on both sides.
        EXPECT_NEAR(block[2 * i], GetParam().left[i], 1e-6f) << "frame " << i;
        EXPECT_EQ(block[2 * i + 1], block[2 * i]) << "frame " << i;
    }
}

// The cases part at output frame 7, clip position 3.5. Played once, there is no frame after the
// last, so 0.3 is held and silence follows. Looping, the last frame blends with the first: (0.3 +
// 0.0) / 2 = 0.15, and the ramp begins again.
INSTANTIATE_TEST_SUITE_P(
    Ends, Blending,
    ::testing::Values(
        BlendCase{"Once", false, {0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.3f, 0.0f, 0.0f}},
        BlendCase{"Looping", true, {0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f, 0.3f, 0.15f, 0.0f, 0.05f}}),
    [](const auto& info) { return std::string(info.param.name); });

// One way to make a source inaudible. A plain function pointer is enough because the lambdas
// capture nothing.
struct SilenceCase {
    const char* name;
    void (*silence)(AudioSource& source);
    friend void PrintTo(const SilenceCase& c, std::ostream* out) { *out << c.name; }
};

class Silent : public AudioSourceTest, public ::testing::WithParamInterface<SilenceCase> {};

// Nothing of a silent source reaches the output, yet it keeps time with a heard one, round its loop too.
TEST_P(Silent, ASilentSourceMovesOnExactlyAsAHeardOne) {
    // The distance case needs a listener; without one a placed source is heard at full level.
    world.Spawn<AudioListener>("Ears");
    AudioSource& heard = MakeSource(0.1f);
    AudioSource& silent = MakeSource(0.1f);
    for (AudioSource* source : {&heard, &silent}) {
        source->loop = true;
        source->pitch = 0.7f;
        source->Play();
    }
    GetParam().silence(silent);
    // 20 frames at pitch 0.7 cover about 0.233 s of a 0.1 s clip, so both sources pass the loop
    // point twice.
    for (int frame = 0; frame < 20; ++frame) {
        world.Step();
        // Exact equality in each frame: a silent source may not take a shortcut that rounds its
        // position differently.
        ASSERT_EQ(silent.timeSamples(), heard.timeSamples()) << "frame " << frame;
        ASSERT_EQ(silent.time(), heard.time()) << "frame " << frame;
    }
    // The peak of one source alone. Anything the silent one let through would raise it above 0.5.
    EXPECT_NEAR(output.LastPeak(), 0.5f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Ways, Silent,
                         ::testing::Values(SilenceCase{"Muted", [](AudioSource& s) { s.mute = true; }},
                                           SilenceCase{"AtVolumeZero",
                                                       [](AudioSource& s) { s.volume = 0.0f; }},
                                           SilenceCase{"BeyondALinearFade",
                                                       [](AudioSource& s) {
                                                           s.spatialBlend = 1.0f;
                                                           // Linear fading reaches zero at maxDistance, so 50 m
                                                           // is truly silent; the logarithmic mode would keep a
                                                           // remainder.
                                                           s.rolloffMode = AudioRolloffMode::Linear;
                                                           s.maxDistance = 10.0f;
                                                           s.transform().SetPosition({0.0f, 0.0f, 50.0f});
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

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

// Minimum 2 and maximum 10 are fixed here, and the table's gains follow from them. The source sits
// on the z axis, so neither side is favoured and the peak shows distance alone.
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

// Linear is (10 - d) / (10 - 2), so 6 m gives 4 / 8 = 0.5, held at 1 nearer than 2 m and at 0
// beyond 10 m. Logarithmic is 2 / d, so 4 m gives 0.5; past 10 m it stops falling, so 40 m still
// gives 2 / 10 = 0.2.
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
    // The first sample of the block is left and the second is right; a source straight to the
    // right leaves the left side entirely empty.
    EXPECT_EQ(output.lastBlock()[0], 0.0f);
    EXPECT_NEAR(output.lastBlock()[1], 0.5f, 1e-6f);
}

TEST_F(AudioSourceTest, WithoutAListenerAPlacedSourceIsHeardUnplaced) {
    AudioSource& source = MakeSource();
    source.spatialBlend = 1.0f;
    source.transform().SetPosition({100.0f, 0.0f, 0.0f});
    source.Play();
    world.Step(0.1f);
    // Despite 100 m the clip's full 0.5 arrives: with no listener there is no distance to fade by.
    EXPECT_NEAR(output.LastPeak(), 0.5f, 1e-6f);
}

}  // namespace
}  // namespace engine
