/*
 * Checks the camera shake in two settings. The first group steps a lone shake by hand and follows
 * its strength and remaining duration through adding, decay, rest and reset. The second puts the
 * shake on the full camera rig and lets a world step drive it, to show in which situations the
 * camera advances it. In both, ShakeCamera only loads strength and duration, and a physics step is
 * what sets the shake running.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "game/world/camera/CameraShake.h"
#include "tests/game/world/camera/CameraFixture.h"

namespace test {
namespace {

using engine::Quaternion;

// A shake on its own object, stepped by hand as the camera's physics step does.
class CameraShakeTest : public testing::Test {
protected:
    CameraShakeTest() : shake(world.Spawn<game::CameraShake>("Shake")) { engine::Random::InitState(7); }

    // Physics steps until the shake stops; how many it took (at most `limit`).
    int StepsUntilRest(int limit = 1000) {
        // The stopping step itself is not counted: a shake that stops on the third call returns 2.
        // Steps a test took beforehand are not included either.
        for (int i = 0; i < limit; ++i) {
            shake.FixedUpdateManaged();
            if (!shake.isRunning()) return i;
        }
        return limit;
    }

    // Must stay declared before the shake, which the constructor spawns from this world.
    TestWorld world;
    game::CameraShake& shake;
};

// The sum would be 0.8 s; both the remaining and the starting duration have to read 0.5.
TEST_F(CameraShakeTest, AddedDurationsAreCappedAtHalfASecond) {
    shake.ShakeCamera(1.0f, 0.4f);
    shake.ShakeCamera(1.0f, 0.4f);

    EXPECT_FLOAT_EQ(shake.shakeDuration, 0.5f);
    EXPECT_FLOAT_EQ(shake.startDuration(), 0.5f);
}

// Three shakes of 10 add up to 30, but the start value is capped at 25. The first step then
// recomputes the strength from that start, so it drops from 30 to 25.
TEST_F(CameraShakeTest, StrengthAccumulatesButTheDecayStartsFromTwentyFive) {
    for (int i = 0; i < 3; ++i)
        shake.ShakeCamera(10.0f, 0.1f);
    EXPECT_FLOAT_EQ(shake.shakeAmount, 30.0f);
    EXPECT_FLOAT_EQ(shake.startAmount(), 25.0f);

    shake.FixedUpdateManaged();

    EXPECT_LE(shake.rotationAmount().Magnitude(), 30.0f);
    EXPECT_FLOAT_EQ(shake.shakeAmount, 25.0f) << "the first step's share is the whole shake";
}

TEST_F(CameraShakeTest, ReturnsTheCameraToRestWhenTheDurationIsUsedUp) {
    const Quaternion rest = Quaternion::Euler(10.0f, 200.0f, 0.0f);
    shake.ShakeCamera(5.0f, 0.3f);
    shake.FixedUpdateManaged();
    ASSERT_TRUE(shake.isRunning());
    EXPECT_NE(shake.GetCurrentShake(rest), rest);

    const int steps = StepsUntilRest();

    // A physics step of 0.02 s, for example, gives 15. One step was already taken above and the
    // stopping one is not counted, hence the tolerance of 1.
    const int expected = static_cast<int>(0.3f / engine::Time::FixedDeltaTime());
    EXPECT_NEAR(steps, expected, 1);
    EXPECT_EQ(shake.GetCurrentShake(rest), rest);
}

TEST_F(CameraShakeTest, DoesNotAdvanceWhileTimeStandsStill) {
    shake.ShakeCamera(5.0f, 0.3f);
    engine::Time::SetTimeScale(0.0f);

    shake.FixedUpdateManaged();

    EXPECT_FLOAT_EQ(shake.shakeDuration, 0.3f);
    EXPECT_FALSE(shake.isRunning());
}

// The same aim is passed in every round, so the angle measures the shake's own offset, and an
// offset that built up over the 600 rounds would break the limit.
TEST_F(CameraShakeTest, SustainedFireShakesAboutTheCameraRotationWithoutDrifting) {
    const Quaternion aim = Quaternion::Euler(5.0f, 45.0f, 0.0f);
    for (int i = 0; i < 600; ++i) {
        shake.ShakeCamera(2.0f, 0.1f);
        shake.FixedUpdateManaged();
        // At most the capped start plus one shot's strength, however long the fire lasts.
        ASSERT_LE(Quaternion::Angle(shake.GetCurrentShake(aim), aim),
                  game::CameraShake::kMaxStartAmount + 3.0f);
    }
}

TEST_F(CameraShakeTest, ResetStateStopsTheShake) {
    shake.ShakeCamera(5.0f, 0.3f);
    shake.FixedUpdateManaged();

    shake.ResetState();

    EXPECT_FALSE(shake.isRunning());
    EXPECT_FLOAT_EQ(shake.shakeAmount, 0.0f);
    EXPECT_FLOAT_EQ(shake.shakeDuration, 0.0f);
}

// The camera runs the shake on the physics step only while the level plays and its target lives.
class ShakeGateTest : public CameraFixture, public testing::WithParamInterface<int> {};

TEST_P(ShakeGateTest, TheCameraStepsTheShakeOnlyWhilePlayingWithALivingTarget) {
    // The values follow the order 0 to 3 that the suite's range supplies, so a new situation also
    // needs a wider range.
    enum { Playing, Paused, Dead, NotGenerated };
    const int situation = GetParam();
    CameraLevelStub& generator = world.Spawn<CameraLevelStub>("Generator");
    // A dead target and an ungenerated level keep the Playing status, so each of them is the
    // single condition holding the shake back.
    level->SetGameStatus(situation == Paused ? game::GameStatus::Menu : game::GameStatus::Playing);
    if (situation == Dead) player->Flags.IsDead = true;
    if (situation == NotGenerated) generator.generated = false;
    shake->ShakeCamera(5.0f, 0.3f);

    world.Step(0.05f);  // holds a physics step

    // The duration shrinks only if the shake was stepped, so an unchanged 0.3 shows that the
    // camera held it.
    EXPECT_EQ(shake->shakeDuration < 0.3f, situation == Playing);
}

INSTANTIATE_TEST_SUITE_P(Camera, ShakeGateTest, testing::Range(0, 4));

}  // namespace
}  // namespace test
