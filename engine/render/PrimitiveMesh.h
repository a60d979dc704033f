#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

// The built-in shapes, centred on the origin, with normals and uv:
// Cube 1 m on each side; Sphere 1 m across; Capsule and Cylinder 2 m tall along y and 1 m across;
// Plane 10 m x 10 m on x/z facing +y; Quad 1 m x 1 m on x/y facing -z.
struct PrimitiveMesh {
    // A new mesh each call.
    static std::shared_ptr<Mesh> Create(PrimitiveType type);
    // "Cube", "Sphere", ...: the enumerator's name; nullopt for any other text.
    static std::optional<PrimitiveType> TypeFromName(std::string_view name);
};

}  // namespace engine
