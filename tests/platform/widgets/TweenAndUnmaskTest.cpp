/*
 * Tests a scale animation that runs on real time, and a cover that blocks clicks except where a
 * hole lies over a target. The tween tests stop game time in the fixture and then step real
 * seconds, comparing the x scale with the point the tween should have reached. The hole test works
 * in pixels of the 800 x 600 screen.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/widgets/ScaleTween.h"
#include "platform/widgets/Unmask.h"
#include "platform/widgets/detail/UiObjects.h"
#include "tests/platform/widgets/WidgetWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using platform::ScaleTween;

class ScaleTweenTest : public widgettest::WidgetWorld {
protected:
    // The tween member is already created when this body runs. One frame passes at normal speed
    // before game time stops, so whatever moves afterwards runs on real time.
    ScaleTweenTest() {
        tween.from = Vector3::One();
        tween.to = {2, 2, 2};
        tween.duration = 1.0f;
        world.Step();
        engine::Time::SetTimeScale(0.0f);
    }
    float Scale() const { return tween.transform().localScale().x; }

    ScaleTween& tween = *platform::detail::MakeUiObject("Button", canvas, {0, 0}, {0.1f, 0.1f})
                             .gameObject()
                             .AddComponent<ScaleTween>();
};

TEST_F(ScaleTweenTest, ForwardPulsesOutAndBackOverRealTime) {
    tween.PlayForward();
    EXPECT_TRUE(tween.IsPlaying());
    // Half of the one second duration is the far end of a ping-pong, so the scale is 2 here. The
    // next 33 frames pass the end, where the scale must be exactly 1 again.
    RunFor(0.5f);
    EXPECT_NEAR(Scale(), 2.0f, 0.01f);
    RunFor(0.55f);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(ScaleTweenTest, WithoutPingPongForwardEndsAtTheOtherScaleAndReverseComesBack) {
    tween.pingPong = false;
    tween.PlayForward();
    RunFor(1.1f);
    EXPECT_EQ(Scale(), 2.0f);
    tween.PlayReverse();
    RunFor(0.5f);
    // Halfway back from 2 to 1 is 1.5; the tolerance of 0.05 covers about three frames of
    // movement.
    EXPECT_NEAR(Scale(), 1.5f, 0.05f);
    RunFor(0.6f);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(tween.IsPlaying());
}

TEST_F(ScaleTweenTest, HoldStopsAPlayingTweenAtItsPointUntilReleased) {
    tween.PlayForward();
    // Position 0.5 is the turning point, hence scale 2. Two seconds would finish an unheld tween
    // twice over, and after release the remaining half second fits within 0.6.
    tween.Hold(0.5f);
    RunFor(2.0f);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_TRUE(tween.isHeld());
    EXPECT_EQ(tween.position(), 0.5f);
    EXPECT_EQ(Scale(), 2.0f);
    tween.Release();
    RunFor(0.6f);
    EXPECT_FALSE(tween.IsPlaying());
}

class UnmaskTest : public widgettest::WidgetWorld {};

TEST_F(UnmaskTest, HoleFitsItsTargetAndLetsClicksThroughOnlyThere) {
    // The pairs are anchors, as fractions of the canvas: 0.25 to 0.5 of 800 x 600 gives x 200 to
    // 400 and y 150 to 300.
    engine::RectTransform& target =
        platform::detail::MakeUiObject("Target", canvas, {0.25f, 0.25f}, {0.5f, 0.5f});
    engine::RectTransform& cover = platform::detail::MakeUiObject("Mask", canvas, {0, 0}, {1, 1});
    auto* mask = cover.gameObject().AddComponent<platform::MaskCover>();
    engine::RectTransform& holeRect =
        platform::detail::MakeUiObject("Hole", &cover.transform(), {0, 0}, {0, 0});
    auto* hole = holeRect.gameObject().AddComponent<platform::Unmask>();
    mask->unmask = hole;

    hole->FitTo(target);
    const engine::Rect fitted = holeRect.ScreenRect();
    EXPECT_NEAR(fitted.x, 200, 0.01f);
    EXPECT_NEAR(fitted.y, 150, 0.01f);
    EXPECT_NEAR(fitted.width, 200, 0.01f);
    EXPECT_NEAR(fitted.height, 150, 0.01f);
    // False means the cover lets the click through. (300, 200) lies inside the hole and (100, 100)
    // outside it.
    EXPECT_FALSE(mask->Raycast({300, 200}));
    EXPECT_TRUE(mask->Raycast({100, 100}));

    // The target now covers x 400 to 600 and y 300 to 450. FitTo is not called again, so the hole
    // has to follow during the step.
    target.anchorMin = {0.5f, 0.5f};
    target.anchorMax = {0.75f, 0.75f};
    world.Step();
    EXPECT_TRUE(mask->Raycast({300, 200}));
    EXPECT_FALSE(mask->Raycast({500, 400}));

    // With its hole inactive the cover blocks even the point that was open a moment ago.
    hole->gameObject().SetActive(false);
    EXPECT_TRUE(mask->Raycast({500, 400}));
}

}  // namespace
