/*
 * Moves, switches, destroys and re-layers colliders, runs physics steps, and checks which contact
 * callbacks were raised and in what order. The ContactLog components write their lines to one
 * shared journal, which tests read whole or by an object's prefix. Lines pile up there, so a test
 * clears the journal between phases to see only what the next step raises. Most changes show up as
 * an enter, stay or exit at the following fixed step, while destruction also has to come in the
 * right order with OnDestroy. The last part checks compound bodies by their height, not by the
 * journal.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::BoxCollider;
using engine::Physics;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vector3;
using test::ContactLog;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Finds the first match only, and gives -1 when there is none. Since -1 is less than any index, a
// check that one line precedes another must also check that the line exists.
std::ptrdiff_t IndexOf(const std::string& line) {
    const auto& journal = ContactLog::Journal();
    const auto found = std::find(journal.begin(), journal.end(), line);
    return found == journal.end() ? -1 : found - journal.begin();
}

class Triggers : public test::PhysicsTest {
protected:
    // A static trigger box "Zone" at the origin, and a kinematic ball "Visitor" 5 m off it; both log
    // contacts.
    void SetUp() override {
        zone = &Box("Zone", {0, 0, 0}, {2, 2, 2});
        zone->SetIsTrigger(true);
        zoneLog = zone->gameObject().AddComponent<ContactLog>();
        visitor = &Ball("Visitor", {5, 0, 0}, 0.5f);
        // Kinematic, so gravity and contacts leave it alone and it goes just where a test puts it.
        visitor->gameObject().AddComponent<Rigidbody>()->SetIsKinematic(true);
        visitor->gameObject().AddComponent<ContactLog>();
    }
    void Enter() {
        // At x = 0.5 with a radius of 0.5 the ball spans x 0 to 1, inside the zone's -1 to 1.
        visitor->transform().SetPosition({0.5f, 0, 0});
        FixedSteps(1);
        // A fatal failure here leaves only this helper; the calling test runs on.
        ASSERT_THAT(JournalOf("Zone:"), ElementsAre("Zone: TriggerEnter Visitor"));
        ContactLog::Journal().clear();
    }

    BoxCollider* zone = nullptr;
    ContactLog* zoneLog = nullptr;
    SphereCollider* visitor = nullptr;
};

TEST_F(Triggers, EnterStayAndExitFollowTheOverlapOnBothSides) {
    FixedSteps(1);
    EXPECT_THAT(ContactLog::Journal(), IsEmpty());
    visitor->transform().SetPosition({0.5f, 0, 0});
    // The first step raises the enter and the second the stay. After the move away, likewise, the
    // first step raises the exit and the second must add nothing.
    FixedSteps(2);
    visitor->transform().SetPosition({5, 0, 0});
    FixedSteps(2);
    EXPECT_THAT(JournalOf("Zone:"), ElementsAre("Zone: TriggerEnter Visitor", "Zone: TriggerStay Visitor",
                                                "Zone: TriggerExit Visitor"));
    EXPECT_THAT(JournalOf("Visitor:"), ElementsAre("Visitor: TriggerEnter Zone", "Visitor: TriggerStay Zone",
                                                   "Visitor: TriggerExit Zone"));
}

// The visitor rests inside the zone while their layers ignore each other; then one change lets them meet,
// and the trigger fires at the next step although nothing moved.
struct LayerChange {
    // Becomes the suffix of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    std::function<void(BoxCollider& zone, SphereCollider& visitor)> apply;
};

class TriggersAfterLayerChange : public Triggers, public ::testing::WithParamInterface<LayerChange> {};

TEST_P(TriggersAfterLayerChange, MeetWithoutMoving) {
    zone->gameObject().SetLayer(9);
    visitor->gameObject().SetLayer(8);
    Physics::IgnoreLayerCollision(8, 9);
    visitor->transform().SetPosition({0.5f, 0, 0});
    FixedSteps(3);
    // Guards the premise: the shapes already overlap, so the enter below can only come from the
    // layer change.
    ASSERT_THAT(ContactLog::Journal(), IsEmpty());
    GetParam().apply(*zone, *visitor);
    FixedSteps(1);
    EXPECT_THAT(JournalOf("Zone:"), ElementsAre("Zone: TriggerEnter Visitor"));
}

// Three ways to end the ignoring of layers 8 and 9: lift the rule itself, move the zone so that
// the pair is 8 and 0, or move the visitor so that it is 9 and 9. Neither of the last two pairs
// was ever ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, TriggersAfterLayerChange,
    ::testing::Values(
        LayerChange{"LayersCollideAgain",
                    [](BoxCollider&, SphereCollider&) { Physics::IgnoreLayerCollision(8, 9, false); }},
        LayerChange{"ZoneChangesLayer",
                    [](BoxCollider& zone, SphereCollider&) { zone.gameObject().SetLayer(0); }},
        LayerChange{"VisitorChangesLayer",
                    [](BoxCollider&, SphereCollider& visitor) { visitor.gameObject().SetLayer(9); }}),
    [](const ::testing::TestParamInfo<LayerChange>& info) { return std::string(info.param.name); });

// A zone whose layer meets no layer at all stays silent however long the visitor rests in it, and starts
// firing, both ways, as soon as its layer meets the visitor's again.
TEST_F(Triggers, AZoneOnALayerThatMeetsNothingFiresOnceItMeetsTheVisitorAgain) {
    // Covers layers 0 to 31, including layer 10 against itself.
    for (int layer = 0; layer < 32; ++layer)
        Physics::IgnoreLayerCollision(10, layer);
    zone->gameObject().SetLayer(10);
    visitor->transform().SetPosition({0.5f, 0, 0});
    FixedSteps(3);
    ASSERT_THAT(ContactLog::Journal(), IsEmpty());
    // The visitor was never moved off layer 0, so restoring this one pair is enough.
    Physics::IgnoreLayerCollision(10, 0, false);
    FixedSteps(1);
    visitor->transform().SetPosition({5, 0, 0});
    FixedSteps(1);
    // There is no stay between the two, as the overlap lasted for a single step.
    EXPECT_THAT(JournalOf("Zone:"), ElementsAre("Zone: TriggerEnter Visitor", "Zone: TriggerExit Visitor"));
    EXPECT_THAT(JournalOf("Visitor:"),
                ElementsAre("Visitor: TriggerEnter Zone", "Visitor: TriggerExit Zone"));
}

TEST_F(Triggers, DestroyingAColliderSendsItsExitsBeforeOnDestroy) {
    Enter();
    // The destroy is carried out in the world step below, so both exits and OnDestroy land in the
    // journal there.
    engine::Object::Destroy(&visitor->gameObject());
    world.Step(0.001f);
    const std::ptrdiff_t destroyed = IndexOf("Visitor: OnDestroy");
    ASSERT_GE(destroyed, 0);
    EXPECT_THAT(IndexOf("Zone: TriggerExit Visitor"),
                ::testing::AllOf(::testing::Ge(0), ::testing::Lt(destroyed)));
    EXPECT_THAT(IndexOf("Visitor: TriggerExit Zone"),
                ::testing::AllOf(::testing::Ge(0), ::testing::Lt(destroyed)));
    ContactLog::Journal().clear();
    // The pair must be forgotten by now: a second exit or a stay for the destroyed collider would
    // show up here.
    FixedSteps(2);
    EXPECT_THAT(ContactLog::Journal(), IsEmpty());
}

TEST_F(Triggers, DestroyingTheTriggerTellsBothSides) {
    Enter();
    engine::Object::Destroy(&zone->gameObject());
    world.Step(0.001f);
    // Which side hears first is left open; the order that matters, the zone's exit before its own
    // OnDestroy, is checked separately below.
    EXPECT_THAT(ContactLog::Journal(), UnorderedElementsAre("Zone: TriggerExit Visitor",
                                                            "Visitor: TriggerExit Zone", "Zone: OnDestroy"));
    EXPECT_LT(IndexOf("Zone: TriggerExit Visitor"), IndexOf("Zone: OnDestroy"));
}

class NoExits : public Triggers, public ::testing::WithParamInterface<std::function<void()>> {};

TEST_P(NoExits, ASceneUnloadOrAQuitSendsNoExit) {
    Enter();
    // The first call fetches the parameter, the second runs it.
    GetParam()();
    // Enter cleared the journal, so this exact match also rules out any exit line.
    EXPECT_THAT(ContactLog::Journal(), UnorderedElementsAre("Zone: OnDestroy", "Visitor: OnDestroy"));
}

INSTANTIATE_TEST_SUITE_P(Table, NoExits,
                         ::testing::Values([] { engine::SceneList::Unload(engine::SceneList::Active()); },
                                           [] { engine::Runtime::Get().Reset(); }));

TEST_F(Triggers, DisablingAColliderSendsTheExitAtTheNextStep) {
    Enter();
    visitor->SetEnabled(false);
    // Switching off raises nothing by itself; the lost overlap is noticed by the next step.
    EXPECT_THAT(ContactLog::Journal(), IsEmpty());
    FixedSteps(1);
    EXPECT_THAT(ContactLog::Journal(),
                UnorderedElementsAre("Zone: TriggerExit Visitor", "Visitor: TriggerExit Zone"));
    ContactLog::Journal().clear();
    visitor->SetEnabled(true);
    FixedSteps(1);
    // The old pair ended with the exit, so coming back counts as a new enter and not as a stay.
    EXPECT_THAT(JournalOf("Zone:"), ElementsAre("Zone: TriggerEnter Visitor"));
}

TEST_F(Triggers, DeactivatingAnObjectSendsTheExitToTheOtherSideOnly) {
    Enter();
    visitor->gameObject().SetActive(false);
    FixedSteps(1);
    // Unlike a disabled collider on an active object, an inactive object gets no callback of its
    // own, so only the zone hears of the exit.
    EXPECT_THAT(ContactLog::Journal(), ElementsAre("Zone: TriggerExit Visitor"));
}

TEST_F(Triggers, ACallbackThatDestroysTheOtherSideAtOnceEndsThePairCleanly) {
    zoneLog->onTrigger = [](engine::Collider& other) {
        // Runs while the step is still delivering callbacks, so the pair loses one side halfway
        // through. `visitor` dangles from then on, and the test doesn't touch it again.
        engine::Object::DestroyImmediate(&other.gameObject());
    };
    visitor->transform().SetPosition({0.5f, 0, 0});
    FixedSteps(1);
    // Contains, not an exact list: whether the visitor hears of the enter before it is destroyed
    // is left open.
    EXPECT_THAT(ContactLog::Journal(), Contains("Zone: TriggerEnter Visitor"));
    EXPECT_THAT(ContactLog::Journal(), Contains("Zone: TriggerExit Visitor"));
    EXPECT_THAT(ContactLog::Journal(), Contains("Visitor: OnDestroy"));
    ContactLog::Journal().clear();
    FixedSteps(2);
    EXPECT_THAT(ContactLog::Journal(), IsEmpty());
}

TEST_F(Triggers, ACallbackMayResizeAddAndSwitchOffCollidersFromTheNextStep) {
    zoneLog->onTrigger = [this](engine::Collider&) {
        zone->SetSize({10, 10, 10});
        visitor->SetEnabled(false);
        visitor->gameObject().AddComponent<SphereCollider>();
    };
    visitor->transform().SetPosition({0.5f, 0, 0});
    FixedSteps(1);
    // Unhooked before the next step, since another call would add yet another sphere.
    zoneLog->onTrigger = nullptr;
    // One enter only: the sphere added in the callback doesn't join the step that is under way.
    EXPECT_THAT(JournalOf("Zone:"), ElementsAre("Zone: TriggerEnter Visitor"));
    ContactLog::Journal().clear();
    FixedSteps(1);
    // The disabled sphere leaves, the one added joins; the zone, grown, holds it.
    EXPECT_THAT(JournalOf("Zone:"),
                UnorderedElementsAre("Zone: TriggerExit Visitor", "Zone: TriggerEnter Visitor"));
    // The probe spans x 4.4 to 4.6, outside the zone's first half width of 1 but inside the new
    // one of 5. Triggers have to be asked for, because the zone is one.
    EXPECT_TRUE(Physics::CheckSphere({4.5f, 0, 0}, 0.1f, Physics::kAllLayers,
                                     engine::QueryTriggerInteraction::Collide));
}

class Collisions : public test::PhysicsTest {
protected:
    // A dynamic ball of radius 0.5 m, its bottom 1.5 m above the floor; both log contacts.
    void SetUp() override {
        floor = &Floor();
        floor->gameObject().AddComponent<ContactLog>();
        ball = &Ball("Ball", {0, 2, 0}, 0.5f);
        body = ball->gameObject().AddComponent<Rigidbody>();
        ballLog = ball->gameObject().AddComponent<ContactLog>();
    }
    // Steps until the ball first touches, at most `limit` steps; true when it did.
    bool StepUntilEnter(int limit) {
        for (int i = 0; i < limit; ++i) {
            FixedSteps(1);
            // Searches the whole journal, so an enter left from an earlier contact would end the
            // wait at once. Clear the journal before waiting a second time.
            if (IndexOf("Ball: CollisionEnter Floor") >= 0) return true;
        }
        return false;
    }

    BoxCollider* floor = nullptr;
    SphereCollider* ball = nullptr;
    Rigidbody* body = nullptr;
    ContactLog* ballLog = nullptr;
};

TEST_F(Collisions, AContactCarriesItsPointNormalVelocityAndImpulse) {
    // Falling 1.5 m takes about 0.55 s, some 28 steps of 0.02 s, so 60 leaves ample room.
    ASSERT_TRUE(StepUntilEnter(60));
    ASSERT_FALSE(ballLog->lastContacts.empty());
    const engine::ContactPoint& contact = ballLog->lastContacts.front();
    // The normal points from the other collider towards the one being told: up for the ball, and
    // down for the floor further below.
    EXPECT_GT(Vector3::Dot(contact.normal, Vector3::Up()), 0.99f);
    EXPECT_NEAR(contact.point.y, 0.0f, 0.05f);
    EXPECT_EQ(contact.thisCollider, ball);
    EXPECT_EQ(contact.otherCollider, floor);
    // The floor, seen from the falling ball, comes up at about sqrt(2 g h) = 5.4 m/s.
    EXPECT_NEAR(ballLog->lastRelativeVelocity.y, 5.4f, 0.4f);
    EXPECT_GT(ballLog->lastImpulse.y, 0.0f);
    // The floor has no rigidbody, so the ball is given null; the floor in turn is given the ball's
    // body.
    EXPECT_EQ(ballLog->lastRigidbody, nullptr);

    const ContactLog& floorLog = *floor->GetComponent<ContactLog>();
    EXPECT_LT(Vector3::Dot(floorLog.lastContacts.front().normal, Vector3::Up()), -0.99f);
    EXPECT_NEAR(floorLog.lastRelativeVelocity.y, -5.4f, 0.4f);
    EXPECT_EQ(floorLog.lastRigidbody, body);
}

TEST_F(Collisions, ARestingBodyStaysInContactUntilItIsLifted) {
    ASSERT_TRUE(StepUntilEnter(60));
    ContactLog::Journal().clear();
    FixedSteps(30);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
    // Exactly one stay per step; a missed step or a doubled callback would change the count.
    EXPECT_EQ(JournalOf("Ball:").size(), 30u);
    EXPECT_THAT(JournalOf("Ball:"), ::testing::Each(std::string("Ball: CollisionStay Floor")));
    ContactLog::Journal().clear();
    ball->transform().SetPosition({0, 5, 0});
    FixedSteps(1);
    EXPECT_THAT(ContactLog::Journal(),
                UnorderedElementsAre("Ball: CollisionExit Floor", "Floor: CollisionExit Ball"));
}

TEST_F(Collisions, AnIgnoredPairPassesThroughAndRaisesNothingUntilSetBack) {
    ASSERT_TRUE(StepUntilEnter(60));
    ContactLog::Journal().clear();
    Physics::IgnoreCollision(*ball, *floor);
    // Asked with the arguments swapped, as the pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreCollision(*floor, *ball));
    // The pair lasts through the floor being switched off and on.
    floor->SetEnabled(false);
    floor->SetEnabled(true);
    FixedSteps(1);
    EXPECT_THAT(ContactLog::Journal(),
                UnorderedElementsAre("Ball: CollisionExit Floor", "Floor: CollisionExit Ball"));
    ContactLog::Journal().clear();
    FixedSteps(30);
    // Below -0.5 the whole ball, radius 0.5, is under the floor's top at y = 0. Thirty steps of
    // free fall cover about 1.8 m, well past that.
    EXPECT_LT(ball->transform().position().y, -0.5f);
    EXPECT_THAT(ContactLog::Journal(), IsEmpty());

    Physics::IgnoreCollision(*ball, *floor, false);
    ball->transform().SetPosition({0, 2, 0});
    // The ball still carries the speed of its fall; zeroed, it repeats the fixture's drop and the
    // same limit of 60 steps holds.
    body->SetVelocity(Vector3::Zero());
    EXPECT_TRUE(StepUntilEnter(60));
}

TEST_F(Collisions, LayersThatIgnoreEachOtherDoNotCollide) {
    ball->gameObject().SetLayer(8);
    floor->gameObject().SetLayer(9);
    Physics::IgnoreLayerCollision(9, 8);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
    // Forty steps are 0.8 s, a fall of about 3.1 m from y = 2, which takes the ball clear through
    // the floor.
    FixedSteps(40);
    EXPECT_LT(ball->transform().position().y, -0.5f);
    EXPECT_THAT(ContactLog::Journal(), IsEmpty());
}

// Resting in the floor while kinematic, the ball raises nothing; made dynamic where it is, it meets the floor
// at the next step without having moved.
TEST_F(Collisions, AKinematicBodyInsideTheFloorMeetsItOnceItTurnsDynamic) {
    body->SetIsKinematic(true);
    // The ball's bottom is then at -0.3, a real overlap that stays silent only because a kinematic
    // body and a static floor raise no collision.
    ball->transform().SetPosition({0, 0.2f, 0});
    FixedSteps(3);
    ASSERT_THAT(ContactLog::Journal(), IsEmpty());
    body->SetIsKinematic(false);
    FixedSteps(1);
    EXPECT_GE(IndexOf("Ball: CollisionEnter Floor"), 0);
}

TEST_F(Collisions, ABodyThatDetectsNoCollisionsFallsThroughSilently) {
    body->SetDetectCollisions(false);
    FixedSteps(40);
    EXPECT_LT(ball->transform().position().y, -0.5f);
    EXPECT_THAT(ContactLog::Journal(), IsEmpty());
}

// A crate of two boxes side by side on one dynamic body, resting on the floor: it is held while any of its
// boxes may meet the floor. Pairs are ignored once it has come to rest, and a few steps later the right box
// may change layer (9 ignores the floor's): each change counts from the next step.
struct CrateCase {
    const char* name;
    bool ignoreLeft;
    bool ignoreRight;
    int rightLayerAtFirst;
    int rightLayerLater;
    // The expected outcome: true if the crate still rests on the floor at the end.
    bool held;
};

class CompoundCrate : public test::PhysicsTest, public ::testing::WithParamInterface<CrateCase> {};

TEST_P(CompoundCrate, IsHeldWhileAnyOfItsBoxesMayMeetTheFloor) {
    const CrateCase crate = GetParam();
    Physics::IgnoreLayerCollision(0, 9);
    BoxCollider& floor = Floor();
    engine::GameObject& root = Object("Crate", {0, 0.6f, 0});
    // With one box ignored, the support is off centre and the crate would tip over; without
    // rotation, its height alone tells whether it is held.
    root.AddComponent<Rigidbody>()->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    const auto half = [&](const char* name, float x, int layer) -> BoxCollider& {
        engine::GameObject& box = Object(name, {0, 0, 0}, layer);
        box.transform().SetParent(&root.transform());
        // Set after parenting, so it counts from the crate. The boxes, 1 m wide, then span x -1 to
        // 0 and 0 to 1.
        box.transform().SetLocalPosition({x, 0, 0});
        return *box.AddComponent<BoxCollider>();
    };
    BoxCollider& left = half("Left", -0.5f, 0);
    BoxCollider& right = half("Right", 0.5f, crate.rightLayerAtFirst);
    FixedSteps(30);
    // The crate drops 0.1 m and settles. When the right box starts on layer 9, the left one alone
    // carries it here.
    ASSERT_NEAR(root.transform().position().y, 0.5f, 0.03f);

    if (crate.ignoreLeft) Physics::IgnoreCollision(left, floor);
    if (crate.ignoreRight) Physics::IgnoreCollision(floor, right);
    // Lets the ignored pairs take effect on their own before the layer changes, so the two changes
    // don't merge into one step.
    FixedSteps(2);
    right.gameObject().SetLayer(crate.rightLayerLater);
    FixedSteps(40);
    if (crate.held) {
        EXPECT_NEAR(root.transform().position().y, 0.5f, 0.03f);
    } else {
        EXPECT_LT(root.transform().position().y, -0.5f);
    }
}

// The crate falls only when neither box may meet the floor: both ignored, or the left ignored and
// the right on layer 9. In the last case it hangs free for the two steps in between and sinks
// about 1 cm, until the right box returns to layer 0 and catches it.
INSTANTIATE_TEST_SUITE_P(
    Table, CompoundCrate,
    ::testing::Values(CrateCase{"Untouched", false, false, 0, 0, true},
                      CrateCase{"OneBoxIgnored", true, false, 0, 0, true},
                      CrateCase{"BothBoxesIgnored", true, true, 0, 0, false},
                      CrateCase{"OneBoxToAnIgnoredLayer", false, false, 0, 9, true},
                      CrateCase{"OneIgnoredTheOtherToAnIgnoredLayer", true, false, 0, 9, false},
                      CrateCase{"OneIgnoredTheOtherBackFromAnIgnoredLayer", true, false, 9, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
