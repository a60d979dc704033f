/*
 * Builds small scenes of boxes, spheres, capsules and a mesh and compares what Physics casts and
 * overlaps report with results worked out by hand. Scenes often lie along +z, so that one shared
 * ray from the origin meets them, and result lists are turned into object names to check content
 * and order together. Many tests query without running a step first, so a collider has to be
 * visible to queries as soon as it is made or changed. Parameterised suites repeat a scene over
 * masks, trigger settings, shapes and creation orders.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::Physics;
using engine::Quaternion;
using engine::QueryTriggerInteraction;
using engine::Ray;
using engine::RaycastHit;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::FloatNear;

// Keeps the order of the hits, so comparing the names also checks the sorting.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits)
        names.push_back(hit.collider->gameObject().name());
    return names;
}

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (const Collider* collider : colliders)
        names.push_back(collider->gameObject().name());
    return names;
}

class Queries : public test::PhysicsTest {
protected:
    // Three 1 m walls across +z at z = 3, 6 and 9, created far to near.
    void Walls() {
        // Half the 1 m depth puts the near faces at z = 2.5, 5.5 and 8.5, the distances the tests
        // below rely on. Creating the farthest first keeps nearest-first order from being mere
        // creation order.
        Box("Far", {0, 0, 9}, {4, 4, 1});
        Box("Middle", {0, 0, 6}, {4, 4, 1});
        Box("Near", {0, 0, 3}, {4, 4, 1});
    }
    const Ray forward{{0, 0, 0}, Vector3::Forward()};
};

TEST_F(Queries, RaycastAllReturnsEveryColliderOnceNearestFirst) {
    Walls();
    const std::vector<RaycastHit> hits = Physics::RaycastAll(forward);
    ASSERT_THAT(Names(hits), ElementsAre("Near", "Middle", "Far"));
    EXPECT_THAT(hits[0].distance, FloatNear(2.5f, 1e-3f));
    EXPECT_THAT(hits[1].distance, FloatNear(5.5f, 1e-3f));
    EXPECT_EQ(hits[0].normal, Vector3::Back());
    // The hit point lies on the near face of the wall, not at its centre, and the normal points
    // back towards the ray's origin.
    EXPECT_EQ(hits[0].point, Vector3(0, 0, 2.5f));
    EXPECT_EQ(hits[0].colliderId, hits[0].collider->GetInstanceID());
}

TEST_F(Queries, RaycastDoesNotHitAColliderItStartsInside) {
    Walls();
    RaycastHit hit;
    // z = 3 is the middle of "Near", which spans 2.5 to 3.5, so the first face entered from
    // outside is that of "Middle".
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 3}, Vector3::Forward()), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Middle");
    // 6.2 is inside "Middle" (5.5 to 6.5). Going back, the ray leaves that wall unreported and
    // enters "Near"; "Far" is behind it.
    EXPECT_THAT(Names(Physics::RaycastAll(Ray({0, 0, 6.2f}, Vector3::Back()))), ElementsAre("Near"));
}

TEST_F(Queries, CastsWithAZeroDirectionOrANegativeReachFindNothing) {
    Walls();
    const Ray zero(Vector3(0, 0, 0), Vector3::Zero());
    std::array<RaycastHit, 4> hits;
    EXPECT_FALSE(Physics::Raycast(zero));
    EXPECT_EQ(Physics::RaycastNonAlloc(zero, hits), 0);
    EXPECT_EQ(Physics::SphereCastNonAlloc(zero, 0.5f, hits), 0);
    EXPECT_FALSE(Physics::Raycast(forward, -1.0f));
    // The nearest face is at 2.5: a reach of 2.0 stops short of it and 2.6 just gets there.
    EXPECT_FALSE(Physics::Raycast(forward, 2.0f));
    EXPECT_TRUE(Physics::Raycast(forward, 2.6f));
}

TEST_F(Queries, NonAllocKeepsTheNearestHitsWhenTheBufferIsShort) {
    Walls();
    std::array<RaycastHit, 2> hits;
    // Three walls are on the ray but there are two slots; the farthest hit must be the one
    // dropped, whatever order the walls are met in internally.
    ASSERT_EQ(Physics::RaycastNonAlloc(forward, hits), 2);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "Near");
    EXPECT_EQ(hits[1].collider->gameObject().name(), "Middle");
    // The view of one slot limits the cast to a single hit. A sphere of radius 0.5 touches the
    // face at 2.5 when its centre has travelled 2.0, which is the distance reported.
    ASSERT_EQ(Physics::SphereCastNonAlloc(forward, 0.5f, std::span(hits).first(1)), 1);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "Near");
    EXPECT_THAT(hits[0].distance, FloatNear(2.0f, 1e-2f));
}

TEST(RaycastHitComparer, OrdersByDistanceThenColliderIdThenTriangle) {
    RaycastHit a, b, c, d;
    // Sorted, these give d, c, b, a: d is nearest, c wins the tie at 1.0 because -9 is less than
    // -5 in spite of its triangle 7, and b and a differ only by triangle, 1 before 2.
    a.distance = 1.0f, a.colliderId = -5, a.triangleIndex = 2;
    b.distance = 1.0f, b.colliderId = -5, b.triangleIndex = 1;
    c.distance = 1.0f, c.colliderId = -9, c.triangleIndex = 7;
    d.distance = 0.5f, d.colliderId = -1, d.triangleIndex = 9;
    std::vector<RaycastHit> hits{a, b, c, d};
    std::sort(hits.begin(), hits.end(), engine::RaycastHitComparer());
    EXPECT_EQ(hits[0].colliderId, -1);
    EXPECT_EQ(hits[1].colliderId, -9);
    EXPECT_EQ(hits[2].triangleIndex, 1);
    EXPECT_EQ(hits[3].triangleIndex, 2);
}

TEST_F(Queries, EqualDistancesComeInColliderIdOrder) {
    // Two coincident boxes: the one made first has the higher (less negative) id, so it comes second.
    BoxCollider& first = Box("First", {0, 0, 3}, {2, 2, 2});
    BoxCollider& second = Box("Second", {0, 0, 3}, {2, 2, 2});
    // The orders expected below follow from ids that go down with each new object, so this is
    // settled first.
    ASSERT_LT(second.GetInstanceID(), first.GetInstanceID());
    EXPECT_THAT(Names(Physics::RaycastAll(forward)), ElementsAre("Second", "First"));
    // The centre lies inside both boxes at the same place, so the overlap has a tie to break as
    // well.
    EXPECT_THAT(Names(Physics::OverlapSphere({0, 0, 3}, 0.5f)), ElementsAre("Second", "First"));
}

// Boxes whose near faces all stand at z = 2 (and one behind), created in a shuffled order, so that the
// broadphase's history differs from trial to trial while the ids still say which tie comes first.
class NearestTies : public Queries, public ::testing::WithParamInterface<unsigned> {
protected:
    // Each box must cross the z axis and repeat its depth as size.z, or its near face would not
    // land where the tests expect it.
    void ShuffledBoxes() {
        struct Placed {
            const char* name;
            float depth;
            Vector3 size;
        };
        std::vector<Placed> boxes{{"A", 1, {2, 2, 1}},       {"B", 2, {4, 4, 2}}, {"C", 4, {1, 3, 4}},
                                  {"D", 0.5f, {3, 1, 0.5f}}, {"E", 2, {2, 2, 2}}, {"Behind", 1, {4, 4, 1}}};
        std::mt19937 random(GetParam());
        std::shuffle(boxes.begin(), boxes.end(), random);
        for (const Placed& box : boxes) {
            // Comparing with a std::string compares the characters; two const char pointers would
            // be compared by address.
            const float front = box.name == std::string("Behind") ? 5.0f : 2.0f;
            // Adding half the depth sets the near face on `front`: "C", 4 m deep, is centred at z
            // = 4 and spans 2 to 6.
            Box(box.name, {0, 0, front + box.depth / 2}, box.size);
        }
    }
};

TEST_P(NearestTies, NearestOnlyCastsBreakTiesByColliderIdAsTheFullListDoes) {
    ShuffledBoxes();
    const std::vector<RaycastHit> all = Physics::RaycastAll(forward);
    ASSERT_EQ(all.size(), 6u);
    // The list is sorted, so an exact match of the first and fifth distances proves all five in
    // front are tied. Without a true tie the checks below would say nothing about breaking one.
    ASSERT_EQ(all[0].distance, all[4].distance);
    RaycastHit nearest;
    ASSERT_TRUE(Physics::Raycast(forward, nearest));
    EXPECT_EQ(nearest.colliderId, all[0].colliderId);
    std::array<RaycastHit, 1> slot;
    // With one slot the cast may keep a single best hit as it goes, and a tie must still be
    // settled by id rather than by which box was met first.
    ASSERT_EQ(Physics::RaycastNonAlloc(forward, slot), 1);
    EXPECT_EQ(slot[0].colliderId, all[0].colliderId);

    std::array<RaycastHit, 8> swept;
    // The sweep is compared with its own full list, not with the ray's, since its distances are
    // shorter by the radius.
    ASSERT_EQ(Physics::SphereCastNonAlloc(forward, 0.25f, swept), 6);
    ASSERT_TRUE(Physics::SphereCast(forward, 0.25f, nearest));
    EXPECT_EQ(nearest.colliderId, swept[0].colliderId);
    EXPECT_EQ(nearest.distance, swept[0].distance);
}

// Range leaves out its end, so the seeds are 0 to 39, each giving its own creation order.
INSTANTIATE_TEST_SUITE_P(Shuffles, NearestTies, ::testing::Range(0u, 40u));

struct MaskCase {
    int layerMask;
    std::vector<std::string> expected;
};

class LayerMasks : public Queries, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(LayerMasks, CastsAndOverlapsSeeOnlyTheLayersInTheMask) {
    Box("OnDefault", {0, 0, 3}, {4, 4, 1}, 0);
    Box("OnEight", {0, 0, 6}, {4, 4, 1}, 8);
    Box("OnNine", {0, 0, 9}, {4, 4, 1}, 9);
    EXPECT_EQ(Names(Physics::RaycastAll(forward, Physics::kInfinity, GetParam().layerMask)),
              GetParam().expected);
    // A radius of 9 about the origin reaches all three near faces, the last at 8.5, so only the
    // mask can leave a wall out. Distance from the centre gives the same order as along the ray.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 9.0f, GetParam().layerMask)), GetParam().expected);
}

// The table covers every layer, one bit, two bits, all but one, and an empty mask, which finds
// nothing.
INSTANTIATE_TEST_SUITE_P(Table, LayerMasks,
                         ::testing::Values(MaskCase{Physics::kAllLayers, {"OnDefault", "OnEight", "OnNine"}},
                                           MaskCase{1 << 8, {"OnEight"}},
                                           MaskCase{(1 << 8) | (1 << 9), {"OnEight", "OnNine"}},
                                           MaskCase{~(1 << 8), {"OnDefault", "OnNine"}}, MaskCase{0, {}}));

TEST_F(Queries, TheDefaultMaskSkipsTheIgnoreRaycastLayer) {
    // "Hidden" stands nearer than "Seen" and would come first if the default mask let it through.
    Box("Hidden", {0, 0, 3}, {4, 4, 1}, engine::LayerMask::kIgnoreRaycastLayer);
    Box("Seen", {0, 0, 6}, {4, 4, 1});
    EXPECT_THAT(Names(Physics::RaycastAll(forward)), ElementsAre("Seen"));
}

struct TriggerCase {
    QueryTriggerInteraction triggers;
    bool globalHitsTriggers;
    bool seesTrigger;
};

class TriggerChoice : public Queries, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerChoice, TriggersCountAsTheQueryOrTheGlobalSettingSays) {
    Box("Trigger", {0, 0, 3}, {4, 4, 1}).SetIsTrigger(true);
    Box("Solid", {0, 0, 6}, {4, 4, 1});
    // In the Collide and Ignore rows the global setting says the opposite of the query, which
    // shows that the query's own choice wins; only the UseGlobal rows follow the setting.
    Physics::SetQueriesHitTriggers(GetParam().globalHitsTriggers);
    const std::vector<std::string> expected = GetParam().seesTrigger
                                                  ? std::vector<std::string>{"Trigger", "Solid"}
                                                  : std::vector<std::string>{"Solid"};
    EXPECT_EQ(
        Names(Physics::RaycastAll(forward, Physics::kInfinity, Physics::kAllLayers, GetParam().triggers)),
        expected);
    // The sphere spans z = 2 to 6. "Trigger" ends at 3.5, 0.5 m from the centre, and "Solid"
    // begins at 5.5, 1.5 m away, so both are in reach in that order.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 4.0f}, 2.0f, Physics::kAllLayers, GetParam().triggers)),
              expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TriggerChoice,
                         ::testing::Values(TriggerCase{QueryTriggerInteraction::Collide, false, true},
                                           TriggerCase{QueryTriggerInteraction::Ignore, true, false},
                                           TriggerCase{QueryTriggerInteraction::UseGlobal, true, true},
                                           TriggerCase{QueryTriggerInteraction::UseGlobal, false, false}));

TEST_F(Queries, SphereCastSkipsCollidersOverlappingItsStart) {
    Walls();
    Ball("Around", {0, 0, 0}, 0.2f);
    std::array<RaycastHit, 8> hits;
    // The sphere (radius 0.6) starts touching "Around" but not "Near" (its face is at 2.5).
    const int count = Physics::SphereCastNonAlloc(forward, 0.6f, hits);
    // The three walls count and "Around" does not, though the sweep begins on top of it.
    ASSERT_EQ(count, 3);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "Near");
    // The centre travels 2.5 - 0.6 = 1.9, while the point reported is on the wall itself at z =
    // 2.5.
    EXPECT_THAT(hits[0].distance, FloatNear(1.9f, 1e-2f));
    EXPECT_THAT(hits[0].point.z, FloatNear(2.5f, 1e-2f));
    EXPECT_NE(hits[0].point, Vector3::Zero());
}

TEST_F(Queries, OverlapsComeNearestFirstAndCountTheColliderTheyAreInside) {
    Box("Room", {0, 0, 0}, {40, 40, 40}).SetIsTrigger(true);
    Ball("Far", {3, 0, 0}, 0.5f);
    Ball("Near", {1.5f, 0, 0}, 0.5f);
    Ball("Away", {10, 0, 0}, 0.5f);
    // The braces set the slots to null, so the check of found[3] shows that nothing is written
    // past the returned count.
    std::array<Collider*, 8> found{};
    const int count = Physics::OverlapSphereNonAlloc({0, 0, 0}, 3.0f, found);
    ASSERT_EQ(count, 3);
    // The query's centre is inside "Room", which therefore ranks as nearest. The surfaces of
    // "Near" and "Far" are 1.0 and 2.5 m away; that of "Away" is at 9.5, beyond the radius of 3.
    EXPECT_EQ(found[0]->gameObject().name(), "Room");
    EXPECT_EQ(found[1]->gameObject().name(), "Near");
    EXPECT_EQ(found[2]->gameObject().name(), "Far");
    EXPECT_EQ(found[3], nullptr);
    // Triggers are ignored because "Room" encloses both test spheres and would make each check
    // true. Against "Away" the radii add up to 0.9, so a gap between centres of 0.8 overlaps and
    // one of 1.2 does not.
    EXPECT_TRUE(
        Physics::CheckSphere({10, 0, 0.8f}, 0.4f, Physics::kAllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_FALSE(
        Physics::CheckSphere({10, 0, 1.2f}, 0.4f, Physics::kAllLayers, QueryTriggerInteraction::Ignore));
}

TEST_F(Queries, ChangesMadeEarlierInTheFrameAreSeenByTheNextQuery) {
    BoxCollider& wall = Box("Wall", {0, 0, 3}, {4, 4, 1});
    // One step lets the physics side take in the wall as built. No step follows, so every later
    // answer depends on the query picking up the pending change by itself.
    world.Step();
    RaycastHit hit;

    // Half of the new depth is 1.5, so the near face moves to 3 - 1.5 = 1.5.
    wall.SetSize({4, 4, 3});
    ASSERT_TRUE(Physics::Raycast(forward, hit));
    EXPECT_THAT(hit.distance, FloatNear(1.5f, 1e-3f));

    // The centre offset adds to the object's position: 3 + 1 - 1.5 = 2.5.
    wall.SetCenter({0, 0, 1});
    ASSERT_TRUE(Physics::Raycast(forward, hit));
    EXPECT_THAT(hit.distance, FloatNear(2.5f, 1e-3f));

    // Size and centre set earlier still apply: 7 + 1 - 1.5 = 6.5.
    wall.transform().SetPosition({0, 0, 7});
    ASSERT_TRUE(Physics::Raycast(forward, hit));
    EXPECT_THAT(hit.distance, FloatNear(6.5f, 1e-3f));

    wall.gameObject().SetLayer(8);
    EXPECT_FALSE(Physics::Raycast(forward, Physics::kInfinity, 1 << 0));

    wall.SetEnabled(false);
    // All layers are asked for, so the miss comes from disabling the wall and not from its move to
    // layer 8.
    EXPECT_FALSE(Physics::Raycast(forward, Physics::kInfinity, Physics::kAllLayers));
}

// A level's worth of colliders comes in at once (the trees are rebuilt before the next query); each is still
// found where it stands, also after many of them go, more come and some move, with the query trees rebuilt
// or not in between.
TEST_F(Queries, EveryColliderOfALargeLevelIsFoundAsItComesGoesAndMoves) {
    // 256 boxes of 1 m stand 2 m apart, leaving gaps of 1 m, so a ray down through one box's
    // centre cannot touch a neighbour. Box i is at x = 2 * (i % 16), z = 2 * (i / 16).
    constexpr int kSide = 16;
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < kSide * kSide; ++i)
        boxes.push_back(
            &Box("Box" + std::to_string(i), {2.0f * (i % kSide), 0, 2.0f * (i / kSide)}, {1, 1, 1}));
    const auto foundAt = [](const Vector3& at) -> std::string {
        RaycastHit hit;
        // Starts 5 m above the spot and reaches 5 m below it, so it starts outside the 1 m boxes
        // and passes right through the one standing there.
        if (!Physics::Raycast(Ray(at + Vector3(0, 5, 0), Vector3::Down()), hit, 10.0f)) return "nothing";
        return hit.collider->gameObject().name();
    };
    for (int i = 0; i < kSide * kSide; i += 7)
        EXPECT_EQ(foundAt(boxes[i]->transform().position()), "Box" + std::to_string(i));

    // The even-numbered boxes are destroyed, so from here on `boxes` may be used only at odd
    // indices.
    for (int i = 0; i < kSide * kSide; i += 2)
        engine::Object::DestroyImmediate(&boxes[i]->gameObject());
    // The new row runs from x = 0 to 78 at z = -4, clear of the grid, which starts at z = 0.
    for (int i = 0; i < 40; ++i)
        Box("Late" + std::to_string(i), {2.0f * i, 0, -4.0f}, {1, 1, 1});
    boxes[1]->transform().SetPosition({-6, 0, -6});
    world.Step();
    EXPECT_EQ(foundAt({0, 0, 0}), "nothing");
    // Box1 stood here before its move; finding it would mean the query still uses the old place.
    EXPECT_EQ(foundAt({2, 0, 0}), "nothing");
    EXPECT_EQ(foundAt({-6, 0, -6}), "Box1");
    EXPECT_EQ(foundAt({6, 0, 0}), "Box3");
    EXPECT_EQ(foundAt({78, 0, -4}), "Late39");
    // Box17 is at (2, 0, 2) and contains the centre. Its neighbours in x, 16 and 18, are gone, and
    // Box33 begins at z = 3.5, beyond the sphere's reach of 2.7.
    EXPECT_THAT(Names(Physics::OverlapSphere({2, 0, 2.2f}, 0.5f)), ElementsAre("Box17"));
}

TEST_F(Queries, ARadiusGrownOnABodysColliderIsSeenAtOnce) {
    engine::SphereCollider& ball = Ball("Ball", {0, 0, 5}, 0.5f);
    // Being kinematic, the body is not pulled away by gravity during the step.
    ball.gameObject().AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    world.Step();
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 3}, 0.1f));
    ball.SetRadius(2.5f);
    // The ball's near surface came forward from z = 4.5 to 2.5, which covers the point at 3, with
    // no step in between.
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 3}, 0.1f));
}

TEST_F(Queries, AParentMoveCarriesItsChildrensColliders) {
    engine::GameObject& parent = Object("Parent", {0, 0, 0});
    engine::GameObject& child = Object("Child", {0, 0, 0});
    child.transform().SetParent(&parent.transform());
    child.transform().SetLocalPosition({0, 0, 3});
    child.AddComponent<BoxCollider>();
    EXPECT_TRUE(Physics::Raycast(forward));
    // Only the parent is touched and no step runs, so the query itself has to notice that the
    // child's collider moved with it.
    parent.transform().SetPosition({0, 5, 0});
    EXPECT_FALSE(Physics::Raycast(forward));
    EXPECT_TRUE(Physics::Raycast(Ray({0, 5, 0}, Vector3::Forward())));
}

// A layer that collides with nothing (an area-query sphere's) still answers every query, where its body
// has moved it, and among the other colliders in distance order.
TEST_F(Queries, ATriggerWhoseLayerCollidesWithNothingIsStillFoundWhereItMoved) {
    // Layer 10 is set to ignore all 32 layers, itself included, so no contact pair can form for
    // the area.
    for (int layer = 0; layer < 32; ++layer)
        Physics::IgnoreLayerCollision(10, layer);
    engine::GameObject& carrier = Object("Carrier", {0, 0, 0});
    carrier.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    engine::GameObject& area = Object("Area", {0, 0, 0}, 10);
    area.transform().SetParent(&carrier.transform());
    auto* sphere = area.AddComponent<engine::SphereCollider>();
    sphere->SetRadius(2.0f);
    sphere->SetIsTrigger(true);
    Box("Wall", {0, 0, 12}, {4, 4, 1});
    world.Step();
    // The area is moved only through its parent, the body; its own local position stays zero.
    carrier.transform().SetPosition({0, 0, 6});
    world.Step();

    EXPECT_THAT(Names(Physics::RaycastAll(forward)), ElementsAre("Area", "Wall"));
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(forward, 0.5f, hit));
    // At z = 6 with radius 2 the area begins at z = 4, and the swept sphere touches it 0.5
    // earlier.
    EXPECT_THAT(hit.distance, FloatNear(3.5f, 1e-3f));
    // The area ends at z = 8, 1.5 m from the centre, and the wall begins at 11.5, 2 m away; both
    // are within 2.5.
    EXPECT_THAT(Names(Physics::OverlapSphere({0, 0, 9.5f}, 2.5f)), ElementsAre("Area", "Wall"));
    // This spot was inside the area before the carrier moved, so a hit here would come from a
    // stale position.
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 1}, 0.5f));
    ASSERT_TRUE(Physics::Raycast(forward, hit, Physics::kInfinity, 1 << 0));
    EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
}

// Declared early because the case type refers to the fixture in its build function while the
// fixture's base needs the complete case type.
class ShapeRays;

struct ShapeRayCase {
    std::string name;
    std::function<void(ShapeRays&)> build;  // makes "Target" and whatever else the case needs
    Ray ray;
    float distance;  // < 0: the ray misses
    Vector3 normal;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const ShapeRayCase& c, std::ostream* os) {
    *os << c.name;
}

// The build functions are lambdas outside the class, so the protected helpers they call are made
// public here by the using declarations.
class ShapeRays : public Queries, public ::testing::WithParamInterface<ShapeRayCase> {
public:
    using test::PhysicsTest::Box;
    using test::PhysicsTest::Object;

    // A capsule 3 m long, of radius 0.5 m, along `direction`.
    void Capsule(const Vector3& position, int direction) {
        auto* capsule = Object("Target", position).AddComponent<engine::CapsuleCollider>();
        capsule->SetHeight(3);
        capsule->SetRadius(0.5f);
        // 0 stands for x and 2 for z. The height includes the round ends, so along z the capsule
        // reaches 1.5 m either way from its centre.
        capsule->SetDirection(direction);
    }
};

TEST_P(ShapeRays, HitWhereTheSurfaceIsWithItsNormal) {
    GetParam().build(*this);
    RaycastHit hit;
    const bool found = Physics::Raycast(GetParam().ray, hit);
    // A case that expects a miss stops here, since there is no hit to compare.
    if (GetParam().distance < 0) {
        EXPECT_FALSE(found) << "hit at " << hit.distance;
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->gameObject().name(), "Target");
    EXPECT_THAT(hit.distance, FloatNear(GetParam().distance, 1e-4f));
    EXPECT_LT(Vector3::Distance(hit.normal, GetParam().normal), 1e-4f)
        << hit.normal.x << " " << hit.normal.y << " " << hit.normal.z;
    // The point is checked against the ray itself, so a right distance with a wrong contact point
    // still fails.
    EXPECT_LT(Vector3::Distance(hit.point, GetParam().ray.GetPoint(GetParam().distance)), 1e-4f);
}

// The last argument names each test after its case, so case names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, ShapeRays,
    ::testing::Values(
        ShapeRayCase{
            "TurnedBox",
            [](ShapeRays& t) {
                // The face stays 1 m from the centre but is tilted by 30 degrees, so along the ray
                // it is 1 / cos 30 = 1.155 m before the centre: 5 - 1.155 = 3.845. Its normal
                // turns with it to (-sin 30, 0, -cos 30).
                t.Box("Target", {0, 0, 5}, {2, 2, 2}).transform().SetRotation(Quaternion::Euler(0, 30, 0));
            },
            Ray({0, 0, 0}, Vector3::Forward()), 5 - 1 / std::cos(30 * engine::Mathf::Deg2Rad),
            Vector3(-0.5f, 0, -0.8660254f)},
        // A ray along a long box, 1 cm below its bottom face.
        ShapeRayCase{"GrazedBox",
                     [](ShapeRays& t) {
                         t.Box("Target", {0, 0.51f, 20}, {1, 1, 30});
                     },
                     Ray({0, 0, 0}, Vector3::Forward()),
                     -1,
                     {}},
        ShapeRayCase{"ScaledSphere",
                     [](ShapeRays& t) {
                         auto& o = t.Object("Target", {0, 0.5f, 4});
                         // The scale doubles the default radius of 0.5 to 1. The ray passes 0.5
                         // below the centre, so it enters sqrt(1 - 0.25) = 0.866 before z = 4, and
                         // the offset from the centre is already the unit normal.
                         o.transform().SetLocalScale({2, 2, 2});
                         o.AddComponent<engine::SphereCollider>();
                     },
                     Ray({0, 0, 0}, Vector3::Forward()), 4 - std::sqrt(0.75f),
                     Vector3(0, -0.5f, -std::sqrt(0.75f))},
        ShapeRayCase{"CapsuleSide",
                     [](ShapeRays& t) {
                         t.Capsule({0, 0, 4}, 1);
                     },
                     Ray({0, 0, 0}, Vector3::Forward()), 3.5f, Vector3::Back()},
        ShapeRayCase{"CapsuleEnd",
                     [](ShapeRays& t) {
                         // The near cap is centred at z = 4 - 1.5 + 0.5 = 3. At y = 0.3 the
                         // surface is sqrt(0.25 - 0.09) = 0.4 before that, hence 2.6, and (0, 0.3,
                         // -0.4) / 0.5 gives the normal.
                         t.Capsule({0, 0, 4}, 2);
                     },
                     Ray({0, 0.3f, 0}, Vector3::Forward()), 2.6f, Vector3(0, 0.6f, -0.8f)},
        ShapeRayCase{"CapsuleFromInside",
                     [](ShapeRays& t) {
                         // The start at z = 1.4 is inside the round end, which stops at 1.5. The
                         // ray then runs the capsule's whole length, and leaving it at the other
                         // end must not count as a hit.
                         t.Capsule({0, 0, 0}, 2);
                     },
                     Ray({0, 0, 1.4f}, Vector3::Back()),
                     -1,
                     {}},
        // A turned body: its child's box, 2 m along the body's x, lies across the ray before the
        // body's own.
        ShapeRayCase{"ChildOfATurnedBody",
                     [](ShapeRays& t) {
                         auto& body = t.Box("Body", {0, 0, 6}, {1, 1, 1});
                         body.gameObject().AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
                         // A quarter turn about y points the body's x axis along -z, so the child
                         // lands at z = 6 - 2 = 4 with its near face at 3.5, ahead of the body's
                         // own face at 5.5.
                         body.transform().SetRotation(Quaternion::Euler(0, 90, 0));
                         auto& child = t.Box("Target", {0, 0, 0}, {1, 1, 1});
                         // Passing false keeps the local pose, so the child takes on the body's
                         // turn instead of holding its world pose.
                         child.transform().SetParent(&body.transform(), false);
                         child.transform().SetLocalPosition({2, 0, 0});
                     },
                     Ray({0, 0, 0}, Vector3::Forward()), 3.5f, Vector3::Back()}),
    [](const ::testing::TestParamInfo<ShapeRayCase>& info) { return info.param.name; });

TEST_F(Queries, SphereOverlapsMeetBoxEdgesAndCapsuleEndsExactly) {
    // The box's edge along z at x = y = 1 is sqrt(0.5) = 0.7071 m from (1.5, 1.5, 0).
    Box("Box", {0, 0, 0}, {2, 2, 2});
    // The two radii lie either side of 0.7071. A test against the box grown by the radius on every
    // side would accept both.
    EXPECT_TRUE(Physics::CheckSphere({1.5f, 1.5f, 0}, 0.71f));
    EXPECT_FALSE(Physics::CheckSphere({1.5f, 1.5f, 0}, 0.70f));
    // A capsule along x: its tip is at x = 1.5.
    auto* capsule = Object("Capsule", {0, 0, 5}).AddComponent<engine::CapsuleCollider>();
    capsule->SetHeight(3);
    capsule->SetDirection(0);
    // The tip is 0.5 m from the centre at x = 2, so 0.51 reaches it and 0.49 does not.
    EXPECT_TRUE(Physics::CheckSphere({2.0f, 0, 5}, 0.51f));
    EXPECT_FALSE(Physics::CheckSphere({2.0f, 0, 5}, 0.49f));
}

TEST_F(Queries, LinecastFindsTheNearestColliderBetweenItsEnds) {
    Walls();
    RaycastHit hit;
    // The line starts in the gap between "Near" and "Middle" and ends past "Far", so two walls lie
    // on it and the closer one to the start is returned.
    ASSERT_TRUE(Physics::Linecast({0, 0, 5}, {0, 0, 12}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Middle");
    // The end at 5.4 is 0.1 m short of "Middle", so the distance between the ends limits the cast.
    EXPECT_FALSE(Physics::Linecast({0, 0, 4}, {0, 0, 5.4f}));
}

TEST_F(Queries, AMeshColliderReportsTheTriangleItIsHitOn) {
    auto quads = std::make_shared<engine::CollisionMesh>();
    // Two squares facing -z, at z = 2 (triangles 0, 1) and z = 4 (triangles 2, 3).
    for (float z : {2.0f, 4.0f}) {
        // Read before the new vertices go in: 0 for the first square and 4 for the second, so each
        // square's triangles point to its own corners.
        const int base = static_cast<int>(quads->vertices.size());
        quads->vertices.insert(quads->vertices.end(), {{-1, -1, z}, {-1, 1, z}, {1, 1, z}, {1, -1, z}});
        quads->triangles.insert(quads->triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    auto* mesh = Object("Mesh", {0, 0, 0}).AddComponent<engine::MeshCollider>();
    ASSERT_TRUE(mesh->SetMesh(quads));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0.5f, -0.5f, 0}, Vector3::Forward()), hit));
    EXPECT_THAT(hit.distance, FloatNear(2.0f, 1e-3f));
    // Both triangles share the diagonal from (-1, -1) to (1, 1). The first lies above it and the
    // second below, so (0.5, -0.5) falls in triangle 1.
    EXPECT_EQ(hit.triangleIndex, 1);
    // The ray goes through both squares, and along the diagonal of each, yet a collider is listed
    // once.
    EXPECT_EQ(Physics::RaycastAll(forward).size(), 1u);
}

TEST_F(Queries, EachColliderOfACompoundBodyIsItsOwnHit) {
    engine::GameObject& body = Object("Body", {0, 0, 5});
    body.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    body.AddComponent<BoxCollider>();
    engine::GameObject& arm = Object("Arm", {0, 0, 0});
    arm.transform().SetParent(&body.transform());
    arm.transform().SetLocalPosition({0, 0, 3});
    arm.AddComponent<engine::CapsuleCollider>();
    const std::vector<RaycastHit> hits = Physics::RaycastAll(forward);
    ASSERT_THAT(Names(hits), ElementsAre("Body", "Arm"));
    EXPECT_EQ(hits[0].rigidbody, body.GetComponent<engine::Rigidbody>());
    // The arm has no body of its own; its hit names the one on its parent, although the collider
    // belongs to the arm's object.
    EXPECT_EQ(hits[1].rigidbody, body.GetComponent<engine::Rigidbody>());
    EXPECT_EQ(hits[1].collider->attachedRigidbody(), body.GetComponent<engine::Rigidbody>());
}

TEST_F(Queries, ClosestPointAndBoundsFollowTheShape) {
    BoxCollider& box = Box("Box", {1, 0, 0}, {2, 2, 2});
    // The box spans x = 0 to 2, so 5 is brought back to 2 while y = 0.5 is within range and stays.
    // A point already inside, as below, comes back unchanged.
    EXPECT_EQ(box.ClosestPoint({5, 0.5f, 0}), Vector3(2, 0.5f, 0));
    EXPECT_EQ(box.ClosestPoint({1.5f, 0, 0}), Vector3(1.5f, 0, 0));
    EXPECT_EQ(box.bounds().min(), Vector3(0, -1, -1));
    box.transform().SetLocalScale({2, 1, 1});
    // Scaling x by 2 makes the half width 2 about the unmoved centre at 1, so the right side is at
    // 3.
    EXPECT_EQ(box.bounds().max(), Vector3(3, 1, 1));
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    box.SetEnabled(false);
    // A disabled collider reports bounds of zero size.
    EXPECT_EQ(box.bounds().size(), Vector3::Zero());
}

}  // namespace
