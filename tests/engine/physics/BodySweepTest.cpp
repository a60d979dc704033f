#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Rigidbody;
using engine::Vector3;
using test::ContactLog;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::IsSupersetOf;

std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits)
        names.push_back(hit.collider->gameObject().name());
    return names;
}

// What a projectile does each fixed step before the world moves it: casts its body along the step's travel
// and notes everything in the way, triggers included.
class CastsAhead : public engine::Behaviour {
public:
    std::vector<std::string> met;
    void FixedUpdate() override {
        Rigidbody* body = GetComponent<Rigidbody>();
        const Vector3 velocity = body->velocity();
        const float travel = velocity.Magnitude() * engine::Time::FixedDeltaTime();
        for (const RaycastHit& hit : body->SweepTestAll(velocity, travel, QueryTriggerInteraction::Collide))
            met.push_back(hit.collider->gameObject().name());
    }
};

class BodySweeps : public test::PhysicsTest {
protected:
    // A slug of two spheres, 0.3 m apart along +z, free of gravity: a compound body.
    Rigidbody& Slug(const Vector3& at) {
        engine::GameObject& slug = Ball("Slug", at, 0.05f).gameObject();
        engine::GameObject& tip = Ball("Tip", at + Vector3(0, 0, 0.3f), 0.05f).gameObject();
        tip.transform().SetParent(&slug.transform());
        Rigidbody* body = slug.AddComponent<Rigidbody>();
        body->SetMass(0.02f);
        body->SetUseGravity(false);
        return *body;
    }
    // A kinematic target of a torso and an arm beside it, at z.
    void Target(float z) {
        engine::GameObject& torso = Box("Torso", {0, 0, z}, {0.6f, 1.0f, 0.3f}).gameObject();
        torso.AddComponent<Rigidbody>()->SetIsKinematic(true);
        engine::GameObject& arm = Box("Arm", {0.5f, 0, z - 0.5f}, {0.2f, 0.8f, 0.2f}).gameObject();
        arm.transform().SetParent(&torso.transform());
    }
};

TEST_F(BodySweeps, AProjectileAt300MetresASecondMeetsTriggerHitBoxesAndACompoundTarget) {
    Box("HitBox", {0, 0, 10}, {1, 1, 0.2f}).SetIsTrigger(true);
    Target(30.0f);
    Rigidbody& slug = Slug({0, 0, 0});
    auto& caster = *slug.gameObject().AddComponent<CastsAhead>();
    slug.SetVelocity({0, 0, 300});
    FixedSteps(8);
    // 6 m a step: neither the 0.2 m hit box nor the 0.3 m torso is ever overlapped at the end of one.
    EXPECT_THAT(caster.met, ElementsAre("HitBox", "Torso"));
    EXPECT_THAT(caster.met, ::testing::Not(::testing::Contains("Arm")));
}

TEST_F(BodySweeps, HitsComeNearestFirstAndLeaveOutTheBodyItselfAndWhatItStartsIn) {
    Box("Around", {0, 0, 0}, {2, 2, 2}).SetIsTrigger(true);
    Box("Near", {0, 0, 3}, {4, 4, 0.5f});
    Box("Far", {0, 0, 6}, {4, 4, 0.5f});
    Target(9.0f);
    Rigidbody& slug = Slug({0, 0, 0});
    const std::vector<RaycastHit> hits = slug.SweepTestAll(Vector3::Forward() * 5.0f);
    ASSERT_THAT(Names(hits), ElementsAre("Near", "Far", "Torso"));
    // The tip, 0.3 m ahead with a radius of 0.05 m, reaches the near face (z = 2.75) first.
    EXPECT_THAT(hits[0].distance, FloatNear(2.75f - 0.35f, 1e-2f));
    EXPECT_EQ(hits[2].rigidbody, hits[2].collider->attachedRigidbody());

    RaycastHit nearest;
    ASSERT_TRUE(slug.SweepTest(Vector3::Forward(), nearest, 3.0f));
    EXPECT_EQ(nearest.collider->gameObject().name(), "Near");
    EXPECT_FALSE(slug.SweepTest(Vector3::Forward(), nearest, 2.0f));
    EXPECT_THAT(Names(slug.SweepTestAll(Vector3::Back())), ::testing::IsEmpty());
}

TEST_F(BodySweeps, LayersThatDoNotCollideAndIgnoredPairsAreLeftOut) {
    Box("OtherLayer", {0, 0, 3}, {4, 4, 0.5f}, 9);
    engine::BoxCollider& ignored = Box("Ignored", {0, 0, 5}, {4, 4, 0.5f});
    Box("Seen", {0, 0, 7}, {4, 4, 0.5f});
    Rigidbody& slug = Slug({0, 0, 0});
    Physics::IgnoreLayerCollision(0, 9);
    Physics::IgnoreCollision(*slug.GetComponent<engine::Collider>(), ignored);
    // The tip may still meet "Ignored": only the pair of the slug's root sphere is ignored.
    EXPECT_THAT(Names(slug.SweepTestAll(Vector3::Forward(), 10.0f)), ElementsAre("Ignored", "Seen"));
    Physics::IgnoreCollision(*slug.transform().GetChild(0)->gameObject().GetComponent<engine::Collider>(),
                             ignored);
    EXPECT_THAT(Names(slug.SweepTestAll(Vector3::Forward(), 10.0f)), ElementsAre("Seen"));
}

}  // namespace
