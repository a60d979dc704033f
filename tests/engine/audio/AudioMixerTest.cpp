/*
 * Drives an AudioMixer through its named parameters, snapshots and groups, and checks the result
 * either as decibels read back or as the peak that reaches a null output. Parameters feed group
 * levels, snapshots move parameters over time, and a source routed to a group is scaled by it. A
 * default world step lasts 1/60 s, so frame counts in the tests stand for real seconds. The later
 * tables feed broken mixer texts to the parser, and the last test examines the mixer the game
 * loads.
 */
#include <cmath>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Decibels.h"
#include "engine/core/Time.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Starts from NaN so that a failed lookup also fails the caller's comparison, since NaN equals
// nothing and is near nothing.
float Value(const AudioMixer& mixer, const char* parameter) {
    float value = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(mixer.GetFloat(parameter, value)) << parameter;
    return value;
}

class AudioMixerTest : public ::testing::Test {
protected:
    AudioMixerTest() : output(test::InstallNullOutput()), mixer(test::MixerFromText(test::kTestMixer)) {}

    AudioMixerSnapshot* Menu() { return mixer->FindSnapshot("MenuSnapshot"); }

    // Declared first, so the world exists before the output and the mixer are set up, and it is
    // destroyed after the mixer pointer.
    test::TestWorld world;
    NullAudioOutput& output;
    std::shared_ptr<AudioMixer> mixer;
};

TEST_F(AudioMixerTest, SnapshotTransitionRunsOnRealTimeWhileTheTimeScaleIsZero) {
    Time::SetTimeScale(0.0f);
    world.Step();
    Menu()->TransitionTo(1.0f);
    // 30 frames are half of the one-second transition. Music goes from 0 to -20 dB linearly in
    // decibels, so it stands at -10.
    world.Steps(30);
    EXPECT_NEAR(Value(*mixer, "Music"), -10.0f, 1e-3f);
    EXPECT_TRUE(mixer->IsTransitioning());
    // One frame more than the 30 still needed, so rounding in the summed frame times cannot leave
    // the transition just short of its end.
    world.Steps(31);
    EXPECT_FLOAT_EQ(Value(*mixer, "Music"), -20.0f);
    EXPECT_FLOAT_EQ(Value(*mixer, "FX"), -30.0f);
    EXPECT_FALSE(mixer->IsTransitioning());
    EXPECT_EQ(mixer->targetSnapshot(), Menu());
}

TEST_F(AudioMixerTest, RepeatedCallsTowardOneSnapshotArriveOnTime) {
    for (int frame = 0; frame < 61; ++frame) {
        // Asks for a full second again in each frame. If a repeated call restarted the clock, the
        // arrival would keep moving away and Music would not reach -20.
        Menu()->TransitionTo(1.0f);
        world.Step();
    }
    EXPECT_FLOAT_EQ(Value(*mixer, "Music"), -20.0f);
}

TEST_F(AudioMixerTest, AShorterCallTowardTheSameSnapshotBringsTheArrivalForward) {
    Menu()->TransitionTo(2.0f);
    world.Steps(30);
    // After 0.5 s of a two-second transition, this moves the end to 1 s in total. The next 31
    // frames reach it, where the first plan would have needed 120 frames.
    Menu()->TransitionTo(0.5f);
    world.Steps(31);
    EXPECT_FLOAT_EQ(Value(*mixer, "Music"), -20.0f);
}

TEST_F(AudioMixerTest, ATransitionOfZeroSecondsAppliesAtOnce) {
    Menu()->TransitionTo(0.0f);
    // Read without a world step in between: the values change inside the call.
    EXPECT_FLOAT_EQ(Value(*mixer, "FX"), -30.0f);
}

TEST_F(AudioMixerTest, AValueSetWithSetFloatSurvivesSnapshotsUntilCleared) {
    ASSERT_TRUE(mixer->SetFloat("Music", -5.0f));
    Menu()->TransitionTo(0.5f);
    // 40 frames are about 0.67 s, past the end of the transition. FX has arrived while the value
    // set by hand on Music still hides the snapshot's.
    world.Steps(40);
    EXPECT_FLOAT_EQ(Value(*mixer, "Music"), -5.0f);
    EXPECT_FLOAT_EQ(Value(*mixer, "FX"), -30.0f);
    ASSERT_TRUE(mixer->ClearFloat("Music"));
    // The snapshot went on underneath, so clearing uncovers -20 at once, with no further step.
    EXPECT_FLOAT_EQ(Value(*mixer, "Music"), -20.0f);
}

TEST_F(AudioMixerTest, UnknownParametersAndNaNAreRefusedAndLogged) {
    EXPECT_FALSE(mixer->SetFloat("Voice", 0.0f));
    EXPECT_FALSE(mixer->SetFloat("FX", std::numeric_limits<float>::quiet_NaN()));
    float value = 7.0f;
    EXPECT_FALSE(mixer->GetFloat("Voice", value));
    // A failed GetFloat leaves the caller's variable untouched.
    EXPECT_EQ(value, 7.0f);
    EXPECT_FLOAT_EQ(Value(*mixer, "FX"), 0.0f);
    // Three errors in call order: SetFloat on an unknown name, the NaN, then GetFloat on the
    // unknown name.
    EXPECT_THAT(world.log().Errors(),
                ElementsAre(HasSubstr("'Voice'"), HasSubstr("NaN"), HasSubstr("'Voice'")));
}

TEST_F(AudioMixerTest, ASnapshotOfAnotherMixerIsRefused) {
    std::shared_ptr<AudioMixer> other = test::MixerFromText(test::kTestMixer, "other.json");
    // Both mixers come from the same text, so a snapshot with this name exists in each; what is
    // refused is the owner, not the name. Zero seconds would show a wrongly accepted change at
    // once.
    mixer->TransitionTo(*other->FindSnapshot("MenuSnapshot"), 0.0f);
    EXPECT_FLOAT_EQ(Value(*mixer, "FX"), 0.0f);
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("belongs to mixer 'other'")));
}

TEST_F(AudioMixerTest, MixerPitchScalesEverySourceRoutedThroughIt) {
    auto& source = world.Spawn<AudioSource>("Engine");
    source.clip = test::ConstantClip(0.5f, 10.0f);
    source.SetOutputAudioMixerGroup(mixer->FindGroup("FX"));
    source.Play();
    ASSERT_TRUE(mixer->SetFloat("Pitch", 0.5f));
    world.Steps(60);
    // One second at mixer pitch 0.5 moves the clip by 0.5 s.
    EXPECT_NEAR(source.time(), 0.5f, 1e-3f);
    source.pitch = 2.0f;
    world.Steps(60);
    // Source and mixer pitch multiply: 2 * 0.5 = 1, so another second adds a full 1 s to the
    // earlier 0.5.
    EXPECT_NEAR(source.time(), 1.5f, 1e-3f);
}

struct LevelCase {
    float decibels;
    float gain;
    friend void PrintTo(const LevelCase& c, std::ostream* out) {
        *out << c.decibels << " dB: gain " << c.gain;
    }
};

class GroupLevel : public AudioMixerTest, public ::testing::WithParamInterface<LevelCase> {};

// The clip level of 0.25 leaves headroom: the loudest case has gain 4 and peaks at exactly 1.0.
// The tolerance of 1e-5 still tells silence from -79.9 dB, whose peak is about 2.5e-5.
TEST_P(GroupLevel, ASourceIsHeardAtItsGroupsGain) {
    auto& source = world.Spawn<AudioSource>("Gun");
    source.clip = test::ConstantClip(0.25f, 1.0f);
    source.loop = true;
    source.SetOutputAudioMixerGroup(mixer->FindGroup("Master/FX"));
    source.Play();
    ASSERT_TRUE(mixer->SetFloat("FX", GetParam().decibels));
    world.Step(0.1f);
    EXPECT_NEAR(output.LastPeak(), 0.25f * GetParam().gain, 1e-5f);
}

// Gain is 10^(dB/20), so -6.0206 gives 0.5 and 12.0412 gives 4. At -80 and below the formula no
// longer applies and the gain is exactly 0, not 0.0001.
INSTANTIATE_TEST_SUITE_P(Decibels, GroupLevel,
                         ::testing::Values(LevelCase{0.0f, 1.0f}, LevelCase{-6.0206f, 0.5f},
                                           LevelCase{12.0412f, 4.0f}, LevelCase{-79.9f, 1.0116e-4f},
                                           LevelCase{-80.0f, 0.0f}, LevelCase{-200.0f, 0.0f},
                                           LevelCase{-std::numeric_limits<float>::infinity(), 0.0f}));

TEST(Decibels, GainsAndLevelsConvertBothWays) {
    EXPECT_FLOAT_EQ(Decibels::ToGain(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(Decibels::ToGain(40.0f), 10.0f);  // capped at +20 dB
    EXPECT_EQ(Decibels::ToGain(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_NEAR(Decibels::FromGain(0.5f), -6.0206f, 1e-4f);
    EXPECT_EQ(Decibels::FromGain(0.0f), Decibels::Silence);
    // A gain of 1e-9 would be -180 dB, and 100 in the last line would be +40; both are clamped to
    // the ends of the range.
    EXPECT_EQ(Decibels::FromGain(1e-9f), Decibels::Silence);
    EXPECT_EQ(Decibels::FromGain(100.0f), Decibels::Loudest);
}

TEST_F(AudioMixerTest, AParentGroupAtSilenceSilencesItsChildren) {
    auto& source = world.Spawn<AudioSource>("Gun");
    source.clip = test::ConstantClip(0.25f, 1.0f);
    source.SetOutputAudioMixerGroup(mixer->FindGroup("FX"));
    source.Play();
    // Only the parent is turned down. FX keeps its own level, so the silence must come from
    // multiplying down the group tree.
    ASSERT_TRUE(mixer->SetFloat("Master", -80.0f));
    world.Step(0.1f);
    EXPECT_EQ(output.LastPeak(), 0.0f);
}

TEST_F(AudioMixerTest, ASourceKeepsItsMixerAliveAfterTheLastOtherHolderLetsGo) {
    auto& source = world.Spawn<AudioSource>("Gun");
    source.SetOutputAudioMixerGroup(mixer->FindGroup("FX"));
    // A weak pointer watches the mixer without keeping it alive, so once the fixture lets go, only
    // the source's hold can stop it from expiring.
    const std::weak_ptr<AudioMixer> watched = mixer;
    mixer.reset();
    EXPECT_FALSE(watched.expired());
    EXPECT_EQ(source.outputAudioMixerGroup()->name(), "FX");
}

// One faulty mixer text, the message it must cause, and whether the fault is small enough for a
// mixer to be made anyway.
struct BadMixer {
    const char* text;
    const char* error;
    bool made;  // a mixer still comes out
    friend void PrintTo(const BadMixer& c, std::ostream* out) { *out << c.error; }
};

class BadMixerFile : public ::testing::TestWithParam<BadMixer> {};

TEST_P(BadMixerFile, IsReportedWithFileAndField) {
    test::TestWorld world;
    const std::shared_ptr<AudioMixer> mixer = test::MixerFromText(GetParam().text, "Audio/Broken.json");
    EXPECT_EQ(mixer != nullptr, GetParam().made);
    EXPECT_THAT(world.log().Errors(),
                ElementsAre(AllOf(HasSubstr("Audio/Broken.json"), HasSubstr(GetParam().error))));
}

// Only a wrong root or missing groups yield no mixer, as there is nothing to build on. The other
// faults cost one entry, and an unknown start snapshot falls back to 'S'.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMixerFile,
    ::testing::Values(
        BadMixer{"[]", "expected a mixer object", false},
        BadMixer{R"({"parameters": {}})", "'groups' must be an object", false},
        BadMixer{R"({"groups": {"name": "Master", "volume": "Nope"}})",
                 "field 'groups.volume': unknown parameter 'Nope'", true},
        BadMixer{R"({"parameters": {"A": "loud"}, "groups": {"name": "Master"}})",
                 "field 'parameters[\"A\"]'", true},
        BadMixer{R"({"groups": {"name": "M", "children": [{"name": "A"}, {"name": "A"}]}})",
                 "a second group 'A' under 'M'", true},
        BadMixer{R"({"groups": {"name": "M"}, "snapshots": [{"name": "S"}, {"name": "S"}]})",
                 "a second snapshot named 'S'", true},
        BadMixer{R"({"groups": {"name": "M"}, "snapshots": [{"name": "S"}], "startSnapshot": "T"})",
                 "starting at 'S'", true},
        BadMixer{
            R"({"parameters": {"A": 0}, "groups": {"name": "M"}, "snapshots": [{"name": "S", "values": {"B": 1}}]})",
            "unknown parameter 'B'", true}));

TEST(ShippedMixer, HasTheGamesParametersAndSnapshotsAndStartsSilent) {
    test::TestWorld world;
    const std::shared_ptr<AudioMixer> mixer = Resources::Load<AudioMixer>("Audio/GameMixer");
    ASSERT_NE(mixer, nullptr);
    EXPECT_THAT(world.log().Errors(), IsEmpty());
    for (const char* parameter : {"Master", "UI", "FX", "Ambient", "Music", "Pitch"}) {
        // Only the presence of the name matters here; the value read is not checked.
        float value = 0.0f;
        EXPECT_TRUE(mixer->GetFloat(parameter, value)) << parameter;
    }
    for (const char* snapshot : {"MenuSnapshot", "DefaultSnapshot", "Init"}) {
        EXPECT_NE(mixer->FindSnapshot(snapshot), nullptr) << snapshot;
    }
    for (const char* group : {"UI", "FX", "Ambient", "Music"}) {
        ASSERT_NE(mixer->FindGroup(group), nullptr) << group;
        EXPECT_EQ(mixer->FindGroup(group)->parent(), &mixer->masterGroup());
    }
    // Silent until a snapshot is applied: the master group itself starts at gain 0.
    EXPECT_EQ(mixer->masterGroup().Gain(), 0.0f);
    mixer->FindSnapshot("DefaultSnapshot")->TransitionTo(0.0f);
    EXPECT_EQ(mixer->FindGroup("Music")->Gain(), 1.0f);
    mixer->FindSnapshot("MenuSnapshot")->TransitionTo(0.0f);
    EXPECT_EQ(mixer->FindGroup("FX")->Gain(), 0.0f);
}

}  // namespace
}  // namespace engine
