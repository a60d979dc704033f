#pragma once

#include <memory>

#include "engine/physics/detail/Bullet.h"
#include "engine/physics/detail/ShapeGeometry.h"

namespace engine::detail {

class ColliderState;

// A Bullet shape with whatever it draws its triangles from.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;  // nullptr for a shape with nothing in it
    std::unique_ptr<btTriangleMesh> triangles;
};

// The shape in its own frame (geometry.centre, geometry.rotation), tagged with the collider (its id and its
// state, which owns the shape). A non-convex mesh becomes a triangle mesh; a convex one its hull.
BuiltShape BuildShape(const ShapeGeometry& geometry, int colliderId, ColliderState& collider);
// The frame BuildShape's shape lives in.
inline btTransform FrameOf(const ShapeGeometry& geometry) {
    return ToBt(geometry.centre, geometry.rotation);
}
// The radius of the largest sphere about the frame's origin that fits inside the shape (m), for swept tests.
float InnerRadius(const ShapeGeometry& geometry);
// The shape's volume (m³), for weighting a body's centre of mass; 0 for a surface.
float VolumeOf(const ShapeGeometry& geometry);

}  // namespace engine::detail
