/*
 * Update reads the time of day and the day count from the level's state each frame and hands them
 * to Apply, which evaluates the configuration's curves and writes the results into the render
 * settings, lights, cloud material and fogs. Start must run first: it finds the clouds and the
 * height fog and stores the daytime colours that later blends start from. Two darkness values
 * drive the blends: Cycle follows the clock alone, the other also rises with Interior. An absent
 * light, cloud or fog is skipped by itself, while an absent configuration stops the whole step.
 */
#include "game/world/DayNightCycle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/core/ILevelStatus.h"
#include "game/core/LevelFog.h"
#include "game/core/Provider.h"

namespace game {
namespace {

constexpr float kCloudsNightFactor = 0.01f;
constexpr float kReflectionAtNight = 0.9f;  // the reflection intensity falls by this much in the dark
constexpr float kSunAngleOffset = 80.0f;    // degrees: the sun's angle at the start of a day

// The fog colour the day returns to is kept in the third colour, its night target in the second.
constexpr std::size_t kFogNightColor = 1;
constexpr std::size_t kFogDayColor = 2;

// Not clamped, so t must already lie in 0..1 to stay between the ends. The ends may be given high
// to low, which is how several ranges below run from their maximum to their minimum.
float Lerp(float from, float to, float t) {
    return from + (to - from) * t;
}

engine::Color Lerp(const engine::Color& from, const engine::Color& to, float t) {
    return engine::Color::LerpUnclamped(from, to, t);
}

// std::fmod keeps the sign of the value, so a negative remainder is lifted by one length:
// Repeat(-80, 360) gives 280.
float Repeat(float value, float length) {
    const float r = std::fmod(value, length);
    return r < 0.0f ? r + length : r;
}

}  // namespace

void DayNightCycle::Fields(engine::FieldTable<DayNightCycle>& t) {
    t.Add("OverrideCycle", &DayNightCycle::OverrideCycle);
    t.Add("Interior", &DayNightCycle::Interior);
    t.Add("DayNightCycleConfig", &DayNightCycle::DayNightCycleConfig);
    t.Add("Sunlight", &DayNightCycle::Sunlight);
    t.Add("Moonlight", &DayNightCycle::Moonlight);
    t.Add("DynamicFog", &DayNightCycle::DynamicFog);
}

void DayNightCycle::Start() {
    if (engine::GameObject* clouds = engine::GameObject::FindWithTag("Clouds")) {
        if (engine::MeshRenderer* renderer = clouds->GetComponent<engine::MeshRenderer>()) {
            m_cloudsRenderer = renderer;
            Clouds = renderer->material();
        }
        if (Clouds != nullptr) {
            CloudsDay = Clouds->GetColor("_EmissionColor");
            // Derived once from the authored glow, before Apply starts to overwrite the material's
            // colour.
            CloudsNight = CloudsDay * kCloudsNightFactor;
        }
    }
    if (platform::DynamicFog* fog = DynamicFog.Get()) {
        // A list of fewer than three colours is filled up with the fog's present colour. One that
        // held a single colour then has the same colour for night and day, and the fog does not
        // change with the hour.
        if (fog->colors.size() <= kFogDayColor) fog->colors.resize(kFogDayColor + 1, fog->color);
        // Taken here because Apply overwrites fog->color; reading it later would make an already
        // blended colour the day's end.
        fog->colors[kFogDayColor] = fog->color;
    }
    if (const LevelFog* levelFog = LevelFog::Instance()) HeightFog = levelFog->HeightFogGlobal;
    if (DayNightCycleConfig == nullptr)
        engine::Log::Error("DayNightCycle '{}': no DayNightCycleConfig; the light of the day stays as it is",
                           gameObject().name());
}

void DayNightCycle::Update() {
    ILevelStatus* level = Provider<ILevelStatus>::Get();
    if (level == nullptr) return;
    const LevelState& state = level->State();
    Apply(state.TimeOfTheDay, state.Days);
}

void DayNightCycle::Apply(float timeOfTheDay, float days) {
    const game::DayNightCycleConfig* config = DayNightCycleConfig.get();
    if (config == nullptr) return;
    // Zero means no override, yet the start of the day can still be forced: an override of 1 wraps
    // to 0 here.
    const float f = Repeat(OverrideCycle != 0.0f ? OverrideCycle : timeOfTheDay, 1.0f);
    Cycle = engine::Mathf::Clamp01(config->ClockToCycle.Evaluate(f));
    const float inside = engine::Mathf::Clamp01(Interior);
    // The interior fills part of the darkness that is left: Cycle 0.5 with inside 0.5 gives 0.75,
    // and inside 1 gives 1 at any hour. The sky below uses Cycle alone, so it keeps to the clock
    // when the player is indoors.
    const float dark = engine::Mathf::Clamp01(Cycle + (1.0f - Cycle) * inside);

    engine::RenderSettings& scene = engine::RenderSettings::Current();
    if (engine::Material* sky = scene.skybox.get()) {
        const float stars = Lerp(config->Stars.maxValue, config->Stars.minValue, std::max(Cycle, 0.0f));
        sky->SetFloat("_StarsDensity", stars < config->StartsThreshold ? 0.0f : stars);
        // Runs from the maximum by day to the minimum by night: with the default range 0.1 to 1.0,
        // Cycle 0.5 gives 0.55.
        sky->SetFloat("_Exposure", Lerp(config->SkyExposure.maxValue, config->SkyExposure.minValue, Cycle));
        sky->SetFloat("_SunSize", Lerp(config->SkySize.maxValue, config->SkySize.minValue, Cycle));
    }
    scene.ambientSkyColor = Lerp(config->AmbientColorDay, config->AmbientColorNight, dark);
    scene.reflectionIntensity = 1.0f - kReflectionAtNight * dark;

    // The maximum caps the curve before the interior dims it: a curve value of 2 with the default
    // cap 1.5 and inside 0.5 gives 0.75. The minimum is no floor here; it only decides below
    // whether the light is switched on.
    const float sun =
        std::clamp(config->SunLightCurve.Evaluate(Cycle), 0.0f, config->SunLightIntensity.maxValue) *
        (1.0f - inside);
    const float moon =
        std::clamp(config->MoonLightCurve.Evaluate(Cycle), 0.0f, config->MoonLightIntensity.maxValue) *
        (1.0f - inside);
    const float day = OverrideCycle != 0.0f ? OverrideCycle : days;
    // The angle is wrapped to one turn before the curve's factor scales it, so the factor does not
    // grow with the day count. Day 1.5 gives 540 - 80 = 460, wrapped to 100 degrees, times the
    // factor.
    SunAngle = Repeat(day * 360.0f - kSunAngleOffset, 360.0f) * config->SunLightRotation.Evaluate(f);
    if (engine::Light* light = Sunlight.Get()) {
        light->color = Lerp(config->DirectionalColorDay, config->DirectionalColorNight, Cycle);
        light->intensity = sun;
        light->SetEnabled(sun > config->SunLightIntensity.minValue);
        light->transform().SetRotation(engine::Quaternion::Euler(SunAngle, 0.0f, 0.0f));
    }
    if (engine::Light* light = Moonlight.Get()) {
        light->intensity = moon;
        light->SetEnabled(moon > config->MoonLightIntensity.minValue);
    }
    Light = sun;

    // Clouds is a raw pointer and cannot tell whether its material still exists, so the renderer's
    // handle is tested too.
    if (Clouds != nullptr && m_cloudsRenderer)
        Clouds->SetColor("_EmissionColor", Lerp(CloudsDay, CloudsNight, Cycle));
    // The size is tested again because Start extends the list only once, and both indices below
    // rely on it.
    if (platform::DynamicFog* fog = DynamicFog.Get(); fog != nullptr && fog->colors.size() > kFogDayColor) {
        const float t = engine::Mathf::Clamp01(config->DynamicCloudsColorCurve.Evaluate(dark));
        fog->color = Lerp(fog->colors[kFogDayColor], fog->colors[kFogNightColor], t);
    }
    if (platform::HeightFog* fog = HeightFog.Get()) {
        const float amount = engine::Mathf::Clamp01(config->FogAmmountCurve.Evaluate(dark));
        const float colour = engine::Mathf::Clamp01(config->FogColorCurve.Evaluate(dark));
        // As the amount rises the fog starts nearer and gets denser: with the default ranges, 0.5
        // gives a start of 12.5 and an intensity of 0.6.
        fog->startDistance = Lerp(config->FogMinRange.maxValue, config->FogMinRange.minValue, amount);
        fog->intensity = Lerp(config->FogIntencity.minValue, config->FogIntencity.maxValue, amount);
        fog->startColor = Lerp(config->FogColorStartDay, config->FogColorStartNight, colour);
        fog->endColor = Lerp(config->FogColorDay, config->FogColorNight, colour);
    }
    lastCycle = Cycle;
}

}  // namespace game
