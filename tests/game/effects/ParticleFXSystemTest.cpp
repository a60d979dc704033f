/*
 * Tests the pooled effects system from preloading to return. The fixture builds the system from a
 * small JSON blueprint beside a level whose pause and slow motion the tests control. Create takes
 * a copy from the pool of its kind, or makes one when the pool is empty; the copy comes back
 * through Return or, if it was given a lifetime, by itself as the world steps. Interface sounds,
 * mixer snapshots and the queue of impact requests are covered at the end.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/assets/Blueprint.h"
#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/RenderRegistration.h"
#include "game/core/CoreRegistration.h"
#include "game/core/ILevelStatus.h"
#include "game/core/Provider.h"
#include "game/effects/AudioEffect.h"
#include "game/effects/EffectsRegistration.h"
#include "game/effects/ParticleFXSystem.h"
#include "tests/support/TestWorld.h"

namespace {

using game::ParticleFXSystem;
using game::ParticleFXType;

// A number that names no kind, so it has no resource: every kind of the content has one.
constexpr auto kNoKind = static_cast<ParticleFXType>(game::kParticleFXTypeCount);

// Offers a level whose pause the test sets.
class LevelStub final : public engine::Behaviour, public game::ILevelStatus {
public:
    bool paused = false;
    // Handed out by reference, so a test's change to the slow motion time is seen by whoever asks
    // the level for its state.
    game::LevelState state;

    // Publishes the level when it is spawned, which the fixture does before it creates the effects
    // system.
    void Awake() override { game::Provider<game::ILevelStatus>::Set(*this); }
    game::GameStatus GameStatus() const override { return game::GameStatus::Playing; }
    bool IsPaused() const override { return paused; }
    bool IsPlaying() const override { return true; }
    bool IsInGame() const override { return true; }
    bool IsInMenu() const override { return false; }
    bool IsInMarket() const override { return false; }
    bool IsWorldMap() const override { return false; }
    bool IsEndScreen() const override { return false; }
    bool IsExiting() const override { return false; }
    bool IsLoading() const override { return false; }
    game::LevelState& State() override { return state; }
};

// Counts how often the effect's sound is started.
class CountingEvent final : public game::AudioEvent {
public:
    // All three forms add to one count, so the tests do not depend on which form starts the sound.
    // No real source is started.
    int plays = 0;
    void Play(engine::AudioSource&) override { ++plays; }
    void PlayOneShot(engine::AudioSource&) override { ++plays; }
    void PlayAtTime(engine::AudioSource&, double) override { ++plays; }
};

class Effects : public testing::Test {
protected:
    // The component types are registered before the blueprint is built, since its JSON names them.
    // Writing the JSON here fixes the preload count and the multipliers that the pool counts below
    // are worked out from.
    Effects() {
        engine::RegisterAudioTypes();
        engine::RegisterRenderTypes();
        game::RegisterCoreTypes();
        game::RegisterEffectsTypes();
        level = &world.Spawn<LevelStub>("Level");
        engine::JsonReader reader("Effects.json");
        // FxType 21 is PistolFire. It is listed twice on purpose, so the fixture itself leaves one
        // error in the log.
        const auto blueprint = engine::Blueprint::FromJson(engine::Json::parse(R"({
            "name": "ParticleFXSystem", "components": [
                {"type": "AudioSource", "fields": {"playOnAwake": false}},
                {"type": "ParticleFXSystem", "fields": {"mixer": "Audio/GameMixer", "DefaultPreloadCount": 2,
                    "ParticlePreloadMultipliers": [{"FxType": 21, "Multiplier": 3}, {"FxType": 21, "Multiplier": 5}]}}]})"),
                                                           reader);
        effects = blueprint->Instantiate()->GetComponent<ParticleFXSystem>();
    }

    test::TestWorld world;
    LevelStub* level = nullptr;
    ParticleFXSystem* effects = nullptr;
};

TEST_F(Effects, PreloadsEachKindWithAResourceTimesItsMultiplier) {
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(ParticleFXSystem::Instance(), effects);
    // Two preloaded copies times the first multiplier, 3, make 6; the second entry would have made
    // 10. DirtImpact has no multiplier and keeps the plain 2.
    EXPECT_EQ(effects->PooledCount(ParticleFXType::PistolFire), 6);
    EXPECT_EQ(effects->PooledCount(ParticleFXType::DirtImpact), 2);
    EXPECT_EQ(effects->PooledCount(ParticleFXType::None), 0);
    EXPECT_EQ(effects->Resource(kNoKind), nullptr);
    EXPECT_EQ(effects->PooledCount(kNoKind), 0);
    // The kind listed twice is reported and keeps its first multiplier.
    const auto errors = world.log().Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("PistolFire is listed twice"), std::string::npos);
    EXPECT_TRUE(world.log().Warnings().empty());
    // The JSON names a mixer but sets no snapshot, so the system has to find these itself.
    EXPECT_NE(effects->AudioMenuSnapshot, nullptr);
    EXPECT_NE(effects->AudioDefaultSnapshot, nullptr);
    EXPECT_NE(effects->AudioInitSnapshot, nullptr);
    EXPECT_NE(effects->FXMixerGroup(), nullptr);
    // The source for interface sounds is the one on the system's own object.
    EXPECT_EQ(effects->UISource.Get(), effects->GetComponent<engine::AudioSource>());
}

TEST_F(Effects, CreatePlacesAPooledCopyUnderItsParentAndStartsItsSound) {
    engine::GameObject& barrel = world.Spawn("Barrel");
    barrel.transform().SetPosition({5.0f, 0.0f, 0.0f});
    // A world position: under the barrel at (5, 0, 0) the copy's local position would be (0, 1,
    // 2), and the check below reads the world one.
    const engine::Vector3 at{5.0f, 1.0f, 2.0f};
    engine::GameObject* flash = effects->Create(ParticleFXType::PistolFire, at,
                                                engine::Quaternion::Identity(), &barrel.transform(), 0.0f);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(effects->PooledCount(ParticleFXType::PistolFire), 5);
    EXPECT_TRUE(flash->activeInHierarchy());
    EXPECT_EQ(flash->transform().parent(), &barrel.transform());
    EXPECT_EQ(flash->transform().position(), at);
    EXPECT_EQ(flash->transform().localScale(), engine::Vector3::One());
    EXPECT_TRUE(flash->GetComponent<engine::AudioSource>()->isPlaying());
    // With a lifetime of 0 the copy is not tracked, so it does not go back by itself and the
    // caller has to use Return.
    EXPECT_EQ(effects->LiveCount(), 0);

    // This overload takes the parent before the position and adds a scale, which must replace the
    // scale of one seen above.
    engine::GameObject* scaled = effects->Create(ParticleFXType::PistolFire, nullptr, at,
                                                 engine::Quaternion::Identity(), {2.0f, 2.0f, 2.0f}, 0.0f);
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->transform().localScale(), (engine::Vector3{2.0f, 2.0f, 2.0f}));
}

// The sound that plays at activation is not started a second time by Create, which would also move the
// event's no-repeat choice on twice.
TEST_F(Effects, AnEffectWhoseSoundPlaysAtActivationSoundsOncePerCreate) {
    engine::GameObject* flash =
        effects->Create(ParticleFXType::ShotgunFire, {}, engine::Quaternion::Identity(), nullptr, 0.0f);
    ASSERT_NE(flash, nullptr);
    auto* sound = flash->GetComponent<game::AudioEffect>();
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->PlayAtAwake);
    // The counter can be put in place only after a first Create has given access to a copy, so the
    // sound of that first activation is not counted.
    const auto counter = std::make_shared<CountingEvent>();
    sound->AudioEvent = counter;
    effects->Return(ParticleFXType::ShotgunFire, flash);
    // Another preloaded copy is still in the pool. The assertion makes sure the one with the
    // counter is handed out again, which means the copy returned last goes out first; otherwise
    // the count would say nothing.
    ASSERT_EQ(effects->Create(ParticleFXType::ShotgunFire, {}, engine::Quaternion::Identity(), nullptr, 0.0f),
              flash);
    EXPECT_EQ(counter->plays, 1);

    effects->Return(ParticleFXType::ShotgunFire, flash);
    // Without a sound at activation Create has to start it, which takes the total from 1 to 2.
    sound->PlayAtAwake = false;
    effects->Create(ParticleFXType::ShotgunFire, {}, engine::Quaternion::Identity(), nullptr, 0.0f);
    EXPECT_EQ(counter->plays, 2);
}

// A preloaded copy waits silent: its sound, which plays at activation, starts only when it is created, so
// preloading draws nothing from the shared random sequence the sound events pick their clips with.
TEST_F(Effects, PreloadingACopyPlaysNoSound) {
    // The first seeding shows which value comes next and the second rewinds the sequence. If the
    // preload drew even once, the value after it would be a later one.
    engine::Random::InitState(42);
    const float next = engine::Random::Value();
    engine::Random::InitState(42);
    effects->PreloadFX(ParticleFXType::ShotgunFire);
    EXPECT_EQ(engine::Random::Value(), next);

    engine::GameObject* flash =
        effects->Create(ParticleFXType::ShotgunFire, {}, engine::Quaternion::Identity(), nullptr, 0.0f);
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->activeInHierarchy());
    // Without a parent the created copy stands at the root of the scene.
    EXPECT_EQ(flash->transform().parent(), nullptr);
}

TEST_F(Effects, AnEmptyPoolMakesANewCopyAndReturnRefillsIt) {
    // Two copies were preloaded, so the third Create already has to make a new one, and the pool
    // ends at 0 rather than below.
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(
            effects->Create(ParticleFXType::DirtImpact, {}, engine::Quaternion::Identity(), nullptr, 0.0f),
            nullptr);
    EXPECT_EQ(effects->PooledCount(ParticleFXType::DirtImpact), 0);
    engine::GameObject* impact =
        effects->Create(ParticleFXType::DirtImpact, {}, engine::Quaternion::Identity(), nullptr, 0.0f);
    ASSERT_NE(impact, nullptr);
    // This copy was made after the pool ran dry, yet it is pooled like a preloaded one.
    effects->Return(ParticleFXType::DirtImpact, impact);
    EXPECT_FALSE(impact->activeSelf());
    EXPECT_EQ(effects->PooledCount(ParticleFXType::DirtImpact), 1);
}

TEST_F(Effects, NoneAndANumberOfNoKindAreReportedAndCreateNothing) {
    // Removes the error about the duplicate multiplier, so that the count below covers just these
    // calls.
    world.log().Clear();
    EXPECT_EQ(effects->Create(ParticleFXType::None, {}, engine::Quaternion::Identity(), nullptr, 1.0f),
              nullptr);
    EXPECT_EQ(effects->Create(kNoKind, {}, engine::Quaternion::Identity(), nullptr, 1.0f), nullptr);
    EXPECT_EQ(effects->CreateRandom({}, {}, engine::Quaternion::Identity(), nullptr, 1.0f), nullptr);
    // One error for each of the three calls: no kind, a number outside the kinds, and an empty
    // list to choose from.
    EXPECT_EQ(world.log().Errors().size(), 3u);
    // The calls asked for a lifetime of 1 s, so a failed Create could have left a tracked entry
    // behind.
    EXPECT_EQ(effects->LiveCount(), 0);

    // A list of one makes the random choice certain.
    const std::array kinds{ParticleFXType::MetalImpact};
    EXPECT_NE(effects->CreateRandom(kinds, {}, engine::Quaternion::Identity(), nullptr, 1.0f), nullptr);
}

TEST_F(Effects, AnEffectWithALifetimeGoesBackToItsPoolOnceItHasPassed) {
    engine::GameObject* impact =
        effects->Create(ParticleFXType::MetalImpact, {}, engine::Quaternion::Identity(), nullptr, 2.0f);
    ASSERT_NE(impact, nullptr);
    EXPECT_EQ(effects->LiveCount(), 1);
    // 110 steps must stay short of the 2 s lifetime and 130 must pass it, so the test relies on a
    // step between about 0.0154 and 0.0182 s; a sixtieth of a second fits.
    world.Steps(110);
    EXPECT_TRUE(impact->activeSelf());
    world.Steps(20);
    EXPECT_FALSE(impact->activeSelf());
    EXPECT_EQ(effects->LiveCount(), 0);
    // The pool is back at its preload count: 2, less one while the effect was live, plus the
    // returned copy.
    EXPECT_EQ(effects->PooledCount(ParticleFXType::MetalImpact), 2);
}

TEST_F(Effects, AnExpiredEffectWaitsForItsSoundSlowedInSlowMotionAndNothingExpiresWhilePaused) {
    engine::GameObject* flash =
        effects->Create(ParticleFXType::RifleFire, {}, engine::Quaternion::Identity(), nullptr, 0.1f);
    ASSERT_NE(flash, nullptr);
    engine::AudioSource* sound = flash->GetComponent<engine::AudioSource>();
    // A looping sound does not end by itself, so the effect stays active long after its 0.1 s
    // lifetime.
    sound->loop = true;
    world.Steps(20);
    EXPECT_TRUE(flash->activeSelf());
    EXPECT_FLOAT_EQ(sound->pitch, 1.0f);
    // The time is compared on the unscaled clock. Ten seconds ahead keeps slow motion on for the
    // rest of the test.
    level->state.SlowMotionTime = engine::Time::UnscaledTime() + 10.0f;
    world.Step();
    EXPECT_FLOAT_EQ(sound->pitch, 0.5f);

    // With the sound stopped and the lifetime over, the pause is the one thing left that holds the
    // effect back.
    sound->Stop();
    level->paused = true;
    world.Steps(5);
    EXPECT_TRUE(flash->activeSelf());
    level->paused = false;
    // A single step after the pause is enough, because the lifetime ran out long ago.
    world.Step();
    EXPECT_FALSE(flash->activeSelf());
}

TEST_F(Effects, AnEffectDestroyedWithItsParentIsForgotten) {
    engine::GameObject& holder = world.Spawn("Holder");
    ASSERT_NE(effects->Create(ParticleFXType::BloodBullet, {}, engine::Quaternion::Identity(),
                              &holder.transform(), 0.5f),
              nullptr);
    // The effect hangs under the holder and is destroyed with it, although the system still tracks
    // it.
    engine::Object::Destroy(&holder);
    // About 0.67 s, past the 0.5 s lifetime, so the moment when the lost copy would have been
    // returned lies within these steps.
    world.Steps(40);
    EXPECT_EQ(effects->LiveCount(), 0);
    // Two preloaded less the destroyed one. The first Create below uses up this last copy and the
    // second has to make a new one, so neither may hand out the destroyed object.
    EXPECT_EQ(effects->PooledCount(ParticleFXType::BloodBullet), 1);
    EXPECT_NE(effects->Create(ParticleFXType::BloodBullet, {}, engine::Quaternion::Identity(), nullptr, 0.0f),
              nullptr);
    EXPECT_NE(effects->Create(ParticleFXType::BloodBullet, {}, engine::Quaternion::Identity(), nullptr, 0.0f),
              nullptr);
}

TEST_F(Effects, AnInterfaceSoundCallsItsFinishOnlyWhenItPlayed) {
    int finished = 0;
    // 800 samples at 8000 Hz last 0.1 s, which the 20 steps below outlast.
    const auto clip = engine::AudioClip::Create("Tick", 800, 1, 8000);
    effects->PlayAudioSound(
        clip, [&] { ++finished; }, 0.2f, 1.0f);
    EXPECT_TRUE(effects->UISource->isPlaying());
    // The callback must wait for the sound to end and not run inside the call.
    EXPECT_EQ(finished, 0);
    world.Steps(20);
    EXPECT_EQ(finished, 1);
    // With no clip nothing plays, so the callback is dropped, not called at once, and the count
    // stays at 1.
    effects->PlayAudioSound(
        nullptr, [&] { ++finished; }, 0.0f, 1.0f);
    world.Steps(2);
    EXPECT_EQ(finished, 1);
}

TEST_F(Effects, SnapshotChangesAreKeptAndAMissingOneIsReported) {
    effects->ChangeSnapShot(effects->AudioMenuSnapshot, 0.0f);
    EXPECT_EQ(effects->AudioActiveSnapshot, effects->AudioMenuSnapshot);
    EXPECT_EQ(effects->mixer->targetSnapshot(), effects->AudioMenuSnapshot);
    // A null snapshot must leave the active one in place, so the record still names the menu
    // snapshot.
    effects->ChangeSnapShot(nullptr, 0.0f);
    EXPECT_EQ(effects->AudioActiveSnapshot, effects->AudioMenuSnapshot);
    effects->FadeInUIAudio(0.5f);
    // Counted over all the calls in this test; the fixture leaves no warnings behind.
    EXPECT_EQ(world.log().Warnings().size(), 2u);
}

TEST_F(Effects, ImpactRequestsWaitInOrderUpToTheQueueCapacity) {
    game::CollisionQueue request;
    for (int i = 0; i < ParticleFXSystem::kCollisionQueueCapacity + 2; ++i) {
        // The rising frame makes each request different and shows which ones were kept and in what
        // order.
        request.frame = i;
        effects->QueueCollisionFX(request);
    }
    // Two requests go beyond the capacity. The queue refuses the newest and keeps the oldest, so
    // its last frame is the capacity minus 1. No step runs in between, so nothing is taken out
    // meanwhile.
    ASSERT_EQ(effects->CollisionQueues.size(),
              static_cast<std::size_t>(ParticleFXSystem::kCollisionQueueCapacity));
    EXPECT_EQ(effects->CollisionQueues.front().frame, 0);
    EXPECT_EQ(effects->CollisionQueues.back().frame, ParticleFXSystem::kCollisionQueueCapacity - 1);
    EXPECT_EQ(world.log().Warnings().size(), 1u) << "the first request dropped is reported";
}

}  // namespace
