#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

// A new root object named after the shape ("Cube", ...) with a MeshFilter holding the shape's mesh and a
// MeshRenderer drawing it in a "Standard" material of `color` ("_Color"), so content can be shown without
// art.
GameObject* CreatePrimitive(PrimitiveType type, const Color& color = Color::White());

}  // namespace engine
