/*
 * Tests the sound events apart from any effect. A random event picks a clip, a volume and a pitch
 * within its ranges and can hold back its next play; a composite passes a play on to one of its
 * entries. The tests call the events on a single source and read that source, or count calls on
 * recording events. Random choices are checked as rates over many plays.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "game/core/CompositeAudioEvent.h"
#include "game/core/RandomAudioEvent.h"
#include "tests/support/TestWorld.h"

namespace {

using game::RandomAudioEvent;

std::shared_ptr<engine::AudioClip> Clip(const char* name, float seconds = 0.1f) {
    return engine::AudioClip::Create(name, static_cast<int>(seconds * 8000), 1, 8000);
}

class SoundEvents : public testing::Test {
protected:
    SoundEvents() {
        // A fixed seed makes the random draws repeatable, so the rate checks below do not pass or
        // fail by chance from run to run.
        engine::Random::InitState(17);
        source = &world.Spawn<engine::AudioSource>("Source");
    }

    // Each event keeps its last clip under its own id for the whole run.
    static int NextId() {
        // The counter is static and outlives each fixture, so no id is handed out twice and one
        // test's last clip cannot influence another's draws.
        static int id = 5000;
        return ++id;
    }

    test::TestWorld world;
    engine::AudioSource* source = nullptr;
};

TEST_F(SoundEvents, TwoClipsRarelyRepeatBecauseARepeatIsDrawnAgainUpToThreeTimes) {
    RandomAudioEvent event;
    event.Id = NextId();
    event.clips = {Clip("A"), Clip("B")};
    int repeats = 0;
    // Matches no index, so the first play is not counted as a repeat.
    int previous = -1;
    constexpr int kPlays = 2000;
    for (int play = 0; play < kPlays; ++play) {
        const int index = event.GetNextIndex();
        ASSERT_TRUE(index == 0 || index == 1);
        if (index == previous) ++repeats;
        previous = index;
    }
    // Without the re-draws about half the plays would repeat; with three, about one in sixteen.
    EXPECT_GT(repeats, kPlays / 40);
    // One in sixteen is the first draw and three more all hitting the old clip, (1/2)^4. That
    // makes about 125 of 2000 plays, between the bounds of 50 and 250, while half would be 1000.
    EXPECT_LT(repeats, kPlays / 8);
}

TEST_F(SoundEvents, PlaySetsTheSourceUpWithinTheAuthoredRanges) {
    RandomAudioEvent event;
    event.Id = NextId();
    event.clips = {Clip("Only")};
    event.volume = {0.4f, 0.6f};
    event.pitch = {0.9f, 1.1f};
    // Switched on so that the check below shows Play turning it off.
    source->playOnAwake = true;
    event.Play(*source);
    EXPECT_EQ(source->clip, event.clips[0]);
    EXPECT_EQ(event.clip, event.clips[0]);
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_GE(source->volume, 0.4f);
    EXPECT_LE(source->volume, 0.6f);
    EXPECT_GE(source->pitch, 0.9f);
    EXPECT_LE(source->pitch, 1.1f);
    EXPECT_TRUE(source->isPlaying());

    source->Stop();
    // Cleared so that a clip assigned by the one-shot would show; a one-shot plays without
    // touching the source's clip.
    source->clip = nullptr;
    event.PlayOneShot(*source);
    EXPECT_EQ(source->clip, nullptr);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(SoundEvents, AnEventWithoutClipsLeavesTheSourceAsItWas) {
    RandomAudioEvent event;
    event.Id = NextId();
    // Differs from the source's 0.7, so a volume written before the missing clips are noticed
    // would be caught.
    event.volume = {0.1f, 0.1f};
    source->volume = 0.7f;
    source->playOnAwake = true;
    event.Play(*source);
    event.PlayOneShot(*source);
    event.PlayAtTime(*source, 1.0);
    EXPECT_FLOAT_EQ(source->volume, 0.7f);
    EXPECT_TRUE(source->playOnAwake);
    EXPECT_EQ(source->clip, nullptr);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundEvents, TheRetriggerDelayHoldsTheNextPlayTimeUntilItPasses) {
    RandomAudioEvent event;
    event.Id = NextId();
    // Both ends are equal, so the random delay is exactly 0.5 s and the next time can be compared
    // directly.
    event.delay = {0.5f, 0.5f};
    world.Step();
    const float start = engine::Time::time();
    // Zero means the event may play now. The call also starts the delay, so asking again at the
    // same moment gives the held time.
    EXPECT_EQ(event.GetNextPlayTime(), 0.0f);
    EXPECT_FLOAT_EQ(event.GetNextPlayTime(), start + 0.5f);
    world.Steps(40);
    EXPECT_EQ(event.GetNextPlayTime(), 0.0f);
}

// Counts the plays of each form.
class CountingEvent final : public game::AudioEvent {
public:
    int plays = 0;
    int oneShots = 0;
    int scheduled = 0;
    void Play(engine::AudioSource&) override { ++plays; }
    void PlayOneShot(engine::AudioSource&) override { ++oneShots; }
    void PlayAtTime(engine::AudioSource&, double) override { ++scheduled; }
};

TEST_F(SoundEvents, ACompositeChoosesByWeight) {
    auto light = std::make_shared<CountingEvent>();
    auto heavy = std::make_shared<CountingEvent>();
    game::CompositeAudioEvent composite;
    composite.Entries = {{light, 1.0f}, {heavy, 3.0f}};
    constexpr int kPlays = 4000;
    for (int play = 0; play < kPlays; ++play)
        composite.Play(*source);
    // Each play reaches exactly one entry, so the two counts add up to the number of plays.
    EXPECT_EQ(light->plays + heavy->plays, kPlays);
    // Weight 1 out of 1 + 3 is 0.25, about 1000 of 4000 plays. The tolerance of 0.03 is 120 plays,
    // more than four standard deviations of about 27.
    EXPECT_NEAR(static_cast<double>(light->plays) / kPlays, 0.25, 0.03);
}

TEST_F(SoundEvents, ACompositeWithoutWeightsPlaysItsFirstEntryInEveryForm) {
    auto first = std::make_shared<CountingEvent>();
    auto second = std::make_shared<CountingEvent>();
    game::CompositeAudioEvent composite;
    // Weights that add up to 0 give nothing to draw by, so the choice falls back to the first
    // entry.
    composite.Entries = {{first, 0.0f}, {second, 0.0f}};
    composite.Play(*source);
    composite.PlayOneShot(*source);
    composite.PlayAtTime(*source, 2.0);
    EXPECT_EQ(first->plays, 1);
    EXPECT_EQ(first->oneShots, 1);
    EXPECT_EQ(first->scheduled, 1);
    EXPECT_EQ(second->plays + second->oneShots + second->scheduled, 0);

    game::CompositeAudioEvent empty;
    // This entry has a weight but no event, so it can be chosen and the composite must then do
    // nothing.
    empty.Entries = {{nullptr, 1.0f}};
    empty.Play(*source);
    empty.PlayOneShot(*source);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
