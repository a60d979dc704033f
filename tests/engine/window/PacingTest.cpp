/*
 * Checks the timing and scaling arithmetic behind a window: how long to wait before a frame, the
 * medians of measured frames, and where a rendered image sits in a window of another shape. Times
 * and sizes are passed in as plain numbers, so no clock or window is involved. FramePacer carries
 * its beat from one call to the next, so in its tests the order of the calls matters.
 */
#include <gtest/gtest.h>

#include "engine/window/FramePacer.h"
#include "engine/window/FrameStats.h"
#include "engine/window/ScreenFit.h"

namespace engine {
namespace {

struct IntervalCase {
    int vSyncCount;
    bool swapWaits;
    int targetFrameRate;
    // Seconds between frames; 0 means that the pacer adds no wait.
    double interval;
};

class PacingInterval : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(PacingInterval, FollowsVerticalSyncThenTheTargetRate) {
    const IntervalCase& c = GetParam();
    EXPECT_DOUBLE_EQ(FramePacer::IntervalFor(c.vSyncCount, c.swapWaits, c.targetFrameRate), c.interval);
}

// Whether the swap waits matters only while vertical sync is asked for: the last row has a waiting
// swap but a count of 0, and runs free.
INSTANTIATE_TEST_SUITE_P(Table, PacingInterval,
                         ::testing::Values(IntervalCase{1, true, 60, 0.0},        // the swap waits
                                           IntervalCase{1, false, 60, 1.0 / 60},  // refused: the target
                                           IntervalCase{1, false, -1, 1.0 / 60},  // refused, no target: 60
                                           IntervalCase{2, false, 30, 1.0 / 30},
                                           IntervalCase{0, false, 30, 1.0 / 30},  // off: the target
                                           IntervalCase{0, true, -1, 0.0}));      // off, no target: free

TEST(FramePacer, KeepsASteadyBeatWhateverEachFrameTook) {
    FramePacer pacer;
    const double interval = 0.1;
    // Puts the beat at 0.02 + 0.1 = 0.12, so the following ones fall at 0.22 and 0.32.
    EXPECT_DOUBLE_EQ(pacer.WaitBeforeNextFrame(0.02, interval), 0.1);  // the first beat is set from now
    // 0.22 - 0.15 = 0.07: the wait shrinks by the time the frame took, and lateness does not add
    // up.
    EXPECT_NEAR(pacer.WaitBeforeNextFrame(0.15, interval), 0.07, 1e-12);
    EXPECT_NEAR(pacer.WaitBeforeNextFrame(0.29, interval), 0.03, 1e-12);
}

TEST(FramePacer, FallenBehindStartsAtOnceWithoutRushingToCatchUp) {
    FramePacer pacer;
    pacer.WaitBeforeNextFrame(0.0, 0.1);                             // next beat at 0.1
    EXPECT_DOUBLE_EQ(pacer.WaitBeforeNextFrame(0.5, 0.1), 0.0);      // 0.3 s late
    // 0.6 - 0.52 = 0.08. On the old beat the next frame would have been due at 0.3, and this call
    // would not have waited either.
    EXPECT_NEAR(pacer.WaitBeforeNextFrame(0.52, 0.1), 0.08, 1e-12);  // the beat restarted at 0.5
}

TEST(FramePacer, NoIntervalNeverWaitsAndForgetsTheBeat) {
    FramePacer pacer;
    pacer.WaitBeforeNextFrame(0.0, 0.1);
    EXPECT_DOUBLE_EQ(pacer.WaitBeforeNextFrame(0.05, 0.0), 0.0);
    // A full interval, as on a first call. Had the beat from 0.0 been kept, the pacer would be far
    // behind at 3.0 and return 0.
    EXPECT_NEAR(pacer.WaitBeforeNextFrame(3.0, 0.1), 0.1, 1e-12);
}

TEST(FrameStats, MedianIsTheMiddleValueOrTheUpperMiddleOfAnEvenCount) {
    FrameStats stats;
    // With no frames added the median is 0.
    EXPECT_EQ(stats.MedianWork(), 0.0);
    for (const double work : {0.005, 0.001, 0.030})
        stats.Add(work, 1.0 / 60);
    EXPECT_DOUBLE_EQ(stats.MedianWork(), 0.005);
    stats.Add(0.010, 0.020);
    // Sorted, the work times are 1, 5, 10 and 30 ms, and the upper of the two middle values is
    // taken, not their average.
    EXPECT_DOUBLE_EQ(stats.MedianWork(), 0.010);
    // Work and interval are ranked separately: three of the four intervals are 1/60, so the single
    // 0.020 does not matter.
    EXPECT_DOUBLE_EQ(stats.MedianInterval(), 1.0 / 60);
    EXPECT_EQ(stats.Summary(),
              "frames 4: median frame time 10.000 ms (work), median frame interval 16.667 ms");
}

struct FitCase {
    int renderW, renderH, windowW, windowH;
    Rect viewport;
};

class Fit : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fit, RenderFillsTheLargestCentredRectOfItsShape) {
    const FitCase& c = GetParam();
    const ScreenFit fit(c.renderW, c.renderH, c.windowW, c.windowH);
    EXPECT_EQ(fit.viewport(), c.viewport);
    // The viewport's corners are the screen's corners.
    const Vector2 low = fit.WindowToScreen(c.viewport.min()), high = fit.WindowToScreen(c.viewport.max());
    // Within a tolerance, since the division by the scale may round.
    EXPECT_NEAR(low.x, 0.0f, 1e-3f);
    EXPECT_NEAR(low.y, 0.0f, 1e-3f);
    EXPECT_NEAR(high.x, static_cast<float>(c.renderW), 1e-3f);
    EXPECT_NEAR(high.y, static_cast<float>(c.renderH), 1e-3f);
}

// The scale is the smaller of the width and height ratios. For 800 x 800 in 1000 x 500 these are
// 1.25 and 0.625, which gives 500 x 500, and half of the 500 left over is the bar at x = 250.
INSTANTIATE_TEST_SUITE_P(Table, Fit,
                         ::testing::Values(FitCase{1280, 720, 1280, 720, Rect(0, 0, 1280, 720)},
                                           FitCase{640, 360, 1280, 720, Rect(0, 0, 1280, 720)},
                                           FitCase{1280, 720, 1920, 720, Rect(320, 0, 1280, 720)},  // bars
                                           FitCase{800, 800, 1000, 500, Rect(250, 0, 500, 500)},
                                           FitCase{1280, 720, 1280, 1024, Rect(0, 152, 1280, 720)}));

TEST(ScreenFit, HalfRenderSizeHalvesPointsAndMovesAndBarsLandOutside) {
    const ScreenFit fit(640, 360, 1280, 720);
    EXPECT_EQ(fit.WindowToScreen({640, 360}), Vector2(320, 180));
    // A movement is only scaled; the offset of the bars applies to points alone.
    EXPECT_EQ(fit.WindowDeltaToScreen({10, -4}), Vector2(5, -2));
    const ScreenFit barred(100, 100, 300, 100);
    // The viewport starts at x = 100, so window x 50 becomes -50. Points on a bar are not clamped
    // to the screen's edge.
    EXPECT_LT(barred.WindowToScreen({50, 50}).x, 0.0f);
}

}  // namespace
}  // namespace engine
