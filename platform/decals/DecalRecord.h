#pragma once

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace platform {

// One decal as the renderer draws it: a box at a world pose that projects its material along its forward
// axis onto what lies inside it.
struct DecalRecord {
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 size = engine::Vector3::One();  // metres, along the box's own axes
    std::shared_ptr<engine::Material> material;
    float fade = 1.0f;  // 0 invisible .. 1 fully shown
    float seed = 0.0f;  // 0..1, varies the look (which part of the texture, a tint)
};

}  // namespace platform
