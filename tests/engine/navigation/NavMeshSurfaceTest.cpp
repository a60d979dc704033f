/*
 * Bakes navigation meshes from small scenes of boxes, meshes or colliders, then judges each bake
 * by querying the one NavMesh that the whole world shares. A fixture builds the level, a test
 * changes it and calls BuildNavMesh, and a path from x = -5 to x = 5 shows what the bake took in:
 * a straight line of 10 if the wall is missing, a detour if it is there. The last fixture adds a
 * link between two separate platforms. The base fixture resets the runtime around each test, so no
 * mesh leaks from one to the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshLink.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/navigation/NavTestGeometry.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// A level root with a surface, a 20 m floor and a wall across the middle (x -1..1, z -5..5) as children.
class SurfaceLevel : public navtest::NavWorldTest {
protected:
    void SetUp() override {
        NavWorldTest::SetUp();
        root = GameObject::Create("Level");
        surface = root->AddComponent<NavMeshSurface>();
        // Centred at -0.25 with a height of 0.5, the floor has its top at y = 0, the height of the
        // path queries. The wall then stands on it from y = 0 to 2.
        floor = AddBox("Floor", root, {0, -0.25f, 0}, {20, 0.5f, 20});
        wall = AddBox("Wall", root, {0, 1, 0}, {2, 2, 10});
    }
    static NavMeshGeometry* AddBox(const char* name, GameObject* parent, Vector3 position, Vector3 size) {
        GameObject* object = GameObject::Create(name);
        if (parent) object->transform().SetParent(&parent->transform());
        object->transform().SetPosition(position);
        NavMeshGeometry* box = object->AddComponent<NavMeshGeometry>();
        box->size = size;
        return box;
    }
    // The length of the path across the wall's line: 10 straight, far more round the wall.
    static float Across() {
        NavMeshPath path;
        // A partial path has corners too, so its length would mislead; -1 can't be mistaken for a
        // real length.
        if (NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path) != PathStatus::Complete)
            return -1;
        return navtest::Length(path.corners());
    }

    GameObject* root = nullptr;
    NavMeshSurface* surface = nullptr;
    NavMeshGeometry* floor = nullptr;
    NavMeshGeometry* wall = nullptr;
};

TEST_F(SurfaceLevel, BakesTheGeometryUnderItsObjectIntoTheWorld) {
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_TRUE(surface->dataInstance().valid());
    // The shortest way round runs past the wall's corners at (-1, 5) and (1, 5): 6.4 + 2 + 6.4 =
    // 14.8. The bound of 14 lies just below that and well above the straight 10.
    EXPECT_GT(Across(), 14.0f);
}

enum class WallState { OutsideTheLevel, Inactive, Disabled, OnAnExcludedLayer };
void PrintTo(WallState state, std::ostream* out) {
    // Indexed by the enum's value, so the names must stay in the order of WallState. GoogleTest
    // finds PrintTo by its argument's type and uses it to show the parameter.
    constexpr const char* kNames[] = {"OutsideTheLevel", "Inactive", "Disabled", "OnAnExcludedLayer"};
    *out << kNames[static_cast<int>(state)];
}
class SurfaceLeavesOut : public SurfaceLevel, public ::testing::WithParamInterface<WallState> {};

TEST_P(SurfaceLeavesOut, GeometryThatIsNotUnderItOrNotActiveOrNotInItsLayers) {
    switch (GetParam()) {
        case WallState::OutsideTheLevel:
            // The wall stays active and in place; only its parent changes, so being under the
            // surface's object is what counts.
            wall->transform().SetParent(nullptr);
            break;
        case WallState::Inactive:
            wall->gameObject().SetActive(false);
            break;
        case WallState::Disabled:
            wall->SetEnabled(false);
            break;
        case WallState::OnAnExcludedLayer:
            wall->gameObject().SetLayer(5);
            // Clears bit 5 alone, so the wall on layer 5 drops out while the floor is still baked.
            surface->layerMask = ~(1 << 5);
            break;
    }
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_NEAR(Across(), 10.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Table, SurfaceLeavesOut,
                         ::testing::Values(WallState::OutsideTheLevel, WallState::Inactive,
                                           WallState::Disabled, WallState::OnAnExcludedLayer));

TEST_F(SurfaceLevel, ABakeTakesTheGeometryAsItIsAtTheCall) {
    ASSERT_TRUE(surface->BuildNavMesh());
    // Keeps a handle to the first bake, to show below that the second one replaces it in the world
    // instead of adding a second mesh beside it.
    const NavMeshDataInstance first = surface->dataInstance();
    wall->transform().SetPosition({0, 1, 8});  // now z 3..13: the line z = 0 is open
    EXPECT_GT(Across(), 14.0f);                // the world still holds the old bake
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_NEAR(Across(), 10.0f, 0.01f);
    EXPECT_FALSE(first.valid());
}

TEST_F(SurfaceLevel, ADisabledSurfaceBakesButAddsItsDataOnlyWhenEnabled) {
    surface->SetEnabled(false);
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_FALSE(surface->navMeshData().empty());
    EXPECT_FALSE(surface->dataInstance().valid());
    EXPECT_EQ(Across(), -1);
    // No new bake happens here: enabling adds the data that the disabled surface had kept.
    surface->SetEnabled(true);
    EXPECT_TRUE(surface->dataInstance().valid());
    EXPECT_GT(Across(), 14.0f);
}

TEST_F(SurfaceLevel, RemoveDataClearsTheWorldAndDestroyingTheSurfaceToo) {
    ASSERT_TRUE(surface->BuildNavMesh());
    // Takes the mesh out of the world but leaves it with the surface, which is why AddData can
    // bring it back without a bake.
    surface->RemoveData();
    EXPECT_EQ(Across(), -1);
    surface->AddData();
    EXPECT_GT(Across(), 14.0f);
    Object::DestroyImmediate(root);
    EXPECT_EQ(Across(), -1);
}

TEST_F(SurfaceLevel, ABakeWithNothingWalkableKeepsTheOldDataAndSaysSo) {
    ASSERT_TRUE(surface->BuildNavMesh());
    floor->gameObject().SetActive(false);
    wall->gameObject().SetActive(false);
    // Opened after the good bake, so the single warning expected below can only come from the
    // failing one.
    ScopedLogCapture log;
    EXPECT_FALSE(surface->BuildNavMesh());
    EXPECT_THAT(log.Warnings(), ::testing::ElementsAre(HasSubstr("'Level'")));
    EXPECT_TRUE(surface->dataInstance().valid());
}

TEST_F(SurfaceLevel, AJumpAreaOnGeometryNeedsItsBitToBeCrossed) {
    wall->area = NavMesh::JumpArea;
    wall->size = {2, 0.2f, 20};  // a low strip across the whole floor
    wall->transform().SetPosition({0, 0.1f, 0});
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshPath path;
    // The masks 1 and 5 differ only in bit 2 (5 = 1 + 4), so that bit is what opens the strip. The
    // strip spans the floor's full 20 m in z, which leaves no way round it and makes the first
    // path end partway.
    EXPECT_EQ(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, 1, path), PathStatus::Partial);
    EXPECT_EQ(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, 5, path), PathStatus::Complete);
}

TEST_F(SurfaceLevel, MeshGeometryIsBakedInItsObjectsSpace) {
    wall->gameObject().SetActive(false);
    floor->gameObject().SetActive(false);
    // A 10 m square of two triangles, 3 m up and centred on x = 20 through the object's pose.
    GameObject* deck = GameObject::Create("Deck");
    deck->transform().SetParent(&root->transform());
    deck->transform().SetPosition({20, 3, 0});
    NavMeshGeometry* mesh = deck->AddComponent<NavMeshGeometry>();
    mesh->shape = NavMeshBuildSourceShape::Mesh;
    mesh->vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    // The winding faces up: for 0, 1, 2 the edges (0, 0, 10) and (10, 0, 10) have the cross
    // product (0, 100, 0).
    mesh->indices = {0, 1, 2, 0, 2, 3};
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshHit hit;
    // Had the vertices been baked without the object's pose, the square would lie around the
    // origin, far outside this 0.5 m search.
    ASSERT_TRUE(NavMesh::SamplePosition({20, 3, 0}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.y, 3.0f, 0.01f);
}

// The same level made of physics colliders: a mesh floor and a box wall.
class ColliderLevel : public navtest::NavWorldTest {
protected:
    void SetUp() override {
        NavWorldTest::SetUp();
        root = GameObject::Create("Level");
        surface = root->AddComponent<NavMeshSurface>();
        GameObject* floor = GameObject::Create("Floor");
        floor->transform().SetParent(&root->transform());
        auto mesh = std::make_shared<CollisionMesh>();
        mesh->vertices = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with
        // `wall` still null.
        ASSERT_TRUE(floor->AddComponent<MeshCollider>()->SetMesh(mesh));
        GameObject* wallObject = GameObject::Create("Wall");
        wallObject->transform().SetParent(&root->transform());
        wallObject->transform().SetPosition({0, 1, 0});
        wall = wallObject->AddComponent<BoxCollider>();
        wall->SetSize({2, 2, 10});
    }
    static float Across() {
        NavMeshPath path;
        if (NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path) != PathStatus::Complete)
            return -1;
        return navtest::Length(path.corners());
    }
    GameObject* root = nullptr;
    NavMeshSurface* surface = nullptr;
    BoxCollider* wall = nullptr;
};

TEST_F(ColliderLevel, BakesBoxAndMeshColliders) {
    ASSERT_TRUE(surface->BuildNavMesh());
    // Proves both shapes at once: without the mesh floor there is no path (-1), and without the
    // box wall the path is 10.
    EXPECT_GT(Across(), 14.0f);
}

TEST_F(ColliderLevel, KinematicBodiesAreBakedButNotTriggersOrBodiesPhysicsMoves) {
    Rigidbody* body = wall->gameObject().AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_GT(Across(), 14.0f);
    // No physics step runs in between; the bake reads the body's kinematic flag as it is at the
    // call.
    body->SetIsKinematic(false);
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_NEAR(Across(), 10.0f, 0.01f);
    // With the body gone, the trigger flag is the only thing left that can keep the wall out of
    // the last bake.
    Object::DestroyImmediate(body);
    wall->SetIsTrigger(true);
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_NEAR(Across(), 10.0f, 0.01f);
}

// Two platforms under one surface with a 3 m gap between x -1.5 and 1.5.
class LinkedPlatforms : public SurfaceLevel {
protected:
    void SetUp() override {
        SurfaceLevel::SetUp();
        wall->gameObject().SetActive(false);
        floor->gameObject().SetActive(false);
        // Centred at -6 and 9 wide, it covers x -10.5 to -1.5; its twin mirrors that. Both span z
        // -4 to 4, which bounds where a link can land.
        AddBox("Left", root, {-6, -0.25f, 0}, {9, 0.5f, 8});
        AddBox("Right", root, {6, -0.25f, 0}, {9, 0.5f, 8});
        ASSERT_TRUE(surface->BuildNavMesh());
        GameObject* holder = GameObject::Create("Jump");
        holder->transform().SetPosition({0, 0, 2});
        link = holder->AddComponent<NavMeshLink>();
        // Relative to the holder, so the link starts at (-2.5, 0, 2) in the world, 1 m in from the
        // platform's edge.
        link->startPoint = {-2.5f, 0, 0};
        link->endPoint = {2.5f, 0, 0};
        link->UpdateLink();
    }
    // Hides the base fixture's Across, and returns the status because here the question is whether
    // the gap can be crossed at all.
    static PathStatus Across(float z) {
        NavMeshPath path;
        return NavMesh::CalculatePath({-6, 0, z}, {6, 0, z}, NavMesh::AllAreas, path);
    }
    NavMeshLink* link = nullptr;
};

TEST_F(LinkedPlatforms, ALinkComponentJoinsThemWhileEnabled) {
    EXPECT_TRUE(link->linkInstance().valid());
    EXPECT_EQ(Across(2), PathStatus::Complete);
    link->SetEnabled(false);
    EXPECT_FALSE(link->linkInstance().valid());
    EXPECT_EQ(Across(2), PathStatus::Partial);
    link->SetEnabled(true);
    EXPECT_EQ(Across(2), PathStatus::Complete);
}

TEST_F(LinkedPlatforms, UpdateLinkMovesTheLinkWithItsObject) {
    NavMeshPath path;
    link->transform().SetPosition({0, 0, -3});
    link->UpdateLink();
    ASSERT_EQ(NavMesh::CalculatePath({-6, 0, 0}, {6, 0, 0}, NavMesh::AllAreas, path), PathStatus::Complete);
    // A complete path alone would prove little, as the link at its old z = 2 gives one too. Corner
    // 0 is the start and corner 1 the point where the path meets the link.
    EXPECT_NEAR(path.corners()[1].z, -3.0f, 0.01f);
}

TEST_F(LinkedPlatforms, TheLinkStaysWhenTheSurfaceIsBakedAgain) {
    // Replaces the mesh under the link without a call to UpdateLink, so the link has to attach to
    // the new data by itself.
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_EQ(Across(2), PathStatus::Complete);
}

}  // namespace
}  // namespace engine
