#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "tests/game/characters/AIFixture.h"

namespace {

float Yaw(const game::CharacterControl& c) {
    return c.transform().rotation().EulerAngles().y;
}

// An armed opponent facing +z with a target to its right (+x); its own AI decides nothing, so only the
// turning step acts.
class FacingTargetTest : public test::AIFixture {
protected:
    game::CharacterControl& Shooter(float targetX, float reach = 20.0f) {
        game::CharacterControl& shooter =
            MakeCharacter<game::CharacterControl, test::UndecidedAI>("Shooter", 1, true, {}, true);
        game::CharacterControl& target = MakeCharacter<game::CharacterControl, test::UndecidedAI>(
            "Target", 2, true, {targetX, 0.0f, 0.0f}, true);
        Frame();
        Arm(shooter, game::WeaponType::Twohand, {1.0f, reach});
        shooter.Target = &target;
        shooter.MoveTarget = shooter.transform().position();  // standing
        shooter.Timings.noTargetTime = engine::Time::time() - 1.0f;
        return shooter;
    }
};

TEST_F(FacingTargetTest, AnArmedCharacterTurnsTowardItsTargetInReach) {
    game::CharacterControl& shooter = Shooter(10.0f);
    shooter.MoveVector = {-1.0f, 0.0f, 0.0f};  // its path leads the other way
    Frame(0.1f);
    EXPECT_NEAR(Yaw(shooter), 22.5f, 0.5f) << "225 degrees a second, toward the target, not the path";
    EXPECT_EQ(shooter.Timings.noTargetTime, 0.0f);
    EXPECT_EQ(shooter.Timings.outOrRangeTime, 0.0f);
}

// Steps of the turn alone, each as long as the last frame, so that perception does not drop the target.
TEST_F(FacingTargetTest, ATargetOutOfReachIsFacedHalfASecondThenTheBodyKeepsToItsPath) {
    game::CharacterControl& shooter = Shooter(12.0f, 6.0f);  // beyond the weapon's reach, in sight
    const float now = engine::Time::time();
    shooter.UpdateRotation();
    EXPECT_FLOAT_EQ(shooter.Timings.outOrRangeTime, now + 0.5f);
    const float faced = Yaw(shooter);
    const float facedX = shooter.transform().forward().x;
    EXPECT_GT(faced, 1.0f) << "within the half second it still turns toward the target";

    shooter.Timings.outOrRangeTime = now - 0.01f;  // the half second is over
    shooter.UpdateRotation();
    EXPECT_FLOAT_EQ(Yaw(shooter), faced) << "standing out of reach, it does not turn";

    shooter.MoveTarget = shooter.transform().position() + engine::Vector3{-5.0f, 0.0f, 0.0f};
    shooter.MoveVector = shooter.transform().InverseTransformDirection({-1.0f, 0.0f, 0.0f});
    shooter.UpdateRotation();
    EXPECT_LT(shooter.transform().forward().x, facedX - 0.03f) << "walking, it turns toward its path (-x)";
}

TEST_F(FacingTargetTest, ATargetBeyond75MetresCountsAsNone) {
    game::CharacterControl& shooter = Shooter(80.0f, 100.0f);
    Frame(0.1f);
    EXPECT_NEAR(Yaw(shooter), 0.0f, 1e-3f);
    EXPECT_NE(shooter.Timings.noTargetTime, 0.0f);
}

}  // namespace
