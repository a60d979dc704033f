/*
 * Builds the Bullet shape for a collider's geometry and works out two figures from the same
 * description, an inner radius and a volume. Shapes are built around their own origin without the
 * geometry's centre and rotation, which FrameOf supplies separately. BuildShape picks a builder by
 * kind and tags the result; a geometry with nothing in it yields a null shape and no tag.
 */
#include "engine/physics/detail/ShapeFactory.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/detail/BulletWorld.h"

namespace engine::detail {
namespace {

// Bullet keeps a box's collision margin inside its extents, so the margin must stay below the thinnest side.
constexpr float kMinHalfExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
// A hull's margin lies outside its points and thickens the shape, so it is smaller than a box's.
constexpr float kHullMargin = 0.01f;

// Flat sides are raised to the minimum, and the margin is at most half the thinnest half extent:
// half extents (1, 0.02, 1) get a margin of 0.01, while (1, 1, 1) gets 0.04.
std::unique_ptr<btCollisionShape> MakeBox(const Vector3& halfExtents) {
    const btVector3 extents(std::max(halfExtents.x, kMinHalfExtent), std::max(halfExtents.y, kMinHalfExtent),
                            std::max(halfExtents.z, kMinHalfExtent));
    auto box = std::make_unique<btBoxShape>(extents);
    box->setMargin(std::min(kDefaultMargin, 0.5f * extents[extents.minAxis()]));
    return box;
}

// Bullet's height runs between the centres of the end spheres: radius 0.5 and halfSegment 1 pass
// 2, for a capsule 3 long in all. An axis other than 0 or 2 gives a capsule along y.
std::unique_ptr<btCollisionShape> MakeCapsule(int axis, float radius, float halfSegment) {
    const btScalar height = 2.0f * halfSegment;
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, height);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, height);
    return std::make_unique<btCapsuleShape>(radius, height);
}

btVector3 LocalVertex(const ShapeGeometry& geometry, int index) {
    return ToBt(Vector3::Scale(geometry.mesh->vertices[static_cast<std::size_t>(index)], geometry.scale));
}

BuiltShape MakeMesh(const ShapeGeometry& geometry) {
    BuiltShape built;
    const CollisionMesh& mesh = *geometry.mesh;
    if (mesh.vertices.empty() || mesh.triangles.empty()) return built;
    if (geometry.convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (int i = 0; i < static_cast<int>(mesh.vertices.size()); ++i) {
            // false puts off the bounds update, which recalcLocalAabb then does once for all
            // points.
            hull->addPoint(LocalVertex(geometry, i), false);
        }
        hull->recalcLocalAabb();
        hull->setMargin(kHullMargin);
        built.shape = std::move(hull);
        return built;
    }
    built.triangles = std::make_unique<btTriangleMesh>();
    // The bound drops an unfinished triangle at the end: 8 indices give two triangles.
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        built.triangles->addTriangle(LocalVertex(geometry, mesh.triangles[t]),
                                     LocalVertex(geometry, mesh.triangles[t + 1]),
                                     LocalVertex(geometry, mesh.triangles[t + 2]));
    }
    // The shape keeps a pointer to the triangle mesh and builds its tree here, so the triangles
    // must be complete by now and must stay alive while the shape is in use.
    built.shape = std::make_unique<btBvhTriangleMeshShape>(built.triangles.get(), true);
    return built;
}

}  // namespace

BuiltShape BuildShape(const ShapeGeometry& geometry, int colliderId, ColliderState& collider) {
    BuiltShape built;
    switch (geometry.kind) {
        case ShapeGeometry::Kind::Box:
            built.shape = MakeBox(geometry.halfExtents);
            break;
        case ShapeGeometry::Kind::Sphere:
            built.shape = std::make_unique<btSphereShape>(geometry.radius);
            break;
        case ShapeGeometry::Kind::Capsule:
            built.shape = MakeCapsule(geometry.axis, geometry.radius, geometry.halfSegment);
            break;
        case ShapeGeometry::Kind::Mesh:
            built = MakeMesh(geometry);
            break;
        case ShapeGeometry::Kind::None:
            break;
    }
    if (built.shape) Tag(*built.shape, colliderId, collider);
    return built;
}

float InnerRadius(const ShapeGeometry& geometry) {
    switch (geometry.kind) {
        case ShapeGeometry::Kind::Box:
            return std::min({geometry.halfExtents.x, geometry.halfExtents.y, geometry.halfExtents.z});
        case ShapeGeometry::Kind::Sphere:
        case ShapeGeometry::Kind::Capsule:
            return geometry.radius;
        case ShapeGeometry::Kind::Mesh: {
            const Vector3 extents = BoundsOf(geometry).extents;
            return std::min({extents.x, extents.y, extents.z});
        }
        case ShapeGeometry::Kind::None:
            break;
    }
    return 0.0f;
}

float VolumeOf(const ShapeGeometry& geometry) {
    switch (geometry.kind) {
        case ShapeGeometry::Kind::Box:
            return 8.0f * geometry.halfExtents.x * geometry.halfExtents.y * geometry.halfExtents.z;
        case ShapeGeometry::Kind::Sphere:
            return 4.0f / 3.0f * Mathf::PI * geometry.radius * geometry.radius * geometry.radius;
        case ShapeGeometry::Kind::Capsule: {
            const float r = geometry.radius;
            // A sphere plus a cylinder, with πr² taken out: r = 1 and halfSegment = 1 give π ·
            // (4/3 + 2), about 10.47.
            return Mathf::PI * r * r * (4.0f / 3.0f * r + 2.0f * geometry.halfSegment);
        }
        case ShapeGeometry::Kind::Mesh: {
            if (!geometry.convex) return 0.0f;
            // A hull is weighed by its bounding box, which is at least as large as the hull.
            const Vector3 size = BoundsOf(geometry).size();
            return size.x * size.y * size.z;
        }
        case ShapeGeometry::Kind::None:
            break;
    }
    return 0.0f;
}

}  // namespace engine::detail
