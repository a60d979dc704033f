/*
 * Checks which renderers count as visible after a frame, what world box they are culled by, and
 * which lights are listed as enabled. Visibility is worked out in world.Step(), so a test changes
 * the scene, steps and then reads isVisible(). bounds() and the light list are read straight after
 * a change, with no step between. Several tests make one change at a time to a scene that
 * otherwise stands still, so that an answer wrongly kept from an earlier frame shows up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// The camera keeps its default pose at the origin looking along +z, so z = 10 is in front of it
// and z = -10 behind.
class Visibility : public ::testing::Test {
protected:
    Visibility() : camera(world.Spawn<Camera>("Eye")) {}

    // The cube is one unit wide and carries a MeshFilter beside the renderer. The scene owns it,
    // so the reference lasts only as long as the object does.
    MeshRenderer& CubeAt(const Vector3& position) {
        GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
        cube->transform().SetPosition(position);
        return *cube->GetComponent<MeshRenderer>();
    }

    // Must be declared before the camera, since members are initialised in this order and the
    // camera is spawned from the world.
    test::TestWorld world;
    Camera& camera;
};

TEST_F(Visibility, IsWorkedOutEveryFrameHeadless) {
    MeshRenderer& ahead = CubeAt({0, 0, 10});
    MeshRenderer& behind = CubeAt({0, 0, -10});
    // No frame has run yet, so even a cube in full view is not visible.
    EXPECT_FALSE(ahead.isVisible());
    world.Step();
    EXPECT_TRUE(ahead.isVisible());
    EXPECT_FALSE(behind.isVisible());
    // Half a turn about y makes the camera look along -z, which swaps the two answers.
    camera.transform().SetRotation(Quaternion::Euler(0, 180, 0));
    world.Step();
    EXPECT_FALSE(ahead.isVisible());
    EXPECT_TRUE(behind.isVisible());
}

TEST_F(Visibility, TheWorldBoxFollowsTheMeshAndTheTransform) {
    MeshRenderer& cube = CubeAt({1, 2, 3});
    cube.transform().SetLocalScale({2, 4, 2});
    cube.transform().SetRotation(Quaternion::Euler(0, 45, 0));
    // Half sizes of 0.5 scaled by (2, 4, 2) become (1, 2, 1). Turned 45 degrees about y, the x
    // extent is cos 45 + sin 45 = sqrt(2), while y stays 2.
    const Bounds box = cube.bounds();
    EXPECT_NEAR(box.center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(box.extents.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(box.extents.y, 2.0f, 1e-5f);
}

TEST_F(Visibility, ABoxJustInsideTheEdgeOfTheViewCounts) {
    MeshRenderer& edge = CubeAt({0, 0, 10});
    // Viewport x = 1 is the right edge of the view. With its centre 0.45 beyond that edge and a
    // half width of 0.5, the cube still reaches 0.05 inside, so a test of the centre alone would
    // fail here.
    edge.transform().SetPosition(camera.ViewportToWorldPoint({1.0f, 0.5f, 10.0f}) + Vector3(0.45f, 0, 0));
    world.Step();
    EXPECT_TRUE(edge.isVisible());
    // Now the nearest side of the cube is 1.5 past the edge.
    edge.transform().SetPosition(camera.ViewportToWorldPoint({1.0f, 0.5f, 10.0f}) + Vector3(2.0f, 0, 0));
    world.Step();
    EXPECT_FALSE(edge.isVisible());
}

struct HiddenCase {
    // Also becomes the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // A plain function pointer, so the lambdas given here cannot capture; all they need comes in
    // as arguments.
    void (*hide)(MeshRenderer& renderer, Camera& camera);
    friend void PrintTo(const HiddenCase& c, std::ostream* out) { *out << c.name; }
};

class HiddenRenderer : public Visibility, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenRenderer, IsNotVisible) {
    MeshRenderer& cube = CubeAt({0, 0, 10});
    world.Step();
    // Without this check a cube that was hidden from the start would pass the test.
    ASSERT_TRUE(cube.isVisible());
    GetParam().hide(cube, camera);
    world.Step();
    EXPECT_FALSE(cube.isVisible());
}

// Each way works alone, on the renderer, its object or the camera. The far plane at 5 cuts the
// cube off because its nearest face is at z = 9.5.
INSTANTIATE_TEST_SUITE_P(
    Ways, HiddenRenderer,
    ::testing::Values(
        HiddenCase{"ForcedOff", [](MeshRenderer& r, Camera&) { r.forceRenderingOff = true; }},
        HiddenCase{"Disabled", [](MeshRenderer& r, Camera&) { r.SetEnabled(false); }},
        HiddenCase{"Inactive", [](MeshRenderer& r, Camera&) { r.gameObject().SetActive(false); }},
        HiddenCase{"LayerNotDrawn",
                   [](MeshRenderer& r, Camera& c) {
                       // Both halves are needed: the cube moves to layer 5, and the mask then
                       // drops that layer alone.
                       r.gameObject().SetLayer(5);
                       c.cullingMask = ~(1 << 5);
                   }},
        HiddenCase{"CameraDisabled", [](MeshRenderer&, Camera& c) { c.SetEnabled(false); }},
        HiddenCase{"BeyondTheFarPlane", [](MeshRenderer&, Camera& c) { c.farClipPlane = 5.0f; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Visibility, AnyOneCameraIsEnough) {
    // Out of the first camera's sight, so only the second one can make it visible.
    MeshRenderer& behind = CubeAt({0, 0, -10});
    Camera& back = world.Spawn<Camera>("Back");
    back.transform().SetRotation(Quaternion::Euler(0, 180, 0));
    world.Step();
    EXPECT_TRUE(behind.isVisible());
}

TEST_F(Visibility, ASkinnedMeshIsCulledByItsBoundsAroundTheRootBone) {
    GameObject& body = world.Spawn("Body");
    auto& skin = *body.AddComponent<SkinnedMeshRenderer>();
    GameObject& hips = world.Spawn("Hips");
    // The body stays where it was spawned and only the hips move, so a box placed around the body
    // would give the same answer twice.
    skin.rootBone = &hips.transform();
    skin.localBounds = Bounds({0, 0, 0}, {1, 1, 1});
    hips.transform().SetPosition({0, 0, -10});
    world.Step();
    EXPECT_FALSE(skin.isVisible());
    hips.transform().SetPosition({0, 0, 10});
    world.Step();
    EXPECT_TRUE(skin.isVisible());
}

TEST_F(Visibility, ASkinnedMeshFollowsANewRootBone) {
    GameObject& body = world.Spawn("Body");
    auto& skin = *body.AddComponent<SkinnedMeshRenderer>();
    skin.localBounds = Bounds({0, 0, 0}, {1, 1, 1});
    GameObject& behind = world.Spawn("Behind");
    behind.transform().SetPosition({0, 0, -10});
    GameObject& ahead = world.Spawn("Ahead");
    ahead.transform().SetPosition({0, 0, 10});
    // Both bones keep their places from here on. Only the pointer changes, so a box remembered for
    // the old bone would leave the second answer false.
    skin.rootBone = &behind.transform();
    world.Step();
    EXPECT_FALSE(skin.isVisible());
    skin.rootBone = &ahead.transform();
    world.Step();
    EXPECT_TRUE(skin.isVisible());
}

// A renderer that stands still keeps its last answer only while the cameras and its layer stand too.
TEST_F(Visibility, AStillRendererFollowsEachChangeOfTheCamerasAndItsLayer) {
    MeshRenderer& cube = CubeAt({0, 0, 10});
    // Stays null until the step that spawns the second camera; the later step that disables it
    // relies on that one having run.
    Camera* back = nullptr;
    // The steps build on one another and must keep their order. For instance, the mask without
    // layer 5 stays set, which is why moving the cube to layer 5 hides it and moving it back to
    // layer 0 shows it again. Masks ~1 and ~0 switch layer 0 off and on.
    const struct {
        const char* change;
        std::function<void()> apply;
        bool visible;
    } steps[] = {
        {"nothing", [] {}, true},
        {"its layer no longer drawn", [&] { camera.cullingMask = ~1; }, false},
        {"its layer drawn again", [&] { camera.cullingMask = ~0; }, true},
        {"another layer not drawn", [&] { camera.cullingMask = ~(1 << 5); }, true},
        {"moved to that layer", [&] { cube.gameObject().SetLayer(5); }, false},
        {"moved back", [&] { cube.gameObject().SetLayer(0); }, true},
        {"forced off", [&] { cube.forceRenderingOff = true; }, false},
        {"forced on again", [&] { cube.forceRenderingOff = false; }, true},
        {"camera turned away", [&] { camera.transform().SetRotation(Quaternion::Euler(0, 180, 0)); }, false},
        {"second camera facing it",
         [&] {
             back = &world.Spawn<Camera>("Back");
             // From z = 20 looking along -z, the cube at z = 10 is straight ahead.
             back->transform().SetPosition({0, 0, 20});
             back->transform().SetRotation(Quaternion::Euler(0, 180, 0));
         },
         true},
        {"second camera disabled", [&] { back->SetEnabled(false); }, false},
        {"first camera facing it again", [&] { camera.transform().SetRotation(Quaternion::Identity()); },
         true},
        {"far plane before it", [&] { camera.farClipPlane = 5.0f; }, false},
    };
    // The second world step runs with nothing changed, so the answer must be right when worked out
    // anew and also when it is carried over.
    for (const auto& step : steps) {
        step.apply();
        world.Step();
        world.Step();
        EXPECT_EQ(cube.isVisible(), step.visible) << step.change;
    }
}

struct BoxChange {
    const char* name;
    // Changes what the world box of a unit cube at (0, 0, 10) under `parent` depends on.
    void (*change)(MeshRenderer& cube, GameObject& parent);
    // The world box expected after the change, as centre and half sizes.
    Vector3 center;
    Vector3 extents;
    friend void PrintTo(const BoxChange& c, std::ostream* out) { *out << c.name; }
};

// Bounds takes full sizes, so a size of 6 gives extents of 3. The mesh has bounds but no geometry,
// which is enough for the box.
std::shared_ptr<Mesh> MeshOfSize(float size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetBounds(Bounds({0, 0, 0}, {size, size, size}));
    return mesh;
}

class WorldBox : public Visibility, public ::testing::WithParamInterface<BoxChange> {};

// The box is kept between frames while nothing it depends on changes; each change here must show.
TEST_P(WorldBox, FollowsEachChangeItDependsOn) {
    GameObject& parent = world.Spawn("Parent");
    MeshRenderer& cube = CubeAt({0, 0, 10});
    // The parent is still at the origin with no scale, so the cube's world position stays (0, 0,
    // 10).
    cube.transform().SetParent(&parent.transform());
    cube.GetComponent<MeshFilter>()->mesh();  // the filter's own mesh, to be changed in place
    // Reading the box here lets it be stored before the change; without an earlier read there
    // would be no old box to replace.
    ASSERT_NEAR(cube.bounds().extents.x, 0.5f, 1e-5f);
    world.Step();

    GetParam().change(cube, parent);
    // No step comes between the change and this read, so the box must be brought up to date on
    // request.
    const Bounds box = cube.bounds();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(box.center[axis], GetParam().center[axis], 1e-5f) << "axis " << axis;
        EXPECT_NEAR(box.extents[axis], GetParam().extents[axis], 1e-5f) << "axis " << axis;
    }
}

// The changes reach the box by different routes: the parent's transform, the mesh's own bounds,
// the filter's mesh and the filter itself. Scaling the parent by 2 also doubles the cube's offset,
// from z = 10 to 20. With no filter left, the box shrinks to a point at the cube's position.
INSTANTIATE_TEST_SUITE_P(
    Changes, WorldBox,
    ::testing::Values(BoxChange{"ParentMoved",
                                [](MeshRenderer&, GameObject& p) {
                                    p.transform().SetPosition({5, 0, 0});
                                },
                                {5, 0, 10},
                                {0.5f, 0.5f, 0.5f}},
                      BoxChange{"ParentScaled",
                                [](MeshRenderer&, GameObject& p) {
                                    p.transform().SetLocalScale({2, 2, 2});
                                },
                                {0, 0, 20},
                                {1, 1, 1}},
                      BoxChange{
                          "MeshBoundsSetInPlace",
                          [](MeshRenderer& r, GameObject&) {
                              // The filter still points at the same mesh, so comparing mesh
                              // pointers would miss this change.
                              r.GetComponent<MeshFilter>()->mesh().SetBounds(Bounds({0, 1, 0}, {4, 4, 4}));
                          },
                          {0, 1, 10},
                          {2, 2, 2}},
                      BoxChange{"MeshReplaced",
                                [](MeshRenderer& r, GameObject&) {
                                    r.GetComponent<MeshFilter>()->sharedMesh = MeshOfSize(6);
                                },
                                {0, 0, 10},
                                {3, 3, 3}},
                      BoxChange{"FilterDestroyed",
                                [](MeshRenderer& r, GameObject&) {
                                    // Destroyed at once, as the box is read before any frame ends.
                                    Object::DestroyImmediate(r.GetComponent<MeshFilter>());
                                },
                                {0, 0, 10},
                                {0, 0, 0}},
                      BoxChange{"FilterReplaced",
                                [](MeshRenderer& r, GameObject&) {
                                    Object::DestroyImmediate(r.GetComponent<MeshFilter>());
                                    // The object has a filter before and after, so the box must
                                    // follow the new one and not merely notice that a filter
                                    // exists.
                                    r.gameObject().AddComponent<MeshFilter>()->sharedMesh = MeshOfSize(6);
                                },
                                {0, 0, 10},
                                {3, 3, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the viewer draws from: the lights enabled on active objects, in enable order, gone once destroyed.
TEST_F(Visibility, EnabledLightsFollowEnablingActivationAndDestroys) {
    // Reads the list anew on each call. A handle whose light is gone tests false and is skipped,
    // so its name is not read.
    const auto lights = [] {
        std::vector<std::string> names;
        for (const Handle<Light>& light : RenderSystem::Get().enabledLights())
            if (light) names.push_back(light->gameObject().name());
        return names;
    };
    Light& sun = world.Spawn<Light>("Sun");
    Light& lamp = world.Spawn<Light>("Lamp");
    EXPECT_THAT(lights(), ::testing::ElementsAre("Sun", "Lamp"));
    // One light goes off through its component, the other through its object; both must leave the
    // list.
    sun.SetEnabled(false);
    lamp.gameObject().SetActive(false);
    EXPECT_THAT(lights(), ::testing::IsEmpty());
    // The lamp comes back first and so is listed first: a light that was switched off does not get
    // its old place back.
    lamp.gameObject().SetActive(true);
    sun.SetEnabled(true);
    EXPECT_THAT(lights(), ::testing::ElementsAre("Lamp", "Sun"));
    Object::DestroyImmediate(&lamp.gameObject());
    EXPECT_THAT(lights(), ::testing::ElementsAre("Sun"));
}

}  // namespace
}  // namespace engine
