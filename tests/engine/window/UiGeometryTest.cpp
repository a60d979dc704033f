/*
 * Turns image shapes into triangles with BuildImage and measures what comes out: the total area,
 * the bounding box, the vertex count and the texture coordinates. Build collects the vertices,
 * three to a triangle, and Filled prepares the shapes for the fill table. Area and bounds are
 * checked together because the area alone would not show a piece drawn in the wrong place, nor the
 * bounds a missing or doubled one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/window/detail/UiGeometry.h"

namespace engine::detail {
namespace {

// Adds half the absolute cross product of two sides for each triangle, so the winding does not
// matter, while overlapping triangles count twice. The corners (0,0), (100,0) and (0,100) give
// 5000. An empty list gives 0.
float Area(const std::vector<UiVertex>& triangles) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Vector2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

Rect BoundsOf(const std::vector<UiVertex>& vertices) {
    // Start values beyond any position used here, so the first vertex replaces them all. An empty
    // list would return them inside out.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const UiVertex& v : vertices) {
        x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// The default rect is 100 x 100, so a fill of 0.25 covers 2500 of 10000 square pixels.
std::vector<UiVertex> Build(const ImageShape& shape, const Rect& rect = Rect(0, 0, 100, 100)) {
    std::vector<UiVertex> out;
    BuildImage(shape, rect, Color::White(), out);
    return out;
}

ImageShape Filled(FillMethod method, int origin, float amount, bool clockwise = true) {
    ImageShape shape;
    shape.type = ImageType::Filled;
    shape.fillMethod = method;
    shape.fillOrigin = origin;
    shape.fillAmount = amount;
    shape.fillClockwise = clockwise;
    return shape;
}

struct FillCase {
    FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    Rect bounds;  // of what is drawn, in the 100 x 100 rect
    float area;
};

class Fill : public ::testing::TestWithParam<FillCase> {};

TEST_P(Fill, ShowsItsShareOfTheRectFromItsOrigin) {
    const FillCase& c = GetParam();
    const std::vector<UiVertex> drawn = Build(Filled(c.method, c.origin, c.amount, c.clockwise));
    EXPECT_NEAR(Area(drawn), c.area, 0.05f);
    const Rect bounds = BoundsOf(drawn);
    EXPECT_NEAR(bounds.xMin(), c.bounds.xMin(), 1e-3f);
    EXPECT_NEAR(bounds.yMin(), c.bounds.yMin(), 1e-3f);
    EXPECT_NEAR(bounds.xMax(), c.bounds.xMax(), 1e-3f);
    EXPECT_NEAR(bounds.yMax(), c.bounds.yMax(), 1e-3f);
    // Texture coordinates follow the positions across the whole rect.
    for (const UiVertex& v : drawn) {
        EXPECT_NEAR(v.uv.x, v.position.x / 100.0f, 1e-4f);
        EXPECT_NEAR(v.uv.y, v.position.y / 100.0f, 1e-4f);
    }
}

// Horizontal from origin 1 fills from the right: 0.25 of 100 leaves x 75 to 100, an area of 2500.
// A Radial90 fill of 0.5 sweeps 45 degrees from a corner, which reaches the opposite corner, so
// its bounds are the full rect but its area only half.
INSTANTIATE_TEST_SUITE_P(
    Table, Fill,
    ::testing::Values(FillCase{FillMethod::Horizontal, 0, 0.5f, true, Rect(0, 0, 50, 100), 5000},
                      FillCase{FillMethod::Horizontal, 1, 0.25f, true, Rect(75, 0, 25, 100), 2500},
                      FillCase{FillMethod::Vertical, 1, 0.3f, true, Rect(0, 70, 100, 30), 3000},
                      // From the bottom, clockwise: towards the left edge, the bottom left quarter.
                      FillCase{FillMethod::Radial360, 0, 0.25f, true, Rect(0, 0, 50, 50), 2500},
                      FillCase{FillMethod::Radial360, 0, 0.25f, false, Rect(50, 0, 50, 50), 2500},
                      FillCase{FillMethod::Radial360, 2, 0.5f, true, Rect(50, 0, 50, 100), 5000},
                      FillCase{FillMethod::Radial360, 0, 1.0f, true, Rect(0, 0, 100, 100), 10000},
                      // About the bottom left corner from the left edge: the triangle above the diagonal.
                      FillCase{FillMethod::Radial90, 0, 0.5f, true, Rect(0, 0, 100, 100), 5000},
                      FillCase{FillMethod::Radial180, 0, 0.5f, true, Rect(0, 0, 50, 100), 5000}));

// A zero fill must add no vertices at all, not triangles without area.
TEST(UiGeometry, NothingIsDrawnAtZeroFill) {
    EXPECT_TRUE(Build(Filled(FillMethod::Radial360, 0, 0.0f)).empty());
    EXPECT_TRUE(Build(Filled(FillMethod::Horizontal, 0, 0.0f)).empty());
}

TEST(UiGeometry, SlicedKeepsTheBordersAndStretchesTheMiddle) {
    ImageShape shape;
    shape.type = ImageType::Sliced;
    shape.hasSprite = true;
    shape.spriteSize = {40, 40};
    shape.border = {10, 10, 10, 10};
    shape.scale = 2.0f;  // borders are 20 screen pixels
    const std::vector<UiVertex> drawn = Build(shape, Rect(0, 0, 200, 100));
    // Three columns by three rows, each cell two triangles of three vertices.
    ASSERT_EQ(drawn.size(), 9u * 6u);
    // The bottom left cell: 20 x 20 pixels showing the sprite's corner, uv 0..0.25.
    EXPECT_EQ(BoundsOf({drawn.begin(), drawn.begin() + 6}), Rect(0, 0, 20, 20));
    // The third vertex lies on the cell's right side, where the border ends: 10 of the sprite's 40
    // pixels is 0.25. The scale enlarges the border on the screen but leaves this coordinate
    // alone.
    EXPECT_NEAR(drawn[2].uv.x, 0.25f, 1e-6f);
    EXPECT_NEAR(Area(drawn), 200.0f * 100.0f, 0.5f);
}

TEST(UiGeometry, SlicedBordersShrinkTogetherInARectTooSmallForThem) {
    ImageShape shape;
    shape.type = ImageType::Sliced;
    shape.hasSprite = true;
    shape.spriteSize = {40, 40};
    shape.border = {10, 10, 30, 10};
    const std::vector<UiVertex> drawn = Build(shape, Rect(0, 0, 20, 100));
    EXPECT_EQ(BoundsOf(drawn), Rect(0, 0, 20, 100));
    // Borders that kept their size and overlapped would count twice and push the area above 20 *
    // 100 = 2000.
    EXPECT_NEAR(Area(drawn), 2000.0f, 0.5f);
}

TEST(UiGeometry, TiledRepeatsTheSpriteAndCutsTheLastTiles) {
    ImageShape shape;
    shape.type = ImageType::Tiled;
    shape.hasSprite = true;
    shape.spriteSize = {40, 40};
    const std::vector<UiVertex> drawn = Build(shape, Rect(0, 0, 100, 40));
    ASSERT_EQ(drawn.size(), 3u * 6u);  // 40 + 40 + 20
    EXPECT_EQ(BoundsOf({drawn.begin() + 12, drawn.end()}), Rect(80, 0, 20, 40));
    // Vertex 14 is the third of the last tile, on its right side. That tile is 20 pixels wide and
    // shows half of the 40 pixel sprite, cut rather than squeezed.
    EXPECT_NEAR(drawn[14].uv.x, 0.5f, 1e-6f);
}

TEST(UiGeometry, PreserveAspectCentresTheSpritesShape) {
    ImageShape shape;
    shape.hasSprite = true;
    shape.spriteSize = {20, 10};
    shape.preserveAspect = true;
    // The sprite is twice as wide as high, so it takes the full width of 100 and a height of 50;
    // the 50 left over is split into 25 below and 25 above.
    EXPECT_EQ(BoundsOf(Build(shape, Rect(0, 0, 100, 100))), Rect(0, 25, 100, 50));
}

}  // namespace
}  // namespace engine::detail
