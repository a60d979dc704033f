/*
 * Answers ray and distance questions about boxes, spheres and capsules in closed form.
 * RayPrimitive and DistanceToPrimitive both move the world input into the shape's own frame, pick
 * a test by shape type and work there with the shape centred on the origin. The frame is taken to
 * be a rotation and translation without scale, so fractions and lengths carry over unchanged and
 * just the normal is rotated back to world space. RayPrimitive writes its outputs on a hit alone,
 * so check the result before reading them.
 */
#include "engine/physics/detail/PrimitiveTests.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::detail {
namespace {

// The segment o + t·d, t in 0..1, in the shape's own frame.
struct Segment {
    btVector3 o;
    btVector3 d;
};

// Clips the segment against the three pairs of faces: it is in the box from the latest entry to
// the earliest exit. With half 1 on each axis, o (-3, 0, 0) and d (4, 0, 0), x gives near 2/4 =
// 0.5 and far 4/4 = 1, so the hit is at 0.5 with normal (-1, 0, 0).
bool RayBox(const btVector3& half, const Segment& s, btScalar& fraction, btVector3& normal) {
    btScalar enter = -BT_LARGE_FLOAT;
    btScalar exit = BT_LARGE_FLOAT;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        // A segment parallel to these faces would divide by zero; it either lies between them for
        // its whole length or misses the box.
        if (s.d[axis] == 0) {
            if (std::fabs(s.o[axis]) > half[axis]) return false;
            continue;
        }
        btScalar near = (-half[axis] - s.o[axis]) / s.d[axis];
        btScalar far = (half[axis] - s.o[axis]) / s.d[axis];
        if (near > far) std::swap(near, far);
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        exit = std::min(exit, far);
    }
    // enter <= 0 with the box ahead means the segment starts inside or on it.
    if (enterAxis < 0 || enter > exit || enter <= 0 || enter > 1) return false;
    fraction = enter;
    normal.setZero();
    normal[enterAxis] = s.d[enterAxis] > 0 ? -1 : 1;
    return true;
}

// Solves a·t² + 2b·t + c = 0 for the smaller root. With radius 1, m (-3, 0, 0) and d (4, 0, 0), c
// = 8, b = -12 and a = 16, so t = (12 - 4) / 16 = 0.5. A zero-length segment has b = 0 and returns
// before the division by a.
bool RaySphere(const btVector3& centre, btScalar radius, const Segment& s, btScalar& fraction,
               btVector3& normal) {
    const btVector3 m = s.o - centre;
    const btScalar c = m.dot(m) - radius * radius;
    const btScalar b = m.dot(s.d);
    if (c <= 0 || b >= 0) return false;  // starts inside or on it, or moves away
    const btScalar a = s.d.dot(s.d);
    const btScalar discriminant = b * b - a * c;
    if (discriminant < 0) return false;
    const btScalar t = (-b - std::sqrt(discriminant)) / a;
    if (t > 1) return false;
    fraction = t;
    normal = (m + s.d * t).normalized();
    return true;
}

// The capsule's segment point nearest to p.
btVector3 OnAxis(const btCapsuleShape& capsule, const btVector3& p) {
    btVector3 nearest(0, 0, 0);
    const int axis = capsule.getUpAxis();
    nearest[axis] = std::clamp(p[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
    return nearest;
}

// The first entry into a union is the earliest entry into any of its parts: the open tube around the axis
// and the two end spheres.
bool RayCapsule(const btCapsuleShape& capsule, const Segment& s, btScalar& fraction, btVector3& normal) {
    const btScalar radius = capsule.getRadius();
    const btScalar halfHeight = capsule.getHalfHeight();
    const int axis = capsule.getUpAxis();
    // Tested against the whole capsule first: a segment starting in the tube but outside an end
    // sphere would otherwise report entering that sphere from within.
    if ((s.o - OnAxis(capsule, s.o)).length2() <= radius * radius) return false;

    bool hit = false;
    btVector3 o = s.o, d = s.d;
    // Dropping the part along the axis turns the tube into a circle around the origin, so
    // RaySphere's quadratic applies in two dimensions.
    o[axis] = d[axis] = 0;
    const btScalar a = d.dot(d);
    const btScalar b = o.dot(d);
    const btScalar c = o.dot(o) - radius * radius;
    if (a > 0 && c > 0 && b < 0 && b * b - a * c >= 0) {
        const btScalar t = (-b - std::sqrt(b * b - a * c)) / a;
        // Past the ends the tube has no surface, and the end spheres decide instead.
        if (t <= 1 && std::fabs(s.o[axis] + s.d[axis] * t) <= halfHeight) {
            fraction = t;
            normal = (o + d * t).normalized();
            hit = true;
        }
    }
    for (const btScalar end : {-halfHeight, halfHeight}) {
        btVector3 centre(0, 0, 0);
        centre[axis] = end;
        btScalar t;
        btVector3 n;
        if (RaySphere(centre, radius, s, t, n) && (!hit || t < fraction)) {
            fraction = t;
            normal = n;
            hit = true;
        }
    }
    return hit;
}

}  // namespace

bool IsPrimitive(const btCollisionShape& shape) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
        case SPHERE_SHAPE_PROXYTYPE:
        case CAPSULE_SHAPE_PROXYTYPE:
            return true;
        default:
            return false;
    }
}

bool RayPrimitive(const btCollisionShape& shape, const btTransform& frame, const btVector3& from,
                  const btVector3& to, btScalar& fraction, btVector3& normal) {
    const Segment local{frame.invXform(from), frame.getBasis().transpose() * (to - from)};
    btVector3 localNormal;
    bool hit = false;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            hit = RayBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), local, fraction,
                         localNormal);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            hit = RaySphere(btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius(), local,
                            fraction, localNormal);
            break;
        case CAPSULE_SHAPE_PROXYTYPE:
            hit = RayCapsule(static_cast<const btCapsuleShape&>(shape), local, fraction, localNormal);
            break;
        default:
            break;
    }
    if (hit) normal = frame.getBasis() * localNormal;
    return hit;
}

btScalar DistanceToPrimitive(const btCollisionShape& shape, const btTransform& frame,
                             const btVector3& point) {
    const btVector3 p = frame.invXform(point);
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3& half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            const btVector3 nearest(std::clamp(p.x(), -half.x(), half.x()),
                                    std::clamp(p.y(), -half.y(), half.y()),
                                    std::clamp(p.z(), -half.z(), half.z()));
            return (p - nearest).length();
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return std::max(btScalar(0), p.length() - static_cast<const btSphereShape&>(shape).getRadius());
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            return std::max(btScalar(0), (p - OnAxis(capsule, p)).length() - capsule.getRadius());
        }
        default:
            // Types that IsPrimitive refuses read as immeasurably far, not as touching.
            return BT_LARGE_FLOAT;
    }
}

}  // namespace engine::detail
