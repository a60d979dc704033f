#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveType.h"

namespace engine {

// The built-in shapes, centred on the origin, with normals and uv:
// Cube 1 m on each side; Sphere 1 m across; Capsule and Cylinder 2 m tall along y and 1 m across;
// Plane 10 m x 10 m on x/z facing +y; Quad 1 m x 1 m on x/y facing -z.
struct PrimitiveMesh {
    // Segments around the y axis of the round shapes (Sphere, Capsule, Cylinder) as Create(type) builds them.
    static constexpr int kRoundSegments = 24;

    // A new mesh each call, which knows its shape (Mesh::primitive).
    static std::shared_ptr<Mesh> Create(PrimitiveType type);
    // The round shapes with `segments` around the y axis (at least 3) and their rings along it in the same
    // proportion as the full build; the other shapes as Create(type) makes them.
    static std::shared_ptr<Mesh> Create(PrimitiveType type, int segments);
    // "Cube", "Sphere", ...: the enumerator's name; nullopt for any other text.
    static std::optional<PrimitiveType> TypeFromName(std::string_view name);
};

}  // namespace engine
