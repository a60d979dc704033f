/*
 * Checks the geometric value types against numbers that can be worked out by hand. What matters
 * most is the treatment of borders: a Bounds includes its faces and counts touching boxes as
 * intersecting, while a Rect leaves out its maximum edges. Colors are checked for rounding and
 * clamping when they change between floats and bytes.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Plane.h"
#include "engine/math/Rect.h"
#include "tests/support/MathPrinters.h"

namespace engine {
namespace {

using ::testing::TestWithParam;
using ::testing::Values;

class BoundsTest : public ::testing::Test {
protected:
    // From (-1, -1, -1) to (1, 3, 1).
    const Bounds box{{0, 1, 0}, {2, 4, 2}};
};

TEST_F(BoundsTest, ContainsItsFacesAndClosestPointClampsToThem) {
    EXPECT_TRUE(box.Contains({1, 3, -1}));
    EXPECT_FALSE(box.Contains({1.01f, 0, 0}));
    EXPECT_EQ(box.ClosestPoint({5, 0, 0}), Vector3(1, 0, 0));
    EXPECT_EQ(box.ClosestPoint({0.5f, 0, 0}), Vector3(0.5f, 0, 0));
    // The closest point is (1, 3, 0), so the offset is (3, 4, 0) and 9 + 16 = 25. A point inside
    // has distance 0.
    EXPECT_FLOAT_EQ(box.SqrDistance({4, 7, 0}), 25.0f);
    EXPECT_EQ(box.SqrDistance({0, 0, 0}), 0.0f);
}

TEST_F(BoundsTest, EncapsulateAndExpandGrowTheBox) {
    Bounds grown = box;
    grown.Encapsulate(Vector3(5, -3, 0));
    EXPECT_EQ(grown.min(), Vector3(-1, -3, -1));
    EXPECT_EQ(grown.max(), Vector3(5, 3, 1));
    // This box reaches from y = 9 to 11 and only from x = -1 to 1, so just the top moves and x
    // stays at 5.
    grown.Encapsulate(Bounds({0, 10, 0}, {2, 2, 2}));
    EXPECT_EQ(grown.max(), Vector3(5, 11, 1));
    Bounds expanded = box;
    expanded.Expand(2.0f);
    // The amount is added to the full size, which puts 1 on each side and leaves the center in
    // place.
    EXPECT_EQ(expanded.size(), Vector3(4, 6, 4));
    EXPECT_EQ(expanded.center, box.center);
}

TEST_F(BoundsTest, IntersectsCountsTouchingBoxes) {
    // The other box starts at x = 1, exactly on this one's face. At 2.1 it starts at 1.1 and
    // leaves a gap.
    EXPECT_TRUE(box.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(box.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
}

struct RayCase {
    Vector3 origin;
    Vector3 direction;
    bool hits;
    float distance;
    friend void PrintTo(const RayCase& c, std::ostream* out) {
        *out << "from ";
        PrintTo(c.origin, out);
        *out << " along ";
        PrintTo(c.direction, out);
        if (c.hits) {
            *out << " hits at " << c.distance;
        } else {
            *out << " misses";
        }
    }
};

class BoundsIntersectRay : public TestWithParam<RayCase> {};

TEST_P(BoundsIntersectRay, FindsTheEntryDistance) {
    const Bounds box({0, 1, 0}, {2, 4, 2});
    const RayCase& c = GetParam();
    float distance = -1.0f;
    EXPECT_EQ(box.IntersectRay(Ray(c.origin, c.direction), distance), c.hits);
    // The distance has no defined expectation on a miss, so the table's 0 there is a filler.
    if (c.hits) {
        EXPECT_NEAR(distance, c.distance, 1e-5f);
    }
}

// In order: a hit from the front, a start inside (distance 0), a box behind the ray, a parallel
// ray passing beside it, and a diagonal. The diagonal reaches x = -1 and y = 3 together after 3
// units on each axis, so the distance is 3 * sqrt(2) = 4.24264, measured along a unit direction
// although (1, -1, 0) is longer.
INSTANTIATE_TEST_SUITE_P(Table, BoundsIntersectRay,
                         Values(RayCase{{0, 0, -5}, {0, 0, 1}, true, 4},
                                RayCase{{0, 0, 0}, {1, 0, 0}, true, 0},
                                RayCase{{0, 0, -5}, {0, 0, -1}, false, 0},
                                RayCase{{3, 0, -5}, {0, 0, 1}, false, 0},
                                RayCase{{-4, 6, 0}, {1, -1, 0}, true, 4.24264f}));

TEST(Plane, RaycastAndSides) {
    const Plane ground(Vector3::Up(), Vector3(0, 2, 0));
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 5, 5}), 3.0f);
    EXPECT_TRUE(ground.GetSide({0, 3, 0}));
    float enter = 0.0f;
    EXPECT_TRUE(ground.Raycast(Ray({0, 10, 0}, Vector3::Down()), enter));
    EXPECT_FLOAT_EQ(enter, 8.0f);
    // Pointing away and running parallel both count as misses. The same variable is passed again,
    // so the 0 checked below shows that the earlier 8 does not linger.
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, Vector3::Up()), enter));
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, Vector3::Right()), enter));
    EXPECT_EQ(enter, 0.0f);
    // Clockwise seen from above faces up.
    EXPECT_EQ(Plane({0, 0, 0}, {0, 0, 1}, {1, 0, 0}).normal, Vector3::Up());
}

// The rect covers x from 10 up to 40 and y from 20 up to 60, without 40 and 60 themselves, so two
// adjacent rects never both claim a point on their common edge. Likewise, sharing only an edge is
// no overlap.
TEST(Rect, ContainsItsMinimumEdgesButNotItsMaximumOnes) {
    const Rect rect(10, 20, 30, 40);
    EXPECT_TRUE(rect.Contains({10, 20}));
    EXPECT_FALSE(rect.Contains({40, 30}));
    EXPECT_FALSE(rect.Contains({20, 60}));
    EXPECT_EQ(rect.center(), Vector2(25, 40));
    EXPECT_TRUE(rect.Overlaps(Rect(39, 59, 5, 5)));
    EXPECT_FALSE(rect.Overlaps(Rect(40, 20, 5, 5)));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
}

TEST(Color, ConvertsToBytesWithRoundingAndClamping) {
    // 0.5 * 255 = 127.5 rounds up to 128; -1 and 2 are clamped to 0 and 255.
    EXPECT_EQ(Color32(Color(1.0f, 0.5f, -1.0f, 2.0f)), Color32(255, 128, 0, 255));
    EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1.0f, 0.0f, 0.2f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1.0f));
    // A factor above 1 is clamped, so Lerp does not run past its end.
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 4.0f), Color::White());
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f),
              Color32(128, 128, 128, 128));
}

}  // namespace
}  // namespace engine
