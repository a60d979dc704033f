/*
 * Registers a light with the RenderSystem while it is enabled and declares its fields with their
 * limits; OnEnable and OnDisable must stay paired, since the system is handed a reference to this
 * object.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void Light::Fields(FieldTable<Light>& t) {
    t.Add("type", &Light::type);
    t.Add("color", &Light::color);
    t.Add("intensity", &Light::intensity).Min(0.0);
    t.Add("range", &Light::range).Min(0.0);
    t.Add("spotAngle", &Light::spotAngle).Range(1.0, 179.0);
    t.Add("shadows", &Light::shadows);
    t.Add("shadowStrength", &Light::shadowStrength).Range(0.0, 1.0);
    t.Add("cullingMask", &Light::cullingMask);
}

void Light::OnEnable() {
    RenderSystem::Get().Add(*this);
}

void Light::OnDisable() {
    RenderSystem::Get().Remove(*this);
}

}  // namespace engine
