/*
 * Checks two components that adjust a canvas scaler to the screen. One sets the scale factor from
 * the longer screen side; the other swaps the reference resolution, and optionally the match
 * value, between portrait and landscape. Each test sets a screen size, steps the world once and
 * reads the scaler back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ui/CanvasAutoRotate.h"
#include "game/ui/CanvasScaleResolution.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector2;

struct ScaleCase {
    int width, height;
    float scaleFactor;
};

class CanvasScaleResolutionTest : public testing::TestWithParam<ScaleCase> {
protected:
    test::TestWorld world;
};

// The reference width is left at its default, which the table shows to be 1920. The measured
// screen size is also kept in Resolution, in its real order of width and height.
TEST_P(CanvasScaleResolutionTest, TheLongerScreenSideOverTheReferenceWidthIsTheScale) {
    engine::GameObject& canvas = world.Spawn("Canvas");
    auto* scaler = canvas.AddComponent<engine::CanvasScaler>();
    auto* fit = canvas.AddComponent<game::CanvasScaleResolution>();
    engine::Screen::SetResolution(GetParam().width, GetParam().height, false);
    world.Step();
    EXPECT_FLOAT_EQ(scaler->scaleFactor, GetParam().scaleFactor);
    EXPECT_EQ(fit->Resolution,
              Vector2(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)));
}

// 1280 x 720 and 720 x 1280 both give 1280 / 1920 = 2/3, since only the longer side counts. A
// square screen uses its one side length: 800 / 1920.
INSTANTIATE_TEST_SUITE_P(Table, CanvasScaleResolutionTest,
                         testing::Values(ScaleCase{1920, 1080, 1.0f}, ScaleCase{1280, 720, 2.0f / 3.0f},
                                         ScaleCase{3840, 2160, 2.0f}, ScaleCase{720, 1280, 2.0f / 3.0f},
                                         ScaleCase{800, 800, 800.0f / 1920.0f}));

TEST(CanvasScaleResolution, TouchesTheScalerOnlyWhenTheScreenSizeChanges) {
    test::TestWorld world;
    engine::GameObject& canvas = world.Spawn("Canvas");
    auto* scaler = canvas.AddComponent<engine::CanvasScaler>();
    canvas.AddComponent<game::CanvasScaleResolution>();
    world.Step();
    scaler->scaleFactor = 5.0f;  // set by someone else; the same screen leaves it
    world.Step();
    EXPECT_EQ(scaler->scaleFactor, 5.0f);
    // A change of size makes the component compute again: 1920 / 1920 = 1 replaces the 5 set from
    // outside.
    engine::Screen::SetResolution(1920, 1080, false);
    world.Step();
    EXPECT_EQ(scaler->scaleFactor, 1.0f);
}

TEST(CanvasScaleResolution, AZeroReferenceWidthIsReportedAndScalesNothing) {
    test::TestWorld world;
    engine::GameObject& canvas = world.Spawn("Canvas");
    // Kept inactive until RefResolution is set, so the component wakes with the zero width already
    // in place.
    canvas.SetActive(false);
    auto* scaler = canvas.AddComponent<engine::CanvasScaler>();
    canvas.AddComponent<game::CanvasScaleResolution>()->RefResolution = {0, 1080};
    canvas.SetActive(true);
    world.Step();
    // The scaler keeps its factor of 1 instead of taking the result of a division by zero.
    EXPECT_EQ(scaler->scaleFactor, 1.0f);
    EXPECT_THAT(world.log().Errors(), testing::ElementsAre(testing::HasSubstr("RefResolution")));
}

// reference and match are the values expected on the scaler after one frame; downscale is the
// factor meant for portrait screens.
struct RotateCase {
    int width, height;
    bool autoMatch;
    float downscale;
    Vector2 reference;
    float match;
};

class CanvasAutoRotateTest : public testing::TestWithParam<RotateCase> {
protected:
    test::TestWorld world;
};

// The scaler is authored for portrait, 1080 x 1920, matching halfway.
TEST_P(CanvasAutoRotateTest, TheReferenceAndMatchFollowTheScreensOrientation) {
    const RotateCase& c = GetParam();
    engine::GameObject& canvas = world.Spawn("Canvas");
    auto* scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    engine::GameObject& child = world.Spawn("Rotator");
    child.transform().SetParent(&canvas.transform(), false);
    // Inactive while its fields are set, so they are in place when the component wakes. It sits on
    // a child object, and the test expects it to find the scaler on the parent.
    child.SetActive(false);
    auto* rotate = child.AddComponent<game::CanvasAutoRotate>();
    rotate->AutoMatch = c.autoMatch;
    rotate->PortraitDownscale = c.downscale;
    child.SetActive(true);
    engine::Screen::SetResolution(c.width, c.height, false);
    world.Step();
    EXPECT_EQ(rotate->CanvasScaler.Get(), scaler);
    EXPECT_EQ(scaler->referenceResolution, c.reference);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match);
}

// Landscape swaps 1080 x 1920 to 1920 x 1080, and a square screen counts as landscape. A downscale
// of 0.5 gives 540 x 960 in portrait but changes nothing in landscape, and 0 leaves the size as
// authored. With AutoMatch the match is 0 in portrait and 1 in landscape; without it the authored
// 0.5 stays.
INSTANTIATE_TEST_SUITE_P(Table, CanvasAutoRotateTest,
                         testing::Values(RotateCase{720, 1280, true, 1.0f, {1080, 1920}, 0.0f},
                                         RotateCase{1280, 720, true, 1.0f, {1920, 1080}, 1.0f},
                                         RotateCase{1000, 1000, true, 1.0f, {1920, 1080}, 1.0f},
                                         RotateCase{720, 1280, false, 0.5f, {540, 960}, 0.5f},
                                         RotateCase{720, 1280, false, 0.0f, {1080, 1920}, 0.5f},
                                         RotateCase{1280, 720, false, 0.5f, {1920, 1080}, 0.5f}));

// The portrait size must be derived from the authored values and not from the scaler's current
// ones, which the landscape frame has already swapped. The match returns to 0 as well, so
// AutoMatch is on by default.
TEST(CanvasAutoRotate, TurningTheScreenBackRestoresThePortraitLayout) {
    test::TestWorld world;
    engine::GameObject& canvas = world.Spawn("Canvas");
    auto* scaler = canvas.AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    canvas.AddComponent<game::CanvasAutoRotate>();
    engine::Screen::SetResolution(1280, 720, false);
    world.Step();
    engine::Screen::SetResolution(720, 1280, false);
    world.Step();
    EXPECT_EQ(scaler->referenceResolution, Vector2(1080, 1920));
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f);
}

}  // namespace
