#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "game/world/DayNightCycle.h"
#include "game/world/WorldRegistration.h"
#include "platform/fog/HeightFog.h"
#include "tests/support/TestWorld.h"

namespace {

// A day in which the darkness goes linearly from 1 at midnight to 0 at noon and back; the sun's light falls
// from 1.5 in the day to none at night, the moon's rises from none to 1, and the sun turns by the full angle.
std::shared_ptr<game::DayNightCycleConfig> LinearDay() {
    auto config = std::make_shared<game::DayNightCycleConfig>();
    config->ClockToCycle.AddKey(0.0f, 1.0f);
    config->ClockToCycle.AddKey(0.5f, 0.0f);
    config->ClockToCycle.AddKey(1.0f, 1.0f);
    config->SunLightCurve.AddKey(0.0f, 1.5f);
    config->SunLightCurve.AddKey(1.0f, 0.0f);
    config->MoonLightCurve.AddKey(0.0f, 0.0f);
    config->MoonLightCurve.AddKey(1.0f, 1.0f);
    config->SunLightRotation.AddKey(0.0f, 1.0f);
    config->SunLightRotation.AddKey(1.0f, 1.0f);
    config->AmbientColorDay = {1.0f, 1.0f, 1.0f, 1.0f};
    config->AmbientColorNight = {0.1f, 0.1f, 0.2f, 1.0f};
    return config;
}

struct LightCase {
    const char* name;
    float timeOfTheDay, days, overrideCycle, interior;
    float cycle;
    bool sunOn, moonOn;
    float sunAngle;
    float reflection;
};

class DayNightLight : public testing::TestWithParam<LightCase> {
protected:
    test::TestWorld world;
    game::DayNightCycle& cycle = world.Spawn<game::DayNightCycle>("LevelController");
    engine::Light& sun = world.Spawn<engine::Light>("Sun");
    engine::Light& moon = world.Spawn<engine::Light>("Moon");
};

TEST_P(DayNightLight, TheTimeOfDayAndTheInteriorSetTheLightsTheSunsAngleAndTheAmbient) {
    const LightCase& c = GetParam();
    cycle.DayNightCycleConfig = LinearDay();
    cycle.Sunlight = &sun;
    cycle.Moonlight = &moon;
    cycle.OverrideCycle = c.overrideCycle;
    cycle.Interior = c.interior;
    cycle.Apply(c.timeOfTheDay, c.days);

    EXPECT_NEAR(cycle.Cycle, c.cycle, 1e-4f);
    EXPECT_EQ(sun.enabled(), c.sunOn);
    EXPECT_EQ(moon.enabled(), c.moonOn);
    EXPECT_NEAR(cycle.SunAngle, c.sunAngle, 1e-3f);
    const engine::Vector3 facing =
        engine::Quaternion::Euler(c.sunAngle, 0.0f, 0.0f) * engine::Vector3::Forward();
    EXPECT_NEAR(engine::Vector3::Distance(sun.transform().forward(), facing), 0.0f, 1e-4f);
    EXPECT_NEAR(engine::RenderSettings::Current().reflectionIntensity, c.reflection, 1e-4f);
    EXPECT_EQ(cycle.Light, sun.intensity);
    EXPECT_LE(sun.intensity, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Times, DayNightLight,
    testing::Values(
        // Noon of the first day: (0.5 × 360 - 80) degrees.
        LightCase{"Noon", 0.5f, 0.5f, 0.0f, 0.0f, 0.0f, true, false, 100.0f, 1.0f},
        // A time of day of 1 is midnight again, as 0 is.
        LightCase{"MidnightAtOne", 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, false, true, 280.0f, 0.1f},
        // The override stands for the time of day and the day count alike.
        LightCase{"Overridden", 0.0f, 3.7f, 0.5f, 0.0f, 0.0f, true, false, 100.0f, 1.0f},
        // Fully inside at noon: the sky stays light, but no sun or moon reaches in.
        LightCase{"InsideAtNoon", 0.5f, 0.5f, 0.0f, 1.0f, 0.0f, false, false, 100.0f, 0.1f}),
    [](const testing::TestParamInfo<LightCase>& info) { return info.param.name; });

TEST_F(DayNightLight, InsideTheAmbientIsTheNightsAndTheHeightFogMovesTowardNight) {
    cycle.DayNightCycleConfig = LinearDay();
    cycle.DayNightCycleConfig->FogAmmountCurve.AddKey(0.0f, 0.0f);
    cycle.DayNightCycleConfig->FogAmmountCurve.AddKey(1.0f, 1.0f);
    auto& fog = world.Spawn<platform::HeightFog>("Fog");
    cycle.HeightFog = &fog;
    cycle.Interior = 1.0f;
    cycle.Apply(0.5f, 0.5f);
    const engine::Color ambient = engine::RenderSettings::Current().ambientSkyColor;
    EXPECT_NEAR(ambient.b, 0.2f, 1e-4f);
    EXPECT_NEAR(fog.startDistance, 5.0f, 1e-4f);  // the night end of FogMinRange
    EXPECT_NEAR(fog.intensity, 0.75f, 1e-4f);
}

TEST_F(DayNightLight, FaintStarsAreDrawnAsNoneAndTheSkyDimsAtNight) {
    cycle.DayNightCycleConfig = LinearDay();
    auto sky = std::make_shared<engine::Material>(engine::Shader::Find("Standard"));
    engine::RenderSettings::Current().skybox = sky;
    cycle.Apply(0.5f, 0.5f);  // day: the day end of Stars
    EXPECT_NEAR(sky->GetFloat("_StarsDensity"), 0.016f, 1e-6f);
    EXPECT_NEAR(sky->GetFloat("_Exposure"), 1.0f, 1e-6f);
    cycle.Apply(0.02f, 0.02f);  // darkness 0.96: 0.016 × 0.04 is below the threshold
    EXPECT_EQ(sky->GetFloat("_StarsDensity"), 0.0f);
    cycle.Apply(0.0f, 0.0f);
    EXPECT_EQ(sky->GetFloat("_StarsDensity"), 0.0f);
    EXPECT_NEAR(sky->GetFloat("_Exposure"), 0.1f, 1e-6f);
    engine::RenderSettings::Current().skybox.reset();
}

TEST_F(DayNightLight, ASceneWithoutLightsCloudsOrFogsStillTracksTheDarkness) {
    cycle.DayNightCycleConfig = LinearDay();
    world.Step();  // start: no clouds, fog or level fog to find
    cycle.Apply(0.25f, 0.25f);
    EXPECT_NEAR(cycle.Cycle, 0.5f, 1e-4f);
    EXPECT_EQ(cycle.lastCycle, cycle.Cycle);
    EXPECT_THAT(world.log().Errors(), testing::IsEmpty());
}

TEST_F(DayNightLight, WithoutAConfigurationItSaysSoOnceAndLeavesTheLightAlone) {
    cycle.Sunlight = &sun;
    sun.intensity = 0.7f;
    world.Steps(3);
    EXPECT_EQ(sun.intensity, 0.7f);
    EXPECT_THAT(world.log().Errors(), testing::ElementsAre(testing::HasSubstr("no DayNightCycleConfig")));
}

TEST(DayNightConfig, TheShippedDayIsReadWithItsCurvesAndABadKeyIsReported) {
    test::TestWorld world;
    game::RegisterWorldTypes();
    const auto shipped = engine::Resources::Load<game::DayNightCycleConfig>("Config/DayNightCycle");
    ASSERT_NE(shipped, nullptr);
    EXPECT_NEAR(shipped->ClockToCycle.Evaluate(0.5f), 0.0f, 1e-4f);  // noon is day
    EXPECT_NEAR(shipped->ClockToCycle.Evaluate(0.0f), 1.0f, 1e-4f);  // midnight is night
    EXPECT_THAT(world.log().Errors(), testing::IsEmpty());

    game::DayNightCycleConfig read;
    engine::JsonReader reader("Broken.json");
    engine::FromJsonText(R"({"ClockToCycle": [{"value": 1}], "StartsThreshold": 0.002})", read, reader);
    EXPECT_GT(reader.problems(), 0);
    EXPECT_TRUE(read.ClockToCycle.keys().empty());
    EXPECT_EQ(read.StartsThreshold, 0.002f);
}

}  // namespace
