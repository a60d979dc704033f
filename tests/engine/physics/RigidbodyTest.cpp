/*
 * Drives rigid bodies through fixed steps of 0.02 s and compares their position, velocity and
 * contacts with values worked out by hand. The scenes are built from the fixture's shapes, with
 * gravity switched off where it would blur the number under test. They cover free fall, forces,
 * constraints, fast and kinematic bodies, teleports, compound bodies, explosions and a limited
 * joint. Contacts are read from the journal that ContactLog components write, so an object whose
 * events matter must carry one before the steps run.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::ForceMode;
using engine::Physics;
using engine::Rigidbody;
using engine::RigidbodyConstraints;
using engine::Vector3;
using test::ContactLog;
using ::testing::Contains;

class Bodies : public test::PhysicsTest {
protected:
    Rigidbody& FreeBall(const std::string& name, const Vector3& position, float radius = 0.5f,
                        float mass = 1.0f) {
        Rigidbody* body = Ball(name, position, radius).gameObject().AddComponent<Rigidbody>();
        body->SetMass(mass);
        return *body;
    }
};

TEST_F(Bodies, ABodyFallsUnderGravityUnlessItIgnoresIt) {
    Rigidbody& falling = FreeBall("Falling", {0, 10, 0});
    Rigidbody& floating = FreeBall("Floating", {5, 10, 0});
    floating.SetUseGravity(false);
    // Fifty steps make 1 s, so the speed reaches 9.81 m/s and the fall is 9.81 * 0.0004 * 1275 =
    // 5.003 m, which leaves the ball near y = 4.997. The exact integral would give 4.905 m, far
    // outside the tolerance.
    FixedSteps(50);
    // Velocity first, then position: after n steps of dt the fall is g dt² n (n + 1) / 2.
    EXPECT_NEAR(falling.transform().position().y, 10.0f - 9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);
    EXPECT_NEAR(falling.velocity().y, -9.81f, 1e-3f);
    EXPECT_EQ(floating.transform().position(), Vector3(5, 10, 0));
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
}

struct ForceCase {
    ForceMode mode;
    float linearSpeed;   // m/s after one step from (0, 0, 4) on 2 kg
    float angularSpeed;  // rad/s after one step from (0, 4, 0) on a 2 kg ball of radius 0.5 (I = 0.2 kg m²)
};

class ForceModes : public Bodies, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, EachModeChangesVelocityByItsOwnRule) {
    Rigidbody& body = FreeBall("Ball", {0, 0, 0}, 0.5f, 2.0f);
    body.SetUseGravity(false);
    // Drag would take some of the spin away within the measured step.
    body.SetAngularDrag(0.0f);
    world.Step(0.001f);
    body.AddForce({0, 0, 4}, GetParam().mode);
    body.AddTorque({0, 4, 0}, GetParam().mode);
    FixedSteps(1);
    // The tolerance grows with the expected value but never drops below that for 1: a spin of 20
    // rad/s may be off by 0.2, one of 0.08 by 0.01.
    EXPECT_NEAR(body.velocity().z, GetParam().linearSpeed, 1e-3f * std::max(1.0f, GetParam().linearSpeed));
    EXPECT_NEAR(body.angularVelocity().y, GetParam().angularSpeed,
                1e-2f * std::max(1.0f, GetParam().angularSpeed));
}

// Force is scaled by time and divided by mass or inertia: 4 * 0.02 / 2 = 0.04 and 4 * 0.02 / 0.2 =
// 0.4. Acceleration leaves out the mass (4 * 0.02 = 0.08), Impulse leaves out the time (4 / 2 = 2
// and 4 / 0.2 = 20), and VelocityChange leaves out both.
INSTANTIATE_TEST_SUITE_P(Table, ForceModes,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.04f, 0.4f},
                                           ForceCase{ForceMode::Acceleration, 0.08f, 0.08f},
                                           ForceCase{ForceMode::Impulse, 2.0f, 20.0f},
                                           ForceCase{ForceMode::VelocityChange, 4.0f, 4.0f}));

TEST_F(Bodies, FrozenAxesHoldStill) {
    Rigidbody& body = FreeBall("Ball", {0, 3, 0});
    body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    // The y part and gravity must both be held back by the constraint, while x stays free and
    // covers 1 m/s * 25 * 0.02 s = 0.5 m.
    body.SetVelocity({1, 1, 0});
    body.AddTorque({0, 5, 0}, ForceMode::Impulse);
    FixedSteps(25);
    EXPECT_NEAR(body.transform().position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(body.transform().position().x, 0.5f, 1e-3f);
    EXPECT_EQ(body.angularVelocity(), Vector3::Zero());
}

TEST_F(Bodies, AProjectileAt300MetresASecondStopsAtAThinWall) {
    Box("Wall", {0, 0, 10}, {4, 4, 0.2f}).gameObject().AddComponent<ContactLog>();
    Rigidbody& bullet = FreeBall("Bullet", {0, 0, 0}, 0.05f, 0.02f);
    bullet.SetUseGravity(false);
    bullet.SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    // At 300 m/s the bullet covers 6 m a step, so stepping by end positions alone would take it
    // from z = 6 to z = 12, past a wall that spans only 9.9 to 10.1.
    bullet.SetVelocity({0, 0, 300});
    FixedSteps(10);
    EXPECT_LT(bullet.transform().position().z, 9.9f);
    EXPECT_THAT(ContactLog::Journal(), Contains("Wall: CollisionEnter Bullet"));
}

TEST_F(Bodies, AKinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    Floor();
    engine::BoxCollider& paddle = Box("Paddle", {-2, 0.5f, 0}, {1, 1, 1});
    paddle.gameObject().AddComponent<Rigidbody>()->SetIsKinematic(true);
    paddle.gameObject().AddComponent<ContactLog>();
    engine::BoxCollider& crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody* crateBody = crate.gameObject().AddComponent<Rigidbody>();
    FixedSteps(5);
    for (int i = 1; i <= 40; ++i) {
        // Moves 0.05 m per step, or 2.5 m/s. The faces meet when the paddle reaches x = -1, at
        // step 20, and its end at x = 0 puts the crate near x = 1.
        paddle.transform().SetPosition({-2.0f + 0.05f * static_cast<float>(i), 0.5f, 0});
        FixedSteps(1);
    }
    // Exact equality: the crate's resistance must not shift a kinematic body from the pose it was
    // given.
    EXPECT_EQ(paddle.transform().position(), Vector3(0, 0.5f, 0));
    EXPECT_GT(crate.transform().position().x, 0.9f);
    EXPECT_GT(crateBody->velocity().x, 0.5f);
    EXPECT_THAT(ContactLog::Journal(), Contains("Paddle: CollisionEnter Crate"));
}

TEST_F(Bodies, WritingTheTransformTeleportsADynamicBodyKeepingItsVelocity) {
    Rigidbody& body = FreeBall("Ball", {0, 0, 0});
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    FixedSteps(5);
    body.transform().SetPosition({0, 20, 0});
    // Asked before any step, so the query itself must take in the new position.
    EXPECT_TRUE(Physics::CheckSphere({0, 20, 0}, 0.1f));
    FixedSteps(1);
    // One step at 1 m/s from the written x = 0 gives 0.02; the 0.1 m travelled before the teleport
    // must not come back.
    EXPECT_NEAR(body.transform().position().x, 0.02f, 1e-4f);
    EXPECT_NEAR(body.transform().position().y, 20.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-4f);
}

TEST_F(Bodies, CollidersOnABodysChildrenFormOneBodyAndItsTriggersMoveWithIt) {
    Floor();
    engine::GameObject& root = Object("Root", {0, 3, 0});
    Rigidbody* body = root.AddComponent<Rigidbody>();
    // The only solid collider sits 1 m to the side of the root, so a body free to rotate could tip
    // on landing and spoil the heights below.
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    engine::GameObject& foot = Object("Foot", {0, 0, 0});
    foot.transform().SetParent(&root.transform());
    foot.transform().SetLocalPosition({1, 0, 0});
    foot.AddComponent<engine::BoxCollider>();
    engine::GameObject& sensor = Object("Sensor", {0, 0, 0});
    sensor.transform().SetParent(&root.transform());
    sensor.transform().SetLocalPosition({-1, 0, 0});
    sensor.AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
    EXPECT_EQ(foot.GetComponent<engine::BoxCollider>()->attachedRigidbody(), body);
    EXPECT_EQ(sensor.GetComponent<engine::SphereCollider>()->attachedRigidbody(), body);

    // Falling 2.5 m takes about 0.7 s, so 1.5 s leaves time to land and settle.
    FixedSteps(75);
    EXPECT_NEAR(foot.transform().position().y, 0.5f, 0.03f);
    EXPECT_EQ(foot.transform().localPosition(), Vector3(1, 0, 0));
    EXPECT_NEAR(root.transform().position().y, 0.5f, 0.03f);
    // The sensor has come down with the body, and the next check makes sure nothing of it is left
    // at its starting height. Both need Collide, because the sensor is a trigger.
    EXPECT_TRUE(Physics::CheckSphere({-1, 0.5f, 0}, 0.1f, Physics::kAllLayers,
                                     engine::QueryTriggerInteraction::Collide));
    EXPECT_FALSE(Physics::CheckSphere({-1, 3, 0}, 0.1f, Physics::kAllLayers,
                                      engine::QueryTriggerInteraction::Collide));
}

TEST_F(Bodies, AnExplosionPushesAwayAndFadesWithDistance) {
    Rigidbody& near = FreeBall("Near", {2, 0, 0});
    Rigidbody& far = FreeBall("Far", {10, 0, 0});
    near.SetUseGravity(false);
    far.SetUseGravity(false);
    world.Step(0.001f);
    for (Rigidbody* body : {&near, &far})
        body->AddExplosionForce(10.0f, {0, 0, 0}, 4.0f, 0.0f, ForceMode::Impulse);
    // The nearest point of Near is 1.5 m from the blast: 10 * (1 - 1.5 / 4) = 6.25 N·s on 1 kg.
    EXPECT_NEAR(near.velocity().x, 6.25f, 1e-3f);
    EXPECT_NEAR(near.velocity().y, 0.0f, 1e-4f);
    // The nearest point of Far is 9.5 m away, beyond the 4 m radius, so it gets exactly nothing.
    EXPECT_EQ(far.velocity(), Vector3::Zero());
}

TEST_F(Bodies, ACharacterJointHoldsTheBodiesTogetherWithinItsLimits) {
    engine::BoxCollider& shoulder = Box("Shoulder", {0, 5, 0}, {0.4f, 0.4f, 0.4f});
    shoulder.gameObject().AddComponent<Rigidbody>()->SetIsKinematic(true);
    // An arm reaching 1 m along +x from the shoulder, hinged at the shoulder's side.
    engine::BoxCollider& arm = Box("Arm", {0.7f, 5, 0}, {1.0f, 0.2f, 0.2f});
    Rigidbody* armBody = arm.gameObject().AddComponent<Rigidbody>();
    auto* joint = arm.gameObject().AddComponent<engine::CharacterJoint>();
    joint->SetConnectedBody(shoulder.gameObject().GetComponent<Rigidbody>());
    // The arm's centre at x = 0.7 less 0.5 puts the anchor at x = 0.2, on the shoulder's side face
    // (half of 0.4).
    joint->SetAnchor({-0.5f, 0, 0});
    joint->SetAxis(Vector3::Right());
    joint->SetSwingAxis(Vector3::Up());
    joint->SetTwistLimits(-5, 5);
    joint->SetSwingLimits(10, 30);
    FixedSteps(100);
    const Vector3 hinge = arm.transform().TransformPoint({-0.5f, 0, 0});
    EXPECT_LT(Vector3::Distance(hinge, {0.2f, 5, 0}), 0.02f);
    const Vector3 along = arm.transform().right();
    // The arm's own x axis has length 1, so its downward part is the sine of the angle below the
    // horizontal.
    const float droop = std::asin(-along.y) * engine::Mathf::Rad2Deg;
    // Gravity bends the arm about z, where the 30 degree swing limit holds it; the range leaves
    // some give and rules out the 10 degree limit.
    EXPECT_GT(droop, 20.0f);
    EXPECT_LT(droop, 36.0f);
    // The arm must have come to rest against the limit, not be caught in mid-swing.
    EXPECT_LT(armBody->velocity().Magnitude(), 0.2f);
}

}  // namespace
