/*
 * Writes its colour to the current render settings at every LateUpdate, so a change to it needs no
 * further call, and switches fog off when disabled.
 */
#include "platform/fog/DynamicFog.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/RenderSettings.h"

namespace platform {

void DynamicFog::Fields(engine::FieldTable<DynamicFog>& table) {
    table.Add("color", &DynamicFog::color);
    table.Add("colors", &DynamicFog::colors);
}

void DynamicFog::LateUpdate() {
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    settings.fog = true;
    settings.fogColor = color;
}

void DynamicFog::OnDisable() {
    engine::RenderSettings::Current().fog = false;
}

}  // namespace platform
