/*
 * Answers geometric questions about a collider's shape without Bullet: bounds, containment,
 * nearest point and equality of size. The functions that depend on position switch on the kind,
 * and capsules and meshes go through helpers that apply centre and rotation to their end points or
 * vertices. ClosestPoint builds on Contains and reaches the surface maths just for points outside.
 * Kind None and a mesh without triangles contain nothing, and ClosestPoint hands the point back
 * for them.
 */
#include "engine/physics/detail/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/MeshCollider.h"

namespace engine::detail {
namespace {

Vector3 Axis(int axis) {
    Vector3 v;
    v[axis] = 1.0f;
    return v;
}

// The ends are the centres of the two end spheres, not the tips, so users must add the radius.
void CapsuleEnds(const ShapeGeometry& shape, Vector3& a, Vector3& b) {
    const Vector3 along = shape.rotation * Axis(shape.axis) * shape.halfSegment;
    a = shape.centre - along;
    b = shape.centre + along;
}

// The clamp keeps the answer between the ends: on a segment from x 0 to 4, p at x 3 gives t =
// 12/16 = 0.75, and p at x 9 gives t = 1. A capsule with no length has a = b and needs the early
// return to avoid dividing by zero.
Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab = b - a;
    const float lengthSq = ab.SqrMagnitude();
    if (lengthSq <= 0.0f) return a;
    const float t = std::clamp(Vector3::Dot(p - a, ab) / lengthSq, 0.0f, 1.0f);
    return a + ab * t;
}

// The nearest point of triangle abc to p (Ericson, Real-Time Collision Detection, 5.1.5).
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    // Corners and edges are ruled out in turn and the face is left for last; the later tests count
    // on the earlier ones having failed, so their order matters.
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // p lies beyond edge ab. With a (0, 0, 0), b (4, 0, 0), c (0, 4, 0) and p (1, -2, 0), d1 = 4,
    // d3 = -12 and vc = -128, so the answer is a quarter along ab, (1, 0, 0).
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Over the face, va, vb and vc weigh the corners. For the same triangle and p (1, 1, 5) they
    // are 128, 64 and 64, so b and c get 0.25 each and the answer is (1, 1, 0).
    const float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

bool ContainsInBox(const ShapeGeometry& shape, const Vector3& point) {
    const Vector3 local = Quaternion::Inverse(shape.rotation) * (point - shape.centre);
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(local[i]) > shape.halfExtents[i]) return false;
    }
    return true;
}

// Inside every face plane, each face turned to face away from the vertices' centroid.
bool ContainsInHull(const ShapeGeometry& shape, const Vector3& point) {
    const CollisionMesh& mesh = *shape.mesh;
    // With no faces to fail against, the loop would call every point inside.
    if (mesh.triangles.empty()) return false;
    Vector3 centroid;
    for (int i = 0; i < static_cast<int>(mesh.vertices.size()); ++i)
        centroid += MeshVertex(shape, i);
    centroid /= static_cast<float>(mesh.vertices.size());
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const Vector3 a = MeshVertex(shape, mesh.triangles[t]);
        Vector3 normal = Vector3::Cross(MeshVertex(shape, mesh.triangles[t + 1]) - a,
                                        MeshVertex(shape, mesh.triangles[t + 2]) - a);
        // Neither the mesh's winding nor a mirroring scale matters, because the centroid marks the
        // inner side.
        if (Vector3::Dot(normal, centroid - a) > 0.0f) normal = -normal;
        // normal is not unit length, so the tolerance is scaled by it and amounts to a distance of
        // 1e-6. A triangle without area has a zero normal and excludes nothing.
        if (Vector3::Dot(normal, point - a) > 1e-6f * normal.Magnitude()) return false;
    }
    return true;
}

Vector3 ClosestOnMeshSurface(const ShapeGeometry& shape, const Vector3& point) {
    const CollisionMesh& mesh = *shape.mesh;
    Vector3 best = point;
    float bestSq = std::numeric_limits<float>::infinity();
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const Vector3 candidate = ClosestOnTriangle(point, MeshVertex(shape, mesh.triangles[t]),
                                                    MeshVertex(shape, mesh.triangles[t + 1]),
                                                    MeshVertex(shape, mesh.triangles[t + 2]));
        const float distanceSq = (candidate - point).SqrMagnitude();
        if (distanceSq < bestSq) {
            bestSq = distanceSq;
            best = candidate;
        }
    }
    return best;
}

bool Near(float a, float b) {
    // Absolute up to 1 and relative beyond: 1e-6 around 0.5, but 1e-4 around 100.
    return std::fabs(a - b) <= 1e-6f * std::max(1.0f, std::fabs(a));
}
bool Near(const Vector3& a, const Vector3& b) {
    return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z);
}

}  // namespace

// Leaves centre and rotation out, so a shape that has just moved compares equal. Meshes are
// compared by pointer, so equal vertices in another mesh count as different.
bool SameSize(const ShapeGeometry& a, const ShapeGeometry& b) {
    return a.kind == b.kind && Near(a.halfExtents, b.halfExtents) && Near(a.radius, b.radius) &&
           Near(a.halfSegment, b.halfSegment) && a.axis == b.axis && a.mesh == b.mesh &&
           a.convex == b.convex && Near(a.scale, b.scale);
}

// Scale comes before rotation because it acts along the mesh's own axes.
Vector3 MeshVertex(const ShapeGeometry& shape, int index) {
    return shape.centre +
           shape.rotation *
               Vector3::Scale(shape.mesh->vertices[static_cast<std::size_t>(index)], shape.scale);
}

Bounds BoundsOf(const ShapeGeometry& shape) {
    switch (shape.kind) {
        case ShapeGeometry::Kind::Box: {
            const Vector3 x = shape.rotation * Vector3::Right(), y = shape.rotation * Vector3::Up(),
                          z = shape.rotation * Vector3::Forward();
            Vector3 extents;
            for (int i = 0; i < 3; ++i) {
                // Adds up how far the three turned box axes reach along this world axis: half
                // extents of 1 turned 45° about z give 0.707 + 0.707 = 1.414 along x.
                extents[i] = std::fabs(x[i]) * shape.halfExtents.x + std::fabs(y[i]) * shape.halfExtents.y +
                             std::fabs(z[i]) * shape.halfExtents.z;
            }
            return Bounds(shape.centre, extents * 2.0f);
        }
        case ShapeGeometry::Kind::Sphere:
            return Bounds(shape.centre, Vector3::One() * (shape.radius * 2.0f));
        case ShapeGeometry::Kind::Capsule: {
            Vector3 a, b;
            CapsuleEnds(shape, a, b);
            const Vector3 r = Vector3::One() * shape.radius;
            return Bounds::FromMinMax(Vector3::Min(a, b) - r, Vector3::Max(a, b) + r);
        }
        case ShapeGeometry::Kind::Mesh: {
            if (shape.mesh->vertices.empty()) return {};
            // Starts at the first vertex, because a box started at the origin would keep the
            // origin inside it.
            Bounds bounds(MeshVertex(shape, 0), Vector3::Zero());
            for (int i = 1; i < static_cast<int>(shape.mesh->vertices.size()); ++i) {
                bounds.Encapsulate(MeshVertex(shape, i));
            }
            return bounds;
        }
        case ShapeGeometry::Kind::None:
            break;
    }
    return {};
}

bool Contains(const ShapeGeometry& shape, const Vector3& point) {
    switch (shape.kind) {
        case ShapeGeometry::Kind::Box:
            return ContainsInBox(shape, point);
        case ShapeGeometry::Kind::Sphere:
            return (point - shape.centre).SqrMagnitude() <= shape.radius * shape.radius;
        case ShapeGeometry::Kind::Capsule: {
            Vector3 a, b;
            CapsuleEnds(shape, a, b);
            return (point - ClosestOnSegment(a, b, point)).SqrMagnitude() <= shape.radius * shape.radius;
        }
        case ShapeGeometry::Kind::Mesh:
            // A non-convex mesh counts as a surface with no inside, so ClosestPoint goes to its
            // triangles for any point.
            return shape.convex && ContainsInHull(shape, point);
        case ShapeGeometry::Kind::None:
            break;
    }
    return false;
}

Vector3 ClosestPoint(const ShapeGeometry& shape, const Vector3& point) {
    // This also keeps the sphere and capsule cases from pushing an inner point out to the surface,
    // or from normalizing a zero offset.
    if (Contains(shape, point)) return point;
    switch (shape.kind) {
        case ShapeGeometry::Kind::Box: {
            const Quaternion inverse = Quaternion::Inverse(shape.rotation);
            Vector3 local = inverse * (point - shape.centre);
            for (int i = 0; i < 3; ++i)
                local[i] = std::clamp(local[i], -shape.halfExtents[i], shape.halfExtents[i]);
            return shape.centre + shape.rotation * local;
        }
        case ShapeGeometry::Kind::Sphere:
            return shape.centre + (point - shape.centre).Normalized() * shape.radius;
        case ShapeGeometry::Kind::Capsule: {
            Vector3 a, b;
            CapsuleEnds(shape, a, b);
            const Vector3 axisPoint = ClosestOnSegment(a, b, point);
            return axisPoint + (point - axisPoint).Normalized() * shape.radius;
        }
        case ShapeGeometry::Kind::Mesh:
            return ClosestOnMeshSurface(shape, point);
        case ShapeGeometry::Kind::None:
            break;
    }
    return point;
}

}  // namespace engine::detail
