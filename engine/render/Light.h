#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Spot, Directional, Point, Area };
enum class LightShadows { None, Hard, Soft };

// A light source; a directional light shines along its object's forward axis.
class Light final : public Behaviour {
public:
    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1.0f;   // >= 0
    float range = 10.0f;      // metres; point and spot lights
    float spotAngle = 30.0f;  // degrees, full cone
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;  // 0..1
    int cullingMask = -1;         // layers lit

    static void Fields(FieldTable<Light>& t);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
