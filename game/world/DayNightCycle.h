#pragma once

#include <memory>

#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/ComponentSingleton.h"
#include "game/world/DayNightCycleConfig.h"
#include "platform/fog/DynamicFog.h"
#include "platform/fog/HeightFog.h"

namespace game {

// Turns the level's clock into the light of the scene, once a frame: the time of day gives the darkness of
// the sky (Cycle) through the configuration's curve, and with the interior blend it sets the sky, the
// ambient and sun colours, the sun and moon lights and the sun's angle, the clouds' glow and the fogs.
// One per level scene, on the level controller's object.
class DayNightCycle final : public ComponentSingleton<DayNightCycle> {
public:
    float OverrideCycle = 0.0f;  // when not 0, stands for both the time of day and the day count
    float Interior = 0.0f;       // 0 outdoors .. 1 fully inside
    float Cycle = 0.0f;          // darkness of the sky: 0 day .. 1 night
    float SunAngle = 0.0f;       // degrees about x
    float Light = 0.0f;          // the sun light's intensity this frame
    std::shared_ptr<game::DayNightCycleConfig> DayNightCycleConfig;
    engine::Handle<engine::Light> Sunlight;
    engine::Handle<engine::Light> Moonlight;
    engine::Handle<platform::DynamicFog> DynamicFog;
    // Found at start.
    engine::Material* Clouds = nullptr;  // the glow material of the object tagged "Clouds"
    engine::Color CloudsDay, CloudsNight;
    engine::Handle<platform::HeightFog> HeightFog;
    float lastCycle = -1.0f;

    static void Fields(engine::FieldTable<DayNightCycle>& t);

    void Start() override;
    void Update() override;

    // One step from the level's time of day and day count.
    void Apply(float timeOfTheDay, float days);

private:
    engine::Handle<engine::Renderer> m_cloudsRenderer;  // keeps Clouds alive
};

}  // namespace game
