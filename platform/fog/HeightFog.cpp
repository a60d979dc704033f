/*
 * Computes the height fog for one viewpoint from authored values and the override volumes bound to
 * it. Volumes enter through Bind, which HeightFogOverride::Setup calls, and are held as handles.
 * Resolve reads them afresh on each call and changes no member, so an edit to a volume shows in
 * the next result.
 */
#include "platform/fog/HeightFog.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "platform/fog/HeightFogOverride.h"

namespace platform {

void HeightFog::Fields(engine::FieldTable<HeightFog>& table) {
    table.Add("fogBlend", &HeightFog::fogBlend).Range(0.0, 1.0);
    table.Add("intensity", &HeightFog::intensity).Range(0.0, 1.0);
    table.Add("skyboxFogIntensity", &HeightFog::skyboxFogIntensity).Range(0.0, 1.0);
    table.Add("startDistance", &HeightFog::startDistance).Min(0.0);
    table.Add("baseHeight", &HeightFog::baseHeight);
    table.Add("fadeHeight", &HeightFog::fadeHeight).Min(0.0);
    table.Add("startColor", &HeightFog::startColor);
    table.Add("endColor", &HeightFog::endColor);
    table.Add("sun", &HeightFog::sun);
}

void HeightFog::Bind(HeightFogOverride& volume) {
    // Dropping the volume's earlier entry keeps it from being blended twice and moves a rebound
    // volume to the end of the order.
    std::erase_if(m_volumes, [&](const auto& bound) { return !bound || bound.Get() == &volume; });
    m_volumes.emplace_back(&volume);
}

HeightFogState HeightFog::Resolve(const engine::Vector3& viewer) const {
    const float blend = engine::Mathf::Clamp01(fogBlend);
    HeightFogState state;
    state.intensity = intensity * blend;
    state.skyboxFogIntensity = skyboxFogIntensity * blend;
    state.startDistance = startDistance;
    state.baseHeight = baseHeight;
    state.fadeHeight = fadeHeight;
    state.startColor = startColor;
    state.endColor = endColor;
    if (const engine::Light* light = sun.Get()) state.lightDirection = light->transform().forward();

    std::vector<const HeightFogOverride*> volumes;
    for (const auto& bound : m_volumes) {
        if (const HeightFogOverride* volume = bound.Get();
            volume != nullptr && volume->isActiveAndEnabled()) {
            volumes.push_back(volume);
        }
    }
    // Ascending, because a later Lerp covers the earlier ones: from 0.5, a volume of 0.2 at weight
    // 1 gives 0.2, then one of 0.8 at weight 0.5 gives 0.5. An unstable sort could swap equal
    // priorities between calls.
    std::stable_sort(volumes.begin(), volumes.end(),
                     [](const auto* a, const auto* b) { return a->priority < b->priority; });
    for (const HeightFogOverride* volume : volumes) {
        const float weight = volume->Weight(viewer);
        state.intensity = engine::Mathf::Lerp(state.intensity, volume->fogIntensity, weight);
        state.skyboxFogIntensity =
            engine::Mathf::Lerp(state.skyboxFogIntensity, volume->skyboxFogIntensity, weight);
    }
    return state;
}

}  // namespace platform
