#pragma once

#include <memory>

#include "engine/assets/AnimationCurveJson.h"
#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/core/Asset.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "game/core/RangedFloat.h"

namespace game {

// The look of the day and the night: how the time of day darkens the sky, and the colours, light levels,
// sky and fog values the darkness moves between. A range is {day end, night end} read as {min, max}.
class DayNightCycleConfig final : public engine::Asset {
public:
    engine::AnimationCurve ClockToCycle;  // time of day (0..1) to darkness (0 day .. 1 night)
    engine::Color AmbientColorDay, AmbientColorNight;
    engine::Color DirectionalColorDay, DirectionalColorNight;  // the sun light's colour
    std::shared_ptr<engine::Texture2D> LutDay, LutNight;       // colour grading of the post-processing
    RangedFloat MoonLightIntensity{0.1f, 1.0f};                // switch-on level (min) and cap (max)
    RangedFloat SunLightIntensity{0.1f, 1.5f};                 // switch-on level (min) and cap (max)
    RangedFloat SkyExposure{0.1f, 1.0f};
    RangedFloat SkySize{0.0f, 1.0f};
    RangedFloat Stars{0.0f, 0.016f};
    RangedFloat FogIntencity{0.45f, 0.75f};
    RangedFloat FogMinRange{5.0f, 20.0f};
    float StartsThreshold = 0.001f;                        // a star density below it is drawn as none
    engine::AnimationCurve SunLightCurve, MoonLightCurve;  // light intensity over the darkness
    engine::AnimationCurve SunLightRotation;               // factor of the sun angle over the time of day
    engine::Color FogColorDay, FogColorNight;              // the height fog's end colour
    engine::Color FogColorStartDay, FogColorStartNight;    // the height fog's start colour
    // Over the darkness including interiors: the fog amount, the height fog's colours, the fog's colour.
    engine::AnimationCurve FogAmmountCurve, FogColorCurve, DynamicCloudsColorCurve;

    static void Fields(engine::RecordFields<DayNightCycleConfig>& f) {
        f.Add("ClockToCycle", &DayNightCycleConfig::ClockToCycle);
        f.Add("AmbientColorDay", &DayNightCycleConfig::AmbientColorDay);
        f.Add("AmbientColorNight", &DayNightCycleConfig::AmbientColorNight);
        f.Add("DirectionalColorDay", &DayNightCycleConfig::DirectionalColorDay);
        f.Add("DirectionalColorNight", &DayNightCycleConfig::DirectionalColorNight);
        f.Add("LutDay", &DayNightCycleConfig::LutDay);
        f.Add("LutNight", &DayNightCycleConfig::LutNight);
        f.Add("MoonLightIntensity", &DayNightCycleConfig::MoonLightIntensity);
        f.Add("SunLightIntensity", &DayNightCycleConfig::SunLightIntensity);
        f.Add("SkyExposure", &DayNightCycleConfig::SkyExposure);
        f.Add("SkySize", &DayNightCycleConfig::SkySize);
        f.Add("Stars", &DayNightCycleConfig::Stars);
        f.Add("FogIntencity", &DayNightCycleConfig::FogIntencity);
        f.Add("FogMinRange", &DayNightCycleConfig::FogMinRange);
        f.Add("StartsThreshold", &DayNightCycleConfig::StartsThreshold);
        f.Add("SunLightCurve", &DayNightCycleConfig::SunLightCurve);
        f.Add("MoonLightCurve", &DayNightCycleConfig::MoonLightCurve);
        f.Add("SunLightRotation", &DayNightCycleConfig::SunLightRotation);
        f.Add("FogColorDay", &DayNightCycleConfig::FogColorDay);
        f.Add("FogColorNight", &DayNightCycleConfig::FogColorNight);
        f.Add("FogColorStartDay", &DayNightCycleConfig::FogColorStartDay);
        f.Add("FogColorStartNight", &DayNightCycleConfig::FogColorStartNight);
        f.Add("FogAmmountCurve", &DayNightCycleConfig::FogAmmountCurve);
        f.Add("FogColorCurve", &DayNightCycleConfig::FogColorCurve);
        f.Add("DynamicCloudsColorCurve", &DayNightCycleConfig::DynamicCloudsColorCurve);
    }
};

}  // namespace game
