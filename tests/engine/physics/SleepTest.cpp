#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/CharacterJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::BoxCollider;
using engine::ForceMode;
using engine::Rigidbody;
using engine::Vector3;

// A 1 m crate resting on the floor, and a kinematic paddle (1 m cube) that scenes move about it.
class Sleep : public test::PhysicsTest {
public:
    static constexpr int kLongEnoughToSleep = 250;  // fixed steps: 5 s

    Sleep() {
        Floor();
        crate = &Body(Box("Crate", {0, 0.5f, 0}, {1, 1, 1}));
        paddle = &Body(Box("Paddle", {-3, 0.5f, 0}, {1, 1, 1}));
        paddle->SetIsKinematic(true);
    }

    Rigidbody& Body(BoxCollider& box) { return *box.gameObject().AddComponent<Rigidbody>(); }

    // Runs up to `limit` fixed steps, calling `each` before every one, until every body sleeps; false when
    // one is still awake by then.
    bool StepsUntilAsleep(std::initializer_list<Rigidbody*> bodies, int limit = kLongEnoughToSleep,
                          const std::function<void(int)>& each = {}) {
        for (int step = 0; step < limit; ++step) {
            if (each) each(step);
            FixedSteps(1);
            bool all = true;
            for (Rigidbody* body : bodies)
                all = all && body->IsSleeping();
            if (all) return true;
        }
        return false;
    }

    // The paddle's pose in step `step` of a slide along x beside the crate, `gap` m from its side.
    void SlideBeside(int step, float gap) {
        const float x = 0.6f * std::sin(0.2f * static_cast<float>(step));
        paddle->transform().SetPosition({x, 0.5f, 1.0f + gap});
    }

    Rigidbody& AddBall(const Vector3& at) {
        return *Ball("Ball", at, 0.25f).gameObject().AddComponent<Rigidbody>();
    }

    Rigidbody* crate = nullptr;
    Rigidbody* paddle = nullptr;
};

TEST_F(Sleep, ACrateLyingStillSleepsAndStaysWhereItLies) {
    ASSERT_TRUE(StepsUntilAsleep({crate}));
    const Vector3 rest = crate->transform().position();
    EXPECT_NEAR(rest.y, 0.5f, 0.02f);
    FixedSteps(50);
    EXPECT_TRUE(crate->IsSleeping());
    EXPECT_EQ(crate->transform().position(), rest);
    EXPECT_EQ(crate->velocity(), Vector3::Zero());
}

// Something done around a sleeping crate, by name.
struct CrateCase {
    const char* name;
    std::function<void(Sleep&, int step)> each;  // before each fixed step
};

std::string CaseName(const ::testing::TestParamInfo<CrateCase>& info) {
    return info.param.name;
}

// What leaves a sleeping crate asleep: things moving close by that do not touch it.
class StaysAsleep : public Sleep, public ::testing::WithParamInterface<CrateCase> {};

TEST_P(StaysAsleep, ASleepingCrate) {
    ASSERT_TRUE(StepsUntilAsleep({crate}));
    const Vector3 rest = crate->transform().position();
    for (int step = 0; step < 100; ++step) {
        GetParam().each(*this, step);
        FixedSteps(1);
        ASSERT_TRUE(crate->IsSleeping()) << "woke at step " << step;
    }
    EXPECT_EQ(crate->transform().position(), rest);
}

INSTANTIATE_TEST_SUITE_P(Table, StaysAsleep,
                         ::testing::Values(
                             // Their bounds overlap, their shapes stay 5 cm apart.
                             CrateCase{"KinematicSlidingBeside",
                                       [](Sleep& s, int step) { s.SlideBeside(step, 0.05f); }},
                             // A ball rolling by along the crate's side, 5 cm from it.
                             CrateCase{"BallRollingPast",
                                       [](Sleep& s, int step) {
                                           if (step == 0) s.AddBall({-3, 0.25f, 0.8f}).SetVelocity({2, 0, 0});
                                       }}),
                         CaseName);

// What wakes a sleeping crate: something moving into it, or a velocity or force of its own.
class Wakes : public Sleep, public ::testing::WithParamInterface<CrateCase> {};

TEST_P(Wakes, ASleepingCrate) {
    ASSERT_TRUE(StepsUntilAsleep({crate}));
    bool woke = false;
    for (int step = 0; step < 75 && !woke; ++step) {
        GetParam().each(*this, step);
        FixedSteps(1);
        woke = !crate->IsSleeping();
    }
    EXPECT_TRUE(woke);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Wakes,
    ::testing::Values(
        // From 3 m off along -x to 1 m into the crate's place.
        CrateCase{
            "KinematicPushingIntoIt",
            [](Sleep& s, int step) {
                s.paddle->transform().SetPosition({-3.0f + 0.04f * static_cast<float>(step + 1), 0.5f, 0});
            }},
        CrateCase{"BallDroppedOnIt",
                  [](Sleep& s, int step) {
                      if (step == 0) s.AddBall({0.3f, 2.0f, 0.2f});
                  }},
        CrateCase{"VelocitySet",
                  [](Sleep& s, int step) {
                      if (step == 0) s.crate->SetVelocity({1, 0, 0});
                  }},
        CrateCase{"ForceAdded",
                  [](Sleep& s, int step) {
                      if (step == 0) s.crate->AddForce({0, 4, 0}, ForceMode::VelocityChange);
                  }}),
    CaseName);

TEST_F(Sleep, AKinematicThatPushedACrateAndStoppedLetsItSleep) {
    ASSERT_TRUE(StepsUntilAsleep({crate}));
    for (int step = 1; step <= 75; ++step) {
        paddle->transform().SetPosition({-3.0f + 0.04f * static_cast<float>(step), 0.5f, 0});
        FixedSteps(1);
    }
    EXPECT_GT(crate->transform().position().x, 0.9f);
    // The paddle stays against the crate, still.
    EXPECT_TRUE(StepsUntilAsleep({crate}));
}

TEST_F(Sleep, AJointedPairSettlesAndSleepsBesideAnAnimatedKinematic) {
    // Two limbs lying end to end on the floor beside the paddle's path, hinged where they meet.
    Rigidbody& upper = Body(Box("Upper", {3.0f, 0.16f, 0}, {0.8f, 0.3f, 0.3f}));
    Rigidbody& lower = Body(Box("Lower", {3.85f, 0.16f, 0}, {0.8f, 0.3f, 0.3f}));
    auto* joint = lower.gameObject().AddComponent<engine::CharacterJoint>();
    joint->SetConnectedBody(&upper);
    joint->SetAnchor({-0.425f, 0, 0});
    joint->SetAxis(Vector3::Right());
    joint->SetSwingAxis(Vector3::Up());
    // The paddle bobs along the pair 5 cm from its side.
    const auto bob = [this](int step) {
        const float x = 3.4f + 0.3f * std::sin(0.15f * static_cast<float>(step));
        paddle->transform().SetPosition({x, 0.5f, 0.15f + 0.05f + 0.5f});
    };
    EXPECT_TRUE(StepsUntilAsleep({&upper, &lower}, kLongEnoughToSleep, bob));
    const Vector3 upperRest = upper.transform().position(), lowerRest = lower.transform().position();
    for (int step = 0; step < 50; ++step) {
        bob(step);
        FixedSteps(1);
    }
    EXPECT_TRUE(upper.IsSleeping() && lower.IsSleeping());
    EXPECT_EQ(upper.transform().position(), upperRest);
    EXPECT_EQ(lower.transform().position(), lowerRest);
    EXPECT_LT(Vector3::Distance(lower.transform().TransformPoint({-0.425f, 0, 0}),
                                upper.transform().TransformPoint({0.425f, 0, 0})),
              0.02f);
}

TEST_F(Sleep, AStackStandsAndSleeps) {
    std::vector<Rigidbody*> boxes;
    for (int i = 0; i < 5; ++i) {
        const float y = 0.25f + 0.5f * static_cast<float>(i);
        boxes.push_back(&Body(Box("Box" + std::to_string(i), {5, y, 5}, {0.5f, 0.5f, 0.5f})));
    }
    EXPECT_TRUE(StepsUntilAsleep({boxes[0], boxes[1], boxes[2], boxes[3], boxes[4]}));
    for (int i = 0; i < 5; ++i) {
        const Vector3 at = boxes[static_cast<std::size_t>(i)]->transform().position();
        EXPECT_NEAR(at.x, 5.0f, 0.01f) << i;
        EXPECT_NEAR(at.z, 5.0f, 0.01f) << i;
        EXPECT_NEAR(at.y, 0.25f + 0.5f * static_cast<float>(i), 0.02f) << i;
    }
}

}  // namespace
