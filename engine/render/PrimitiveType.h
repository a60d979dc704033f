/*
 * Lists the built-in shapes that PrimitiveMesh can build as meshes.
 */
#pragma once

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

}  // namespace engine
