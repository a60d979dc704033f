/*
 * Checks how a UI rectangle gets from anchors, pivot, offset and size to screen pixels, and how a
 * canvas picks its scale factor. Layouts are built in the 800 x 600 world of UiWorld and read back
 * through ScreenRect or CanvasRect. Two value tables drive the parameterised tests, one for
 * placements and one for scale factors. The last test is plain arithmetic on a RectPlacement and
 * needs no world.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UiWorld.h"

namespace engine {
namespace {

struct RectCase {
    const char* name;
    float scale;  // the canvas's constant pixel size
    RectPlacement placement;
    Rect screen;  // expected, pixels
};

void PrintTo(const RectCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface is mixed in because TestWithParam would bring a second ::testing::Test base
// beside the one in UiWorld.
class RectTable : public UiWorld, public ::testing::WithParamInterface<RectCase> {};

// The child sits in a 400 x 300 canvas-unit panel at (100, 50) of a canvas on the 800 x 600 screen.
TEST_P(RectTable, ChildRectFollowsAnchorsPivotAndCanvasScale) {
    const RectCase& c = GetParam();
    GameObject* canvas = MakeCanvas("Canvas");
    canvas->AddComponent<CanvasScaler>()->scaleFactor = c.scale;
    GameObject* panel = MakeRect("Panel", canvas, {100, 50}, {400, 300});
    // The empty position and size are placeholders: SetPlacement replaces them, along with the
    // zero anchors and pivot from MakeRect.
    GameObject* child = MakeRect("Child", panel, {}, {});
    auto* rect = child->GetComponent<RectTransform>();
    rect->SetPlacement(c.placement);
    const Rect screen = rect->ScreenRect();
    EXPECT_FLOAT_EQ(screen.x, c.screen.x);
    EXPECT_FLOAT_EQ(screen.y, c.screen.y);
    EXPECT_FLOAT_EQ(screen.width, c.screen.width);
    EXPECT_FLOAT_EQ(screen.height, c.screen.height);
}

// A placement lists anchorMin, anchorMax, pivot, anchoredPosition and sizeDelta. In
// TopRightCornerPivot the anchor is the panel's corner (400, 300), the offset puts the pivot at
// (390, 290), the 50 x 20 size puts the lower-left corner at (340, 270), and the panel's (100, 50)
// makes that (440, 320). Where the anchors are apart, sizeDelta is added to the stretched size:
// 400 - 20 = 380.
INSTANTIATE_TEST_SUITE_P(
    Table, RectTable,
    ::testing::Values(
        RectCase{"CentredFixedSize",
                 1,
                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}},
                 {250, 180, 100, 40}},
        RectCase{"StretchedWithSizeDelta",
                 1,
                 {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}},
                 {110, 55, 380, 290}},
        RectCase{
            "TopRightCornerPivot", 1, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 20}}, {440, 320, 50, 20}},
        RectCase{"LowerHalfStretch", 1, {{0, 0}, {1, 0.5f}, {0, 0}, {5, 0}, {0, 0}}, {105, 50, 400, 150}},
        RectCase{"DoubledCanvasScale",
                 2,
                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}},
                 {500, 360, 200, 80}}));

// Both ratios are 0.5 (800 / 1600 and 600 / 1200), so the result does not depend on how width and
// height are blended.
TEST_F(UiWorld, RootCanvasCoversTheScreenInCanvasUnits) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1600, 1200};
    auto* rect = canvas->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(rect->scaleFactor(), 0.5f);
    EXPECT_EQ(rect->CanvasRect(), Rect(0, 0, 1600, 1200));
    EXPECT_EQ(rect->ScreenRect(), Rect(0, 0, 800, 600));
}

struct ScaleCase {
    Vector2 screen;
    ScreenMatchMode mode;
    float match;
    float factor;
    friend void PrintTo(const ScaleCase& c, std::ostream* out) {
        // Indexed by the mode's integer value, so the names must keep the order of the
        // enumerators.
        constexpr const char* kModes[] = {"MatchWidthOrHeight", "Expand", "Shrink"};
        *out << c.screen.x << " x " << c.screen.y << " " << kModes[static_cast<int>(c.mode)] << " " << c.match
             << ": " << c.factor;
    }
};

class ScaleWithScreenSize : public UiWorld, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleWithScreenSize, FactorBlendsWidthAndHeightRatios) {
    CanvasScaler& scaler = *MakeCanvas("Canvas")->AddComponent<CanvasScaler>();
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1920, 1080};
    scaler.screenMatchMode = GetParam().mode;
    scaler.matchWidthOrHeight = GetParam().match;
    // The screen size is an argument here, so the fixture's 800 x 600 plays no part.
    EXPECT_NEAR(scaler.ScaleFactorFor(GetParam().screen), GetParam().factor, 1e-5f);
}

// A 3840 x 540 screen has the ratios 2 and 0.5. Halfway between them the factor is 1, their
// geometric mean, where an arithmetic mean would give 1.25. Expand takes the smaller ratio and
// Shrink the larger. A screen of zero width gets 1, not 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ScaleWithScreenSize,
    ::testing::Values(ScaleCase{{960, 540}, ScreenMatchMode::MatchWidthOrHeight, 0, 0.5f},
                      ScaleCase{{3840, 540}, ScreenMatchMode::MatchWidthOrHeight, 0, 2.0f},
                      ScaleCase{{3840, 540}, ScreenMatchMode::MatchWidthOrHeight, 1, 0.5f},
                      ScaleCase{{3840, 540}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.0f},
                      ScaleCase{{3840, 540}, ScreenMatchMode::Expand, 0, 0.5f},
                      ScaleCase{{3840, 540}, ScreenMatchMode::Shrink, 0, 2.0f},
                      ScaleCase{{0, 540}, ScreenMatchMode::MatchWidthOrHeight, 0, 1.0f}));

TEST_F(UiWorld, ParentScaleScalesChildrenAboutThePivotAndConvertsBack) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeRect("Panel", canvas, {100, 100}, {200, 100});
    panel->transform().SetLocalScale({2, 2, 1});
    GameObject* child = MakeRect("Child", panel, {10, 10}, {20, 20});
    auto* rect = child->GetComponent<RectTransform>();
    // The panel's pivot is its lower-left corner, so the child starts at 100 + 2 * 10 = 120 and is
    // 2 * 20 = 40 wide.
    EXPECT_EQ(rect->ScreenRect(), Rect(120, 120, 40, 40));
    Vector2 local;
    // The way back divides by the scale: (140 - 120) / 2 = 10 and (130 - 120) / 2 = 5, measured
    // from the child's pivot.
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*rect, {140, 130}, local));
    EXPECT_EQ(local, Vector2(10, 5));
    EXPECT_TRUE(RectangleContainsScreenPoint(*rect, {140, 130}));
    // A zero scale on x flattens the child, so no inverse exists and the conversion has to report
    // failure.
    panel->transform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(ScreenPointToLocalPointInRectangle(*rect, {140, 130}, local));
}

TEST(RectPlacement, SettingOneOffsetCornerKeepsTheOther) {
    RectPlacement p{{0, 0}, {1, 1}, {0.25f, 0.75f}, {3, 4}, {-10, -20}};
    // Works out to (-4.5, -1): in a 100 x 50 parent the rect spans (5.5, 19) to (95.5, 49). Moving
    // the lower corner must change both anchoredPosition and sizeDelta to hold this one still.
    const Vector2 max = p.OffsetMax();
    p.SetOffsetMin({7, 9});
    EXPECT_EQ(p.OffsetMin(), Vector2(7, 9));
    EXPECT_EQ(p.OffsetMax(), max);
    const Rect parent(0, 0, 100, 50);
    EXPECT_EQ(p.RectInParent(parent), Rect::MinMaxRect(7, 9, 100 + max.x, 50 + max.y));
}

}  // namespace
}  // namespace engine
