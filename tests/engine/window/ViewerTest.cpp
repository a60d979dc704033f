/*
 * Renders small scenes and interfaces through the viewer and checks single pixels of the result. A
 * test builds its objects, calls Step to produce a frame and reads it with Centre and At; a later
 * change to the scene shows only after another Step. SceneView adds a camera with a blue
 * background and no ambient light, while UiView has no camera, so whatever the interface leaves
 * uncovered is black. A few tests go on to Present and read the window's own framebuffer instead.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/CreatePrimitive.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/window/detail/Gl.h"
#include "tests/engine/window/GlWorld.h"

namespace engine {
namespace {

const Color32 kRed{255, 0, 0, 255};
const Color32 kGreen{0, 255, 0, 255};
const Color32 kBlue{0, 0, 255, 255};
const Color32 kBlack{0, 0, 0, 255};
const Color32 kWhite{255, 255, 255, 255};

// A camera at the origin looking along +z over a blue background, and cubes in front of it.
class SceneView : public GlWorld {
protected:
    void SetUp() override {
        GlWorld::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the rest
        // would run on a world that was not set up.
        if (IsSkipped()) return;
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::Blue();
        RenderSettings::Current().ambientMode = AmbientMode::Flat;
        // With black ambient light a lit surface shows only what the lights give it; tests that
        // need more raise it themselves.
        RenderSettings::Current().ambientSkyColor = Color::Black();
    }

    // The default shader ignores lights, so the material's colour arrives on the screen unchanged.
    // Tests about lighting pass "Standard".
    GameObject* Cube(const Vector3& position, const Color& color, const char* shader = "Unlit/Color") {
        GameObject* cube = CreatePrimitive(PrimitiveType::Cube, color);
        cube->transform().SetPosition(position);
        cube->GetComponent<MeshRenderer>()->material()->SetShader(Shader::Find(shader));
        return cube;
    }

    Camera* camera = nullptr;
};

TEST_F(SceneView, MeshShowsInItsMaterialColourOverTheBackground) {
    Cube({0, 0, 5}, Color::Red());
    Step();
    EXPECT_EQ(frame.width, kWidth);
    EXPECT_EQ(frame.height, kHeight);
    EXPECT_PRED2(Near, Centre(), kRed) << Centre();
    EXPECT_PRED2(Near, At(2, 2), kBlue) << At(2, 2);
}

// The nearest cube is created second of three: drawing in creation order without a depth test
// would leave blue on top, and the reverse order would leave red.
TEST_F(SceneView, NearerMeshHidesTheFartherWhicheverIsDrawnFirst) {
    Cube({0, 0, 10}, Color::Red());
    Cube({0, 0, 5}, Color::Green());
    Cube({0, 0, 20}, Color::Blue());
    Step();
    EXPECT_PRED2(Near, Centre(), kGreen) << Centre();
}

TEST_F(SceneView, LightFacingTheSurfaceLightsItAndLightBehindLeavesItToTheAmbient) {
    Cube({0, 0, 5}, Color::White(), "Standard");
    Light* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->type = LightType::Directional;  // shines along +z, onto the face looking at the camera
    Step();
    EXPECT_PRED2(Near, Centre(), kWhite) << Centre();

    // Turned half round, the light shines along -z and misses the face the camera sees. Only the
    // ambient is left: 0.2 * 255 = 51 on a white surface.
    sun->transform().SetRotation(Quaternion::Euler(0, 180, 0));
    RenderSettings::Current().ambientSkyColor = Color(0.2f, 0.2f, 0.2f);
    Step();
    EXPECT_PRED2(Near, Centre(), (Color32{51, 51, 51, 255})) << Centre();
}

TEST_F(SceneView, LightsSkipRenderersOutsideTheirCullingMask) {
    GameObject* cube = Cube({0, 0, 5}, Color::White(), "Standard");
    cube->SetLayer(3);
    Light* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->type = LightType::Directional;
    // All layers except 3, the cube's own. The same light turns a white cube white in the test
    // above, so black here comes from the mask.
    sun->cullingMask = ~(1 << 3);
    Step();
    EXPECT_PRED2(Near, Centre(), kBlack) << Centre();
}

TEST_F(SceneView, FogTakesFarSurfacesToTheFogColour) {
    Cube({0, 0, 5}, Color::Red());
    RenderSettings& settings = RenderSettings::Current();
    settings.fog = true;
    settings.fogColor = Color(0.0f, 1.0f, 0.0f);
    settings.fogMode = FogMode::Linear;
    settings.fogStartDistance = 0.0f;
    // The fog is complete at distance 2, before the cube at about 5, so nothing of its red
    // remains. With the end at 1000 below, the fog at that distance is about half a percent and
    // red stays above 240.
    settings.fogEndDistance = 2.0f;
    Step();
    EXPECT_PRED2(Near, Centre(), kGreen) << Centre();
    settings.fogEndDistance = 1000.0f;
    Step();
    EXPECT_GT(Centre().r, 240);
}

TEST_F(SceneView, CameraDrawsOnlyInsideItsViewportRect) {
    // The rect is in fractions of the frame: x 0 to 80 of 160. The camera's clear must keep to it
    // too, or the right half would turn blue.
    camera->rect = Rect(0.0f, 0.0f, 0.5f, 1.0f);
    Step();
    EXPECT_PRED2(Near, At(10, 60), kBlue) << At(10, 60);
    EXPECT_PRED2(Near, At(150, 60), kBlack) << At(150, 60);
}

TEST_F(SceneView, CulledLayersAndMeshesOutsideTheFieldOfViewAreNotDrawn) {
    GameObject* hidden = Cube({0, 0, 5}, Color::Red());
    hidden->SetLayer(5);
    camera->cullingMask = ~(1 << 5);
    Step();
    EXPECT_PRED2(Near, Centre(), kBlue) << Centre();
    camera->cullingMask = -1;
    // The cube's corners now all lie outside the view although it covers every pixel, so culling
    // that only looked for a visible corner would wrongly drop it.
    camera->fieldOfView = 5.0f;  // the cube fills the whole narrow view
    Step();
    EXPECT_PRED2(Near, At(1, 1), kRed) << At(1, 1);
}

TEST_F(SceneView, CameraWithATargetTextureDrawsThereAndARawImageShowsIt) {
    auto target = std::make_shared<RenderTexture>(32, 32, 24);
    Camera* offscreen = GameObject::Create("Mirror")->AddComponent<Camera>();
    offscreen->clearFlags = CameraClearFlags::SolidColor;
    offscreen->backgroundColor = Color::Red();
    offscreen->targetTexture = target;
    Step();
    // Both cameras clear to a solid colour; red here would mean that the second one drew into the
    // frame instead of its texture.
    EXPECT_PRED2(Near, Centre(), kBlue) << "the screen camera's view stays";
    EXPECT_TRUE(target->IsCreated());

    GameObject* canvas = MakeCanvas();
    // Covers the left half only, so the right half still shows the screen camera's view.
    MakeRect("Mirror view", canvas, {0, 0}, {80, 120})->AddComponent<RawImage>()->texture = target;
    Step();
    EXPECT_PRED2(Near, At(40, 60), kRed) << At(40, 60);
    EXPECT_PRED2(Near, At(120, 60), kBlue) << At(120, 60);
}

TEST_F(SceneView, FrameFollowsTheRenderSize) {
    Screen::SetResolution(64, 48, false);
    Step();
    EXPECT_EQ(frame.width, 64);
    EXPECT_EQ(frame.height, 48);
    EXPECT_PRED2(Near, Centre(), kBlue) << Centre();
}

TEST_F(SceneView, PresentScalesTheFrameIntoTheWindowWithBarsAroundAnotherShape) {
    // The frame fits the 160 x 120 window at scale 1, which leaves (160 - 60) / 2 = 50 pixels on
    // each side: x = 5 and x = 155 fall in the bars and x = 80 in the picture.
    Screen::SetResolution(60, 120, false);  // half the window's width, its full height: bars left and right
    Step();
    viewer->Present(kWidth, kHeight);
    std::vector<std::uint8_t> shown(static_cast<size_t>(kWidth) * kHeight * 4);
    // Framebuffer 0 is the window itself; without this bind ReadPixels would read whichever
    // framebuffer was bound last.
    detail::gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    detail::gl.ReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
    const auto pixel = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        // Alpha is fixed at 255, so the comparison rests on the colour alone.
        return Color32{shown[i], shown[i + 1], shown[i + 2], 255};
    };
    EXPECT_PRED2(Near, pixel(80, 60), kBlue) << pixel(80, 60);
    EXPECT_PRED2(Near, pixel(5, 60), kBlack) << pixel(5, 60);
    EXPECT_PRED2(Near, pixel(155, 60), kBlack) << pixel(155, 60);
}

// The window's own pixels, read before its swap, x from the left and y from the bottom.
Color32 WindowPixel(int x, int y) {
    std::uint8_t rgba[4] = {};
    detail::gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    detail::gl.ReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], 255};
}

// A shown window of the render size is drawn into straight, depth test included; a hidden one, one of
// another size and a viewer that keeps its frames draw into a frame of their own.
TEST_F(SceneView, ShownWindowOfTheRenderSizeIsDrawnIntoStraight) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    Cube({0, 0, 10}, Color::Red());
    Cube({0, 0, 5}, Color::Green());
    Step();
    EXPECT_FALSE(viewer->drewIntoWindow()) << "hidden";

    SDL_ShowWindow(window);
    Step();
    EXPECT_TRUE(viewer->drewIntoWindow());
    // The frame is checked before Present and the window after it, because once a window frame is
    // presented ReadFrame has nothing to give.
    EXPECT_PRED2(Near, Centre(), kGreen) << Centre();
    viewer->Present(kWidth, kHeight);
    EXPECT_PRED2(Near, WindowPixel(kWidth / 2, kHeight / 2), kGreen) << WindowPixel(kWidth / 2, kHeight / 2);
    EXPECT_PRED2(Near, WindowPixel(2, 2), kBlue) << WindowPixel(2, 2);
    EXPECT_TRUE(viewer->ReadFrame().empty()) << "a presented window frame is not read back";

    // The window is still shown and of the render size, so this setting alone forces a separate
    // frame. It is switched off again before the size changes, so that each condition is tested by
    // itself.
    viewer->SetKeepsFrames(true);
    Step();
    EXPECT_FALSE(viewer->drewIntoWindow()) << "kept frames";
    viewer->Present(kWidth, kHeight);
    EXPECT_PRED2(Near, Centre(), kGreen) << Centre();
    viewer->SetKeepsFrames(false);

    Screen::SetResolution(kWidth / 2, kHeight / 2, false);
    Step();
    EXPECT_FALSE(viewer->drewIntoWindow()) << "another size";
    EXPECT_PRED2(Near, Centre(), kGreen) << Centre();
    // The window comes from the current GL context and not from this test, so it goes back to the
    // hidden state that the first check relies on.
    SDL_HideWindow(window);
}

// The interface over a black frame (no camera).
class UiView : public GlWorld {};

TEST_F(UiView, ImageDrawsInItsRectInItsColour) {
    GameObject* canvas = MakeCanvas();
    // Spans x 40 to 120 and y 30 to 90 from the bottom left; the black points below lie to its
    // left and above it.
    MakeRect("Box", canvas, {40, 30}, {80, 60})->AddComponent<Image>()->color = Color::Red();
    Step();
    EXPECT_PRED2(Near, At(80, 60), kRed) << At(80, 60);
    EXPECT_PRED2(Near, At(20, 60), kBlack) << At(20, 60);
    EXPECT_PRED2(Near, At(80, 100), kBlack) << At(80, 100);
}

TEST_F(UiView, LaterSiblingsDrawOverEarlierOnes) {
    GameObject* canvas = MakeCanvas();
    MakeRect("Under", canvas, {0, 0}, {160, 120})->AddComponent<Image>()->color = Color::Red();
    MakeRect("Over", canvas, {40, 30}, {80, 60})->AddComponent<Image>()->color = Color::Green();
    Step();
    EXPECT_PRED2(Near, At(80, 60), kGreen) << At(80, 60);
    EXPECT_PRED2(Near, At(10, 10), kRed) << At(10, 10);
}

TEST_F(UiView, CanvasGroupAlphaFadesItsSubtree) {
    GameObject* canvas = MakeCanvas();
    // The group sits on the canvas and the image has no alpha of its own set, so the fade must
    // come down from the parent: white at 0.5 over black is 127.5, about 128.
    canvas->AddComponent<CanvasGroup>()->alpha = 0.5f;
    MakeRect("Box", canvas, {0, 0}, {160, 120})->AddComponent<Image>();
    Step();
    EXPECT_PRED2(Near, Centre(), (Color32{128, 128, 128, 255})) << Centre();
}

TEST_F(UiView, FilledImageShowsOnlyItsFill) {
    GameObject* canvas = MakeCanvas();
    Image* bar = MakeRect("Bar", canvas, {0, 0}, {160, 120})->AddComponent<Image>();
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    // A quarter of 160 is 40 pixels, so x = 20 is filled and x = 60 is not.
    bar->SetFillAmount(0.25f);
    Step();
    EXPECT_PRED2(Near, At(20, 60), kWhite) << At(20, 60);
    EXPECT_PRED2(Near, At(60, 60), kBlack) << At(60, 60);
}

TEST_F(UiView, CanvasScalerAndAnchorsPlaceTheRect) {
    GameObject* canvas = MakeCanvas();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->scaleFactor = 2.0f;  // the 160 x 120 screen is 80 x 60 canvas units
    GameObject* box = MakeRect("Right half", canvas, {0, 0}, {0, 0});
    auto* rect = box->GetComponent<RectTransform>();
    // With no size of its own the box stretches between its anchors: 40 to 80 canvas units across,
    // which is 80 to 160 pixels at scale 2.
    rect->anchorMin = {0.5f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    box->AddComponent<Image>()->color = Color::Green();
    MakeRect("Corner", canvas, {0, 0}, {10, 10})->AddComponent<Image>()->color = Color::Red();
    Step();
    EXPECT_PRED2(Near, At(120, 60), kGreen) << At(120, 60);
    EXPECT_PRED2(Near, At(40, 60), kBlack) << At(40, 60);
    EXPECT_PRED2(Near, At(18, 18), kRed) << "10 units are 20 pixels";
    EXPECT_PRED2(Near, At(22, 22), kBlack) << At(22, 22);
}

TEST_F(UiView, MaskCutsItsChildrenAndCanHideItsOwnGraphic) {
    GameObject* canvas = MakeCanvas();
    GameObject* window = MakeRect("Window", canvas, {0, 0}, {80, 120});
    window->AddComponent<Image>()->color = Color::Green();
    window->AddComponent<Mask>()->showMaskGraphic = false;
    // Placed inside the window it would reach from x 40 to 160, but the mask ends at 80, leaving
    // 40 to 80 visible. The point (20, 90) is inside the mask but outside this child, so it tells
    // whether the green graphic is hidden.
    MakeRect("Content", window, {40, 0}, {120, 60})->AddComponent<Image>()->color = Color::Red();
    Step();
    EXPECT_PRED2(Near, At(60, 30), kRed) << At(60, 30);
    EXPECT_PRED2(Near, At(100, 30), kBlack) << "cut by the mask";
    EXPECT_PRED2(Near, At(20, 90), kBlack) << "the mask's own graphic is hidden";
}

TEST_F(UiView, TextDrawsItsLettersInsideItsRectInTheRichTextColours) {
    GameObject* canvas = MakeCanvas();
    Text* text = MakeRect("Label", canvas, {0, 60}, {160, 60})->AddComponent<Text>();
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleCenter;
    text->SetText("<color=#ff0000>HH</color>");
    Step();
    int red = 0, elsewhere = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color32 c = At(x, y);
            // Counts only strongly red pixels, leaving out the faint edges of the letters.
            if (c.r > 200 && c.g < 50) ++red;
            // The label covers the full width from y = 60 up, so any colour in the rows below has
            // left its rect.
            if (y < 60 && (c.r | c.g | c.b) != 0) ++elsewhere;
        }
    EXPECT_GT(red, 100) << "two 40 px letters";
    EXPECT_EQ(elsewhere, 0);
}

}  // namespace
}  // namespace engine
