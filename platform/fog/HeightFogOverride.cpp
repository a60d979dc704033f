/*
 * Joins a box volume to a global fog and measures how strongly it acts at a point. Setup enters
 * the volume in the fog's list; the fog's Resolve then calls Weight for the viewer and blends by
 * the result.
 */
#include "platform/fog/HeightFogOverride.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "platform/fog/HeightFog.h"

namespace platform {

void HeightFogOverride::Fields(engine::FieldTable<HeightFogOverride>& table) {
    table.Add("size", &HeightFogOverride::size);
    table.Add("blendDistance", &HeightFogOverride::blendDistance).Min(0.0);
    table.Add("priority", &HeightFogOverride::priority);
    table.Add("fogIntensity", &HeightFogOverride::fogIntensity).Range(0.0, 1.0);
    table.Add("skyboxFogIntensity", &HeightFogOverride::skyboxFogIntensity).Range(0.0, 1.0);
}

void HeightFogOverride::Setup(HeightFog* global, engine::Light* sunLight) {
    if (global == nullptr) {
        engine::Log::Error("Height fog volume '{}': set up without a global height fog; it has no effect",
                           gameObject().name());
        return;
    }
    m_global = global;
    global->Bind(*this);
    if (!global->sun && sunLight != nullptr) global->sun = sunLight;
}

float HeightFogOverride::Weight(const engine::Vector3& point) const {
    const engine::Transform& t = transform();
    const engine::Vector3 local = t.InverseTransformPoint(point);
    const engine::Vector3 half = size * 0.5f;
    // A point inside the box comes through the clamp unchanged, which is what the exact comparison
    // below relies on.
    const engine::Vector3 nearest{engine::Mathf::Clamp(local.x, -half.x, half.x),
                                  engine::Mathf::Clamp(local.y, -half.y, half.y),
                                  engine::Mathf::Clamp(local.z, -half.z, half.z)};
    if (nearest.x == local.x && nearest.y == local.y && nearest.z == local.z) return 1.0f;
    // Keeps a zero from becoming the divisor below; the negated test also catches NaN.
    if (!(blendDistance > 0.0f)) return 0.0f;
    // Measured in world space, so blendDistance stays in metres whatever the object's scale: with
    // 5, a point 2 metres out weighs 1 - 2 / 5 = 0.6.
    const float distance = engine::Vector3::Distance(t.TransformPoint(nearest), point);
    return engine::Mathf::Clamp01(1.0f - distance / blendDistance);
}

}  // namespace platform
