/*
 * Puts one change between two physics queries, or between two steps, and checks that the later one
 * answers from the changed scene. The parameterised test works from a table: each row hides a wall
 * from a fixed ray, the world steps so that the hidden state is taken in, and then the row reveals
 * the wall and the ray is cast again without a step, so the cast itself has to pick the change up.
 * The tests after the table follow a body coming and going, one collider of several being
 * destroyed, a joint added between steps, and the survivors of a partial clear-out.
 */
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

// A query right after another one skips the world sync when nothing changed in between; these check that
// every kind of change still reaches the next query or step.
namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::Ray;
using engine::RaycastHit;
using engine::Rigidbody;
using engine::Vector3;

const Ray kForward{{0, 0, 0}, Vector3::Forward()};

// The layer mask and the trigger setting matter to the table: a ray that took every layer or hit
// triggers would see the wall in the LayerChanged and TriggerMadeSolid rows before their reveal.
bool SeesWall() {
    return Physics::Raycast(kForward, Physics::kInfinity, Physics::kDefaultRaycastLayers,
                            QueryTriggerInteraction::Ignore);
}

struct RevealCase {
    std::string name;
    // Leaves the object at (0, 0, 3) unseen by a ray along +z; `reveal` then makes it a wall the ray hits.
    std::function<void(GameObject&)> hide;
    std::function<void(GameObject&)> reveal;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const RevealCase& c, std::ostream* os) {
    *os << c.name;
}

// At (0, 0, 3) this box spans x -2 to 2 and z 2.5 to 3.5, squarely across the ray. Moved to x = 20
// it spans 18 to 22, well clear of it.
void AddWall(GameObject& object) {
    object.AddComponent<BoxCollider>()->SetSize({4, 4, 1});
}

std::shared_ptr<engine::CollisionMesh> Square() {
    auto square = std::make_shared<engine::CollisionMesh>();
    square->vertices = {{-2, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {2, -2, 0}};
    // Both triangles are wound so that the cross product of their edges points to -z, towards the
    // ray's origin. Keep that winding when changing the vertices.
    square->triangles = {0, 1, 2, 0, 2, 3};
    return square;
}

class QuerySync : public test::PhysicsTest {};

class ChangeAfterAQuery : public QuerySync, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(ChangeAfterAQuery, IsSeenByTheNextQuery) {
    GameObject& wall = Object("Wall", {0, 0, 3});
    GetParam().hide(wall);
    // Takes the hidden state in, so the reveal is the only change left for the last query to find.
    world.Step();
    // Stops a row whose hide did not work, since the final check would then pass without proving
    // anything. It is also the earlier query that the next one follows.
    ASSERT_FALSE(SeesWall());
    GetParam().reveal(wall);
    EXPECT_TRUE(SeesWall());
}

// The last argument names each test after its row, so row names must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ChangeAfterAQuery,
    ::testing::Values(RevealCase{"ColliderAdded", [](GameObject&) {}, AddWall},
                      RevealCase{"ColliderEnabled",
                                 [](GameObject& o) {
                                     AddWall(o);
                                     o.GetComponent<BoxCollider>()->SetEnabled(false);
                                 },
                                 [](GameObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(true); }},
                      RevealCase{"ObjectActivated",
                                 [](GameObject& o) {
                                     AddWall(o);
                                     o.SetActive(false);
                                 },
                                 [](GameObject& o) { o.SetActive(true); }},
                      RevealCase{"TriggerMadeSolid",
                                 [](GameObject& o) {
                                     AddWall(o);
                                     o.GetComponent<BoxCollider>()->SetIsTrigger(true);
                                 },
                                 [](GameObject& o) { o.GetComponent<BoxCollider>()->SetIsTrigger(false); }},
                      RevealCase{
                          "MeshGiven", [](GameObject& o) { o.AddComponent<engine::MeshCollider>(); },
                          [](GameObject& o) { o.GetComponent<engine::MeshCollider>()->SetMesh(Square()); }},
                      RevealCase{"LayerChanged",
                                 [](GameObject& o) {
                                     AddWall(o);
                                     o.SetLayer(engine::LayerMask::kIgnoreRaycastLayer);
                                 },
                                 [](GameObject& o) { o.SetLayer(0); }},
                      RevealCase{"Moved",
                                 [](GameObject& o) {
                                     AddWall(o);
                                     o.transform().SetPosition({20, 0, 3});
                                 },
                                 [](GameObject& o) {
                                     o.transform().SetPosition({0, 0, 3});
                                 }},
                      RevealCase{"ParentMoved",
                                 [](GameObject& o) {
                                     AddWall(o);
                                     GameObject* parent = GameObject::Create("Parent");
                                     parent->transform().SetPosition({20, 0, 0});
                                     // With false the wall keeps its local (0, 0, 3), so the
                                     // parent at x = 20 carries it to (20, 0, 3), off the ray.
                                     o.transform().SetParent(&parent->transform(), false);
                                 },
                                 [](GameObject& o) {
                                     // Only the parent's transform is written; the wall's world
                                     // position changes without a write to its own.
                                     o.transform().parent()->SetPosition({0, 0, 0});
                                 }},
                      RevealCase{"ReparentedOntoABody",
                                 [](GameObject& o) {
                                     AddWall(o);
                                     o.transform().SetPosition({20, 0, 3});
                                     GameObject* body = GameObject::Create("Body");
                                     body->AddComponent<Rigidbody>()->SetIsKinematic(true);
                                 },
                                 [](GameObject& o) {
                                     // The body is looked up by name because the two lambdas of a
                                     // row share no state. Parenting keeps the local (20, 0, 3),
                                     // so the next line has to bring the wall back in front of the
                                     // ray.
                                     o.transform().SetParent(&GameObject::Find("Body")->transform(), false);
                                     o.transform().SetLocalPosition({0, 0, 3});
                                 }}),
    [](const ::testing::TestParamInfo<RevealCase>& info) { return info.param.name; });

TEST_F(QuerySync, ABodyAddedOrRemovedBetweenQueriesChangesWhatTheHitCarries) {
    BoxCollider& wall = Box("Wall", {0, 0, 3}, {4, 4, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kForward, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);

    // No step runs in this test, so each cast has to find the new or missing body by itself.
    Rigidbody* body = wall.gameObject().AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    ASSERT_TRUE(Physics::Raycast(kForward, hit));
    EXPECT_EQ(hit.rigidbody, body);

    engine::Object::DestroyImmediate(body);
    ASSERT_TRUE(Physics::Raycast(kForward, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(QuerySync, DestroyingOneColliderOfABodyLeavesTheOthersInTheWorld) {
    BoxCollider& front = Box("Front", {0, 0, 3}, {4, 4, 1});
    front.gameObject().AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject& back = Object("Back", {0, 0, 0});
    back.transform().SetParent(&front.transform());
    // Back ends up at world z = 6, behind Front and under Front's body, so the first cast can only
    // reach Front.
    back.transform().SetLocalPosition({0, 0, 3});
    AddWall(back);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(kForward, hit));
    EXPECT_EQ(hit.collider, &front);

    // Destroys the collider component alone; its object, the body and the child Back remain.
    engine::Object::DestroyImmediate(&front);
    ASSERT_TRUE(Physics::Raycast(kForward, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Back");
}

TEST_F(QuerySync, AJointAddedBetweenStepsHoldsFromTheNextStep) {
    BoxCollider& hook = Box("Hook", {0, 5, 0}, {0.4f, 0.4f, 0.4f});
    hook.gameObject().AddComponent<Rigidbody>()->SetIsKinematic(true);
    BoxCollider& weight = Box("Weight", {0, 4, 0}, {0.4f, 0.4f, 0.4f});
    weight.gameObject().AddComponent<Rigidbody>();
    // Lets both bodies be simulated before the joint exists. The weight drops only about 4 mm in
    // this step (9.81 * 0.02²).
    FixedSteps(1);
    weight.gameObject().AddComponent<engine::CharacterJoint>()->SetConnectedBody(
        hook.gameObject().GetComponent<Rigidbody>());
    // One second of steps. Without the joint the weight would fall about 5 m, and the boxes are
    // 0.6 m apart, so no contact can hold it up.
    FixedSteps(50);
    EXPECT_NEAR(weight.transform().position().y, 4.0f, 0.05f);
}

// Colliders and bodies share their objects' entries; once some objects go, every one that stays (its
// collider, or its collider and kinematic body) still follows its own moves, and only its own.
TEST_F(QuerySync, ObjectsThatStayAfterOthersGoFollowTheirOwnMoves) {
    constexpr int kCount = 12;
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < kCount; ++i) {
        boxes.push_back(&Box("Box" + std::to_string(i), {3.0f * i, 0, 10}, {1, 1, 1}));
        // Boxes 0, 3, 6 and 9 get a body, the others are colliders alone.
        if (i % 3 == 0) boxes.back()->gameObject().AddComponent<Rigidbody>()->SetIsKinematic(true);
    }
    world.Step();
    // Removes one box with a body (0) and two without (4 and 5), so survivors of both kinds remain
    // on either side of the gaps. The destroyed boxes leave dangling pointers in the vector, which
    // is why the loops below list their indices.
    for (int i : {0, 4, 5})
        engine::Object::DestroyImmediate(&boxes[static_cast<std::size_t>(i)]->gameObject());
    Physics::SyncTransforms();  // the goings taken in: from here only the moves are new
    for (int i : {1, 2, 3, 6, 7, 8, 9, 10, 11})
        boxes[static_cast<std::size_t>(i)]->transform().SetPosition({3.0f * i, 0, 20});
    for (int i : {1, 2, 3, 6, 7, 8, 9, 10, 11}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray({3.0f * i, 5, 20}, Vector3::Down()), hit, 10.0f)) << i;
        // Boxes stand 3 m apart and are 1 m wide, so a move applied to the wrong entry shows up as
        // a miss or as another collider.
        EXPECT_EQ(hit.collider, boxes[static_cast<std::size_t>(i)]);
        // The ray runs from y = 5 to y = -5 through the old place, which must now be empty.
        EXPECT_FALSE(Physics::Raycast(Ray({3.0f * i, 5, 10}, Vector3::Down()), 10.0f)) << i;
    }
}

}  // namespace
