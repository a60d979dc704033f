/*
 * Checks how a three-part fire sound (attack, loop, decay) follows Play and Stop on a weapon's
 * effect. The fixture builds a small character hierarchy in a test world; the tests then drive the
 * effect, let the world step where time has to pass, and read the clips and states of the two
 * audio sources. The holder's firing flag, which the effect reads through the fire event
 * interface, decides which of two decay sounds closes the sequence.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "game/core/RandomAudioEvent.h"
#include "game/effects/AttackDecayAudioEffect.h"
#include "game/effects/AttackDecayAudioSource.h"
#include "game/effects/IFireEventSource.h"
#include "tests/support/TestWorld.h"

namespace {

class Holder final : public engine::Behaviour, public game::IFireEventSource {
public:
    bool firing = false;
    bool IsFireEvent() const override { return firing; }
};

// The length becomes a sample count at 8000 Hz, so 0.1 s gives 800 samples. Volume and pitch
// ranges have equal ends, which leaves no randomness in how the event sounds.
std::shared_ptr<game::RandomAudioEvent> Event(const char* clip, int id, float seconds) {
    auto event = std::make_shared<game::RandomAudioEvent>();
    event->Id = id;
    event->clips = {engine::AudioClip::Create(clip, static_cast<int>(seconds * 8000), 1, 8000)};
    event->volume = {1.0f, 1.0f};
    event->pitch = {1.0f, 1.0f};
    return event;
}

// A character holding a weapon whose sound object carries the two sources.
class StagedSound : public testing::Test {
protected:
    // Sound and Weapon are siblings under Hand, so the effect cannot find the sources on its own
    // object. The hierarchy and both sources are complete before the effect is added, so a lookup
    // made at its creation can succeed.
    StagedSound() {
        holder = &world.Spawn<Holder>("Character");
        engine::GameObject& hand = world.Spawn("Hand");
        hand.transform().SetParent(&holder->transform());
        engine::GameObject& sound = world.Spawn("Sound");
        sound.transform().SetParent(&hand.transform());
        attack = sound.AddComponent<engine::AudioSource>();
        loop = sound.AddComponent<engine::AudioSource>();
        auto* sources = sound.AddComponent<game::AttackDecayAudioSource>();
        sources->AudioSourceAttackDecay = attack;
        sources->AudioSourceLoop = loop;
        engine::GameObject& weapon = world.Spawn("Weapon");
        weapon.transform().SetParent(&hand.transform());
        effect = weapon.AddComponent<game::AttackDecayAudioEffect>();
        effect->Attack = Event("Attack", 9101, 0.1f);
        effect->MainLoop = Event("Loop", 9102, 0.2f);
        effect->Decay = Event("Decay", 9103, 0.1f);
        effect->DecayNoFire = Event("DecayNoFire", 9104, 0.1f);
    }

    test::TestWorld world;
    Holder* holder = nullptr;
    engine::AudioSource* attack = nullptr;
    engine::AudioSource* loop = nullptr;
    game::AttackDecayAudioEffect* effect = nullptr;
};

// No Play and no step comes first, so the links must already be there once the fixture is built.
TEST_F(StagedSound, FindsItsHolderAndSources) {
    EXPECT_EQ(effect->owner.Get(), holder);
    EXPECT_EQ(effect->AudioSourceAttackDecay.Get(), attack);
    EXPECT_EQ(effect->AudioSourceLoop.Get(), loop);
    effect->SetRange(1.0f, 40.0f);
    EXPECT_FLOAT_EQ(loop->spatialBlend, 1.0f);
    EXPECT_EQ(attack->rolloffMode, engine::AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(attack->maxDistance, 40.0f);
}

TEST_F(StagedSound, FiringThroughTheLoopEndsWithTheDecay) {
    holder->firing = true;
    effect->Play();
    EXPECT_TRUE(effect->IsPlaying);
    // Thirty steps are about half a second, well past the 0.1 s attack clip, so the loop has taken
    // over.
    world.Steps(30);
    EXPECT_TRUE(loop->isPlaying());
    effect->Stop();
    // The decay clip lasts about six steps. Two are enough for the stop to take effect and leave
    // the decay still sounding.
    world.Steps(2);
    EXPECT_FALSE(effect->IsPlaying);
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_EQ(attack->clip, effect->Decay->clips[0]);
    EXPECT_TRUE(attack->isPlaying());
}

// The firing flag stays false here. The final clip is compared without asking whether it still
// plays, because 30 steps outlast it while the source keeps its clip.
TEST_F(StagedSound, StoppedBeforeAnyShotEndsWithTheDecayWithoutFire) {
    effect->Play();
    EXPECT_EQ(attack->clip, effect->Attack->clips[0]);
    effect->Stop();
    world.Steps(30);
    EXPECT_FALSE(effect->IsPlaying);
    EXPECT_EQ(attack->clip, effect->DecayNoFire->clips[0]);
}

TEST_F(StagedSound, WithoutEventsOrSourcesItStaysSilent) {
    effect->Attack = nullptr;
    effect->MainLoop = nullptr;
    effect->Decay = nullptr;
    effect->DecayNoFire = nullptr;
    effect->Play();
    world.Steps(10);
    EXPECT_FALSE(attack->isPlaying());
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_FALSE(effect->IsPlaying);

    // This effect has no parent, so it finds neither an owner nor sources, and both calls must
    // cope with that without logging an error.
    game::AttackDecayAudioEffect& alone = world.Spawn<game::AttackDecayAudioEffect>("Alone");
    alone.Play();
    alone.SetRange(1.0f, 2.0f);
    EXPECT_FALSE(alone.IsPlaying);
    EXPECT_TRUE(world.log().Errors().empty());
}

}  // namespace
