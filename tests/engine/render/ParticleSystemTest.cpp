/*
 * Checks when particle systems emit, how long particles live, and how play, stop and activation
 * affect a system and its children. A fixture helper builds systems with a lifetime of one second
 * and a rate of ten a second, and the tests advance the world in fixed steps so that counts can be
 * predicted. The last tests cover the renderer that comes with a system, its bounds and its
 * visibility to a camera.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystem& MakeSystem(bool playOnAwake = false) {
        GameObject& object = world.Spawn("Smoke");
        // The object is switched off before the component is added, so the settings are in place
        // when activation looks at playOnAwake. On an active object the system could start with
        // its defaults.
        object.SetActive(false);
        ParticleSystem& system = *object.AddComponent<ParticleSystem>();
        system.main.playOnAwake = playOnAwake;
        system.main.startLifetime = 1.0f;
        system.emission.rateOverTime = 10.0f;
        object.SetActive(true);
        return system;
    }

    test::TestWorld world;
};

TEST_F(ParticleSystemTest, EmitAddsParticlesAtOnceEvenWhenStopped) {
    ParticleSystem& system = MakeSystem();
    system.Emit(30);
    EXPECT_EQ(system.particleCount(), 30);
    EXPECT_FALSE(system.isPlaying());
    // Half a second passes here and 0.6 more below, 1.1 in total, which takes the burst past its
    // lifetime of 1. The system ages its particles although Play was never called.
    world.Steps(25, 0.02f);
    EXPECT_EQ(system.particleCount(), 30);
    world.Steps(30, 0.02f);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayingEmitsAtTheRateAndParticlesLiveTheirLifetime) {
    ParticleSystem& system = MakeSystem();
    system.Play();
    world.Steps(30, 0.05f);  // 1.5 s at 10 a second, each living 1 s
    // 1.5 seconds at ten a second emit 15 particles, and the 5 oldest have passed their lifetime.
    EXPECT_EQ(system.particleCount(), 10);
    EXPECT_TRUE(system.isEmitting());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsTheCount) {
    ParticleSystem& system = MakeSystem();
    system.main.maxParticles = 5;
    // The cap cuts the burst from 8 to 5. The half second that follows is shorter than the
    // lifetime, so no place frees up and the playing system cannot add more.
    system.Emit(8);
    system.Play();
    world.Steps(10, 0.05f);
    EXPECT_EQ(system.particleCount(), 5);
}

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsByItselfOnceItsParticlesAreGone) {
    ParticleSystem& system = MakeSystem();
    system.main.loop = false;
    system.main.duration = 0.5f;
    system.Play();
    // Emission ends at 0.5 seconds, so the last particles are gone by about 1.5. The first check
    // comes at 1.0 and the second at 2.0, clear of both limits.
    world.Steps(10, 0.1f);
    EXPECT_FALSE(system.isEmitting());
    world.Steps(10, 0.1f);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_TRUE(system.isStopped());
}

TEST_F(ParticleSystemTest, DeactivationStopsAndClearsAndPlayOnAwakeStartsAgain) {
    ParticleSystem& system = MakeSystem(true);
    EXPECT_TRUE(system.isPlaying());
    world.Steps(5, 0.1f);
    // Stops the test if nothing was emitted, since the later count of 0 would then say nothing
    // about clearing.
    ASSERT_GT(system.particleCount(), 0);
    system.gameObject().SetActive(false);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_EQ(system.particleCount(), 0);
    system.gameObject().SetActive(true);
    EXPECT_TRUE(system.isPlaying());
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesDieUnlessItClears) {
    ParticleSystem& system = MakeSystem();
    system.Play();
    world.Steps(5, 0.1f);
    const int alive = system.particleCount();
    system.Stop();
    // isPlaying turns false at once, while IsAlive stays true as long as particles remain.
    EXPECT_FALSE(system.isPlaying());
    EXPECT_TRUE(system.IsAlive());
    // The oldest particle is about 0.6 seconds old after this step, so none has died and an
    // unchanged count shows that emission stopped.
    world.Step(0.1f);
    EXPECT_EQ(system.particleCount(), alive);
    system.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesFollowGameTimeSoTheyHoldAtTimeScaleZero) {
    ParticleSystem& system = MakeSystem();
    system.Emit(3);
    Time::SetTimeScale(0.0f);
    // With the time scale at zero the steps add no game time, so the particles do not age however
    // many steps run.
    world.Steps(120);
    EXPECT_EQ(system.particleCount(), 3);
}

TEST_F(ParticleSystemTest, PlayWithChildrenReachesTheSystemsBelow) {
    ParticleSystem& parent = MakeSystem();
    ParticleSystem& child = MakeSystem();
    child.transform().SetParent(&parent.transform());
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    // False limits the call to the parent. It must come before the plain Stop, which includes
    // children by default and would leave nothing to tell apart.
    parent.Stop(false);
    EXPECT_TRUE(child.isPlaying());
    parent.Stop();
    EXPECT_FALSE(child.isPlaying());
}

TEST_F(ParticleSystemTest, EmitParamsPlaceParticlesAndTheRendererBoxHoldsThem) {
    ParticleSystem& system = MakeSystem();
    // In world space the emitted position is used as it stands. A start size of 2 then gives a box
    // reaching 1 to each side, readable straight after Emit without a step.
    system.main.simulationSpace = ParticleSystemSimulationSpace::World;
    ParticleSystem::EmitParams at;
    at.position = Vector3(0, 0, 20);
    at.velocity = Vector3::Zero();
    at.startSize = 2.0f;
    system.Emit(at, 1);
    const Bounds box = system.GetComponent<ParticleSystemRenderer>()->bounds();
    EXPECT_EQ(box.center, Vector3(0, 0, 20));
    EXPECT_EQ(box.extents, Vector3(1, 1, 1));
    world.Spawn<Camera>("Eye");
    // Visibility is checked after a step has run with the camera present; the particle is 20 units
    // ahead along +z.
    world.Step();
    EXPECT_TRUE(system.GetComponent<ParticleSystemRenderer>()->isVisible());
}

TEST_F(ParticleSystemTest, AParticleSystemComesWithItsRenderer) {
    EXPECT_NE(MakeSystem().GetComponent<ParticleSystemRenderer>(), nullptr);
}

}  // namespace
}  // namespace engine
