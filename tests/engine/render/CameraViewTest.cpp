/*
 * Checks the conversions between world, viewport and screen coordinates, the rays cast through
 * view points, and the planes that bound what a view can see. The cases start from one shared
 * view, made fresh by a helper, and change its pose or projection before asking for results.
 * Expected values are worked out by hand from that view's field, aspect and pixel rectangle, so
 * changing the helper shifts the numbers in nearly all the tests. Two parameterized suites hold
 * the tables of points and boxes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/render/CameraView.h"
#include "engine/render/GeometryUtility.h"
#include "tests/support/MathPrinters.h"
#include "tests/support/VectorNear.h"

namespace engine {
namespace {

// 90 degrees vertical field, square, at the origin looking along +z, 200 x 100 pixels from (100, 50).
CameraView SquareView() {
    // With a vertical field of 90 degrees the half height equals the depth, since tan 45 is 1, and
    // the aspect of 2 makes the half width twice the depth. At depth 5 the view reaches 10 to the
    // side and 5 up.
    CameraView view;
    view.fieldOfView = 90.0f;
    view.aspect = 2.0f;
    view.nearClipPlane = 1.0f;
    view.farClipPlane = 100.0f;
    view.pixelRect = Rect(100.0f, 50.0f, 200.0f, 100.0f);
    return view;
}

using test::ExpectNear;

struct ViewportCase {
    Vector3 world;
    Vector3 viewport;
    // GoogleTest finds this friend through argument-dependent lookup and uses it to show the
    // parameter when a case fails.
    friend void PrintTo(const ViewportCase& c, std::ostream* out) {
        PrintTo(c.world, out);
        *out << " to ";
        PrintTo(c.viewport, out);
    }
};

class WorldToViewport : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(WorldToViewport, MapsThePointAndBack) {
    const CameraView view = SquareView();
    ExpectNear(view.WorldToViewportPoint(GetParam().world), GetParam().viewport);
    // The way back is checked just for points in front of the camera; the two cases with negative
    // depth test the forward mapping alone.
    if (GetParam().viewport.z > 0.0f)
        ExpectNear(view.ViewportToWorldPoint(GetParam().viewport), GetParam().world);
}

// Viewport x is 0.5 + 0.5 * x / (2 * z). For (5, 0, 5) that gives 0.75; for (5, 0, -5) the
// negative depth flips the sign and gives 0.25.
INSTANTIATE_TEST_SUITE_P(
    Points, WorldToViewport,
    ::testing::Values(ViewportCase{{0, 0, 5}, {0.5f, 0.5f, 5}},     // straight ahead
                      ViewportCase{{10, 5, 5}, {1.0f, 1.0f, 5}},    // top right corner (half width 2 x depth)
                      ViewportCase{{-10, -5, 5}, {0.0f, 0.0f, 5}},  // bottom left corner
                      ViewportCase{{5, 0, 5}, {0.75f, 0.5f, 5}},
                      ViewportCase{{0, 0, -5}, {0.5f, 0.5f, -5}},     // behind: negative depth
                      ViewportCase{{5, 0, -5}, {0.25f, 0.5f, -5}}));  // behind: mirrored

// The rectangle starts at (100, 50) and measures 200 x 100, so viewport (1, 1) becomes pixel (300,
// 150). Going back, (150 - 100) / 200 and (75 - 50) / 100 both give 0.25. Depth passes through
// unchanged.
TEST(CameraView, ScreenPointsArePixelsOfThePixelRectFromTheBottomLeft) {
    const CameraView view = SquareView();
    ExpectNear(view.WorldToScreenPoint({10, 5, 5}), {300, 150, 5});
    ExpectNear(view.WorldToScreenPoint({-10, -5, 5}), {100, 50, 5});
    ExpectNear(view.ScreenToWorldPoint({200, 100, 7}), {0, 0, 7});
    ExpectNear(view.ScreenToViewportPoint({150, 75, 2}), {0.25f, 0.25f, 2});
}

TEST(CameraView, RaysStartOnTheNearPlaneAndPointThroughThePoint) {
    CameraView view = SquareView();
    view.position = {1, 2, 3};
    view.rotation = Quaternion::Euler(0, 90, 0);  // looking along +x
    const Ray centre = view.ViewportPointToRay({0.5f, 0.5f, 0});
    // The near plane lies 1 unit ahead, which after the turn is along +x, so the origin moves from
    // (1, 2, 3) to (2, 2, 3).
    ExpectNear(centre.origin, {2, 2, 3});
    ExpectNear(centre.direction, {1, 0, 0});
    const Ray corner = view.ScreenPointToRay({300, 150, 0});
    // The top right corner direction is (2, 1, 1) in camera space; the turn about y sends +z to +x
    // and +x to -z, giving (1, 1, -2).
    ExpectNear(corner.direction, Vector3(1, 1, -2).Normalized());
}

TEST(CameraView, OrthographicViewsKeepTheirSizeAtEveryDepth) {
    CameraView view = SquareView();
    view.orthographic = true;
    // The size is half the height, so the aspect of 2 makes the half width 4 and the point (4, 2)
    // the top right corner at both depths.
    view.orthographicSize = 2.0f;
    ExpectNear(view.WorldToViewportPoint({4, 2, 1}), {1, 1, 1});
    ExpectNear(view.WorldToViewportPoint({4, 2, 50}), {1, 1, 50});
    const Ray ray = view.ViewportPointToRay({0, 0, 0});
    ExpectNear(ray.origin, {-4, -2, 1});
    ExpectNear(ray.direction, {0, 0, 1});
}

// Depth 0 would divide by zero. The x must still come out as a huge positive number; a NaN would
// fail the comparison.
TEST(CameraView, APointOnTheCameraPlaneLandsFarOffTheView) {
    const Vector3 viewport = SquareView().WorldToViewportPoint({1, 0, 0});
    EXPECT_GT(viewport.x, 1e6f);
    EXPECT_EQ(viewport.z, 0.0f);
}

struct BoxCase {
    const char* name;
    Bounds box;
    bool inside;
    friend void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }
};

class Frustum : public ::testing::TestWithParam<BoxCase> {};

TEST_P(Frustum, TestsBoxesAgainstAllSixPlanes) {
    CameraView view = SquareView();
    // Moving the camera back puts the near plane at z = -9 and the far plane at z = 90. At z = 0
    // the depth is 10, so the half height is 10 and the half width 20.
    view.position = {0, 0, -10};
    const auto planes = view.FrustumPlanes();
    EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, GetParam().box), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Boxes, Frustum,
                         ::testing::Values(BoxCase{"InFront", Bounds({0, 0, 0}, {1, 1, 1}), true},
                                           BoxCase{"Behind", Bounds({0, 0, -20}, {1, 1, 1}), false},
                                           BoxCase{"BetweenCameraAndNearPlane",
                                                   Bounds({0, 0, -9.5f}, {0.2f, 0.2f, 0.2f}), false},
                                           BoxCase{"AcrossTheNearPlane", Bounds({0, 0, -9}, {1, 1, 1}), true},
                                           BoxCase{"BeyondTheFarPlane", Bounds({0, 0, 95}, {1, 1, 1}), false},
                                           BoxCase{"AcrossTheFarPlane", Bounds({0, 0, 90}, {1, 1, 1}), true},
                                           BoxCase{"OffToTheLeft", Bounds({-30, 0, 0}, {1, 1, 1}), false},
                                           BoxCase{"OverTheTopEdge", Bounds({0, 10.4f, 0}, {1, 1, 1}), true},
                                           BoxCase{"AboveTheTop", Bounds({0, 12, 0}, {1, 1, 1}), false},
                                           BoxCase{"AroundTheCamera", Bounds({0, 0, -10}, {4, 4, 4}), true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraView, FrustumPlanesPointInwards) {
    CameraView view = SquareView();
    view.rotation = Quaternion::Euler(0, 180, 0);
    // After the half turn the view looks along -z, so this point sits at depth 10, between the
    // clip planes at 1 and 100. A strictly positive distance to each plane proves that its normal
    // faces the inside.
    const Vector3 inside{0, 0, -10};
    for (const Plane& plane : view.FrustumPlanes())
        EXPECT_GT(plane.GetDistanceToPoint(inside), 0.0f);
}

}  // namespace
}  // namespace engine
