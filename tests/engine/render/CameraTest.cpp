/*
 * Checks how cameras are chosen, how their pixel area and viewport points are worked out, and in
 * which order a rendered frame calls the hooks on their objects. The hook tests attach recorders
 * that write each call to one shared list and pass the image on, then step the world and compare
 * the list, the textures handed over and the frame's blits with what is expected. The list
 * outlives a single test, so the fixture empties it before each one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraHooks.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(Camera, MainIsTheFirstMadeEnabledCameraTaggedMainCamera) {
    test::TestWorld world;
    world.Spawn<Camera>("Untagged");
    Camera& first = world.Spawn<Camera>("First");
    Camera& second = world.Spawn<Camera>("Second");
    EXPECT_EQ(Camera::Main(), nullptr);
    // The second camera is tagged first, so the result shows that the order of creation decides
    // and not the order of tagging.
    second.gameObject().SetTag("MainCamera");
    first.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // Only the untagged camera still counts: one of the others is disabled, the other sits on an
    // inactive object.
    EXPECT_EQ(Camera::allCamerasCount(), 1);
}

TEST(Camera, ThePixelRectIsTheRectOverTheScreenOrTheTarget) {
    test::TestWorld world;
    Screen::SetResolution(800, 600, false);
    Camera& camera = world.Spawn<Camera>("Eye");
    camera.rect = Rect(0.5f, 0.0f, 0.5f, 1.0f);
    EXPECT_EQ(camera.pixelRect(), Rect(400, 0, 400, 600));
    EXPECT_FLOAT_EQ(camera.aspect(), 400.0f / 600.0f);
    // The target replaces the 800 x 600 screen as the base: half of 256 is 128 wide, and the full
    // height is 128.
    camera.targetTexture = std::make_shared<RenderTexture>(256, 128, 24);
    EXPECT_EQ(camera.pixelWidth(), 128);
    EXPECT_EQ(camera.pixelHeight(), 128);
    // A set aspect overrides the one derived from the pixels, which would be 128 / 128 = 1.
    camera.SetAspect(2.0f);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    // Across, -1 to 2 is cut to 0 to 1, the full 256 pixels; upwards, 0.5 to 2.5 is cut to 0.5 to
    // 1, which is 64 pixels starting at 64.
    camera.rect = Rect(-1.0f, 0.5f, 3.0f, 2.0f);  // clamped to the target
    EXPECT_EQ(camera.pixelRect(), Rect(0, 64, 256, 64));
}

TEST(Camera, ConversionsFollowTheTransform) {
    test::TestWorld world;
    Camera& camera = world.Spawn<Camera>("Eye");
    camera.transform().SetPosition({0, 10, 0});
    camera.transform().SetRotation(Quaternion::Euler(90, 0, 0));  // looking down
    const Vector3 below = camera.WorldToViewportPoint({0, 0, 0});
    EXPECT_NEAR(below.x, 0.5f, 1e-5f);
    EXPECT_NEAR(below.y, 0.5f, 1e-5f);
    // The z of a viewport point is its distance in front of the camera, so the point 10 m behind
    // it in the check below comes out negative.
    EXPECT_NEAR(below.z, 10.0f, 1e-4f);
    EXPECT_LT(camera.WorldToViewportPoint({0, 20, 0}).z, 0.0f);
}

// Records the hook calls of one camera object, in order, into a shared list.
class HookRecorder : public Behaviour, public ICameraRenderHandler, public IImageEffect {
public:
    // A function-local static, shared by all recorders, so calls on different cameras land in one
    // sequence.
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    void OnPreRender() override { Calls().push_back(gameObject().name() + ".pre"); }
    void OnPostRender() override { Calls().push_back(gameObject().name() + ".post"); }
    void OnRenderImage(RenderTexture& source, RenderTexture* destination) override {
        Calls().push_back(gameObject().name() + ".image");
        sources.push_back(&source);
        destinations.push_back(destination);
        // An effect has to fill its destination itself, or the next one in the chain has no
        // picture to work on. A null destination stands for the screen.
        Graphics::Blit(&source, destination, material.get(), 1);
    }
    std::shared_ptr<Material> material;
    std::vector<const RenderTexture*> sources;
    std::vector<const RenderTexture*> destinations;
};

class CameraHooks : public ::testing::Test {
protected:
    CameraHooks() { HookRecorder::Calls().clear(); }
    test::TestWorld world;
};

TEST_F(CameraHooks, CamerasRenderByDepthWithTheirHooksAroundThem) {
    // Made before the early camera, so the order of creation cannot pass for the order by depth.
    Camera& late = world.Spawn<Camera>("Late");
    late.depth = 1.0f;
    late.gameObject().AddComponent<HookRecorder>();
    Camera& early = world.Spawn<Camera>("Early");
    early.depth = -1.0f;
    early.gameObject().AddComponent<HookRecorder>();
    // The subscription names the late camera, yet the handler runs for both, as the expected list
    // shows with Early.onPreRender.
    Camera::onPreRender().Subscribe(late, [](Camera& camera) {
        HookRecorder::Calls().push_back(camera.gameObject().name() + ".onPreRender");
    });
    world.Step();
    EXPECT_THAT(HookRecorder::Calls(),
                ElementsAre("Early.pre", "Early.onPreRender", "Early.post", "Early.image", "Late.pre",
                            "Late.onPreRender", "Late.post", "Late.image"));
}

TEST_F(CameraHooks, ImageEffectsChainThroughTemporariesToTheTarget) {
    Camera& camera = world.Spawn<Camera>("Eye");
    auto& first = *camera.gameObject().AddComponent<HookRecorder>();
    auto& second = *camera.gameObject().AddComponent<HookRecorder>();
    second.material = std::make_shared<Material>(Shader::Find("Hidden/Post"));
    second.material->EnableKeyword("BLUR");
    second.material->SetFloat("_BlurAmount", 0.6f);
    camera.targetTexture = std::make_shared<RenderTexture>(64, 32, 0);
    world.Step();
    ASSERT_EQ(first.destinations.size(), 1u);
    // What the first effect draws into is the very texture the second reads from.
    EXPECT_EQ(first.destinations[0], second.sources[0]);
    EXPECT_EQ(second.destinations[0], camera.targetTexture.get());
    EXPECT_EQ(first.sources[0]->width(), 64);
    // The texture between the two effects must have been handed back by the end of the step.
    EXPECT_EQ(RenderTexture::TemporariesInUse(), 0);
    const std::vector<BlitRecord>& blits = Graphics::FrameBlits();
    // One blit per recorder, in the order the components were added, so index 1 is the one with
    // the material.
    ASSERT_EQ(blits.size(), 2u);
    EXPECT_EQ(blits[1].shader, "Hidden/Post");
    EXPECT_TRUE(blits[1].keywords.IsEnabled("BLUR"));
    EXPECT_FLOAT_EQ(blits[1].properties.GetFloat(Shader::PropertyToID("_BlurAmount")), 0.6f);
}

TEST_F(CameraHooks, ADisabledEffectIsLeftOutAndTheLastOneDrawsToTheScreen) {
    Camera& camera = world.Spawn<Camera>("Eye");
    auto& first = *camera.gameObject().AddComponent<HookRecorder>();
    camera.gameObject().AddComponent<HookRecorder>()->SetEnabled(false);
    world.Step();
    ASSERT_EQ(first.destinations.size(), 1u);
    // With the second effect disabled the first is the last in line, and without a target texture
    // it gets the screen.
    EXPECT_EQ(first.destinations[0], nullptr);
}

class ThrowingHook : public Behaviour, public ICameraRenderHandler {
public:
    void OnPreRender() override { throw std::runtime_error("broken hook"); }
};

TEST_F(CameraHooks, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    Camera& camera = world.Spawn<Camera>("Eye");
    // Added ahead of the recorder, whose full list of calls then shows that the exception cut off
    // neither the other component's hooks nor the rest of the frame.
    camera.gameObject().AddComponent<ThrowingHook>();
    camera.gameObject().AddComponent<HookRecorder>();
    world.Step();
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("broken hook")));
    EXPECT_THAT(HookRecorder::Calls(), ElementsAre("Eye.pre", "Eye.post", "Eye.image"));
}

}  // namespace
}  // namespace engine
