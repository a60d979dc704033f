/*
 * Checks how the fog components turn their settings into the fog a viewer gets. The height fog
 * tests spawn one global fog, bind box volumes to it through Setup, then call the global fog's
 * Resolve with a viewer position and read the blended result. The dynamic fog test instead reads
 * the scene's render settings after a world step. Global() has to run before Volume(), which needs
 * a fog to bind to.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "platform/fog/DynamicFog.h"
#include "platform/fog/HeightFog.h"
#include "platform/fog/HeightFogOverride.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;
using platform::HeightFog;
using platform::HeightFogOverride;

class FogTest : public ::testing::Test {
protected:
    HeightFog& Global() {
        HeightFog& fog = world.Spawn<HeightFog>("Fog");
        fog.intensity = 0.6f;
        fog.skyboxFogIntensity = 0.8f;
        return fog;
    }
    // A 10 m box at `centre` that blends out over 5 m.
    HeightFogOverride& Volume(HeightFog& global, const Vector3& centre, int priority, float intensity) {
        HeightFogOverride& volume = world.Spawn<HeightFogOverride>("Volume");
        volume.transform().SetPosition(centre);
        volume.size = {10, 10, 10};
        volume.blendDistance = 5;
        volume.priority = priority;
        volume.fogIntensity = intensity;
        volume.skyboxFogIntensity = intensity;
        // Binding makes the volume count in the fog's later Resolve calls. The null light leaves
        // the fog's sun unset, so a test can still supply one with a second Setup.
        volume.Setup(&global, nullptr);
        return volume;
    }

    test::TestWorld world;
};

TEST_F(FogTest, DynamicFogDrivesTheScenesFogColourWhileEnabled) {
    platform::DynamicFog& fog = world.Spawn<platform::DynamicFog>("Fog");
    fog.color = {0.1f, 0.2f, 0.3f, 1.0f};
    world.Step();
    EXPECT_TRUE(engine::RenderSettings::Current().fog);
    EXPECT_EQ(engine::RenderSettings::Current().fogColor, engine::Color(0.1f, 0.2f, 0.3f, 1.0f));
    fog.SetEnabled(false);
    // No world step comes between, so disabling has to switch the scene's fog off at once.
    EXPECT_FALSE(engine::RenderSettings::Current().fog);
}

TEST_F(FogTest, GlobalFogBlendScalesItsIntensities) {
    HeightFog& fog = Global();
    fog.fogBlend = 0.5f;
    const platform::HeightFogState state = fog.Resolve({0, 0, 0});
    // Both intensities are scaled by the blend: 0.6 * 0.5 = 0.3 and 0.8 * 0.5 = 0.4. With no sun
    // set, the light direction is the zero vector.
    EXPECT_FLOAT_EQ(state.intensity, 0.3f);
    EXPECT_FLOAT_EQ(state.skyboxFogIntensity, 0.4f);
    EXPECT_EQ(state.lightDirection, Vector3::Zero());
}

struct BlendCase {
    float x;  // viewer on the x axis; the box spans -5..5
    float intensity;
};

class OverrideVolumeBlend : public FogTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(OverrideVolumeBlend, WeighsByDistanceToTheBox) {
    HeightFog& fog = Global();
    Volume(fog, {0, 0, 0}, 0, 0.1f);
    EXPECT_NEAR(fog.Resolve({GetParam().x, 0, 0}).intensity, GetParam().intensity, 1e-5f);
}

// The volume has full weight up to its face at x = 5 and none from x = 10 on. At 7.5 the viewer is
// 2.5 m into the 5 m blend, so the weight is 0.5 and the result halfway between 0.1 and 0.6, which
// is 0.35.
INSTANTIATE_TEST_SUITE_P(Table, OverrideVolumeBlend,
                         ::testing::Values(BlendCase{0, 0.1f}, BlendCase{5, 0.1f}, BlendCase{7.5f, 0.35f},
                                           BlendCase{10, 0.6f}, BlendCase{30, 0.6f}));

TEST_F(FogTest, HigherPriorityVolumeWinsWhereVolumesOverlap) {
    HeightFog& fog = Global();
    // The viewer is inside both boxes. The winner is bound first, so letting the last volume win
    // would give 0.2 instead.
    Volume(fog, {0, 0, 0}, 5, 0.9f);
    Volume(fog, {1, 0, 0}, 1, 0.2f);
    EXPECT_FLOAT_EQ(fog.Resolve({0, 0, 0}).intensity, 0.9f);
}

TEST_F(FogTest, DisabledOrUnboundVolumeChangesNothing) {
    HeightFog& fog = Global();
    HeightFogOverride& volume = Volume(fog, {0, 0, 0}, 0, 0.1f);
    volume.SetEnabled(false);
    EXPECT_FLOAT_EQ(fog.Resolve({0, 0, 0}).intensity, 0.6f);

    HeightFogOverride& loose = world.Spawn<HeightFogOverride>("Loose");
    loose.Setup(nullptr, nullptr);
    EXPECT_FALSE(loose.IsBound());
    // Setup without a global fog logs an error and leaves the volume unbound. The count of one
    // also shows that the steps above logged none.
    EXPECT_EQ(world.log().Errors().size(), 1u);
}

TEST_F(FogTest, VolumeBoxFollowsItsObjectsRotationAndScale) {
    HeightFog& fog = Global();
    HeightFogOverride& volume = Volume(fog, {0, 0, 0}, 0, 0.1f);
    volume.size = {2, 2, 20};
    volume.blendDistance = 0;
    volume.transform().SetLocalScale({2, 2, 2});
    volume.transform().SetEulerAngles({0, 90, 0});  // the box's long axis now lies along x, 40 m long
    // Size times scale gives a 4 x 4 x 40 box. Turned, it reaches 20 m along x but 2 m along z, so
    // 19 m is inside on one axis and outside on the other. Without the scale the reach would be 10
    // m and this check would fail.
    EXPECT_FLOAT_EQ(fog.Resolve({19, 0, 0}).intensity, 0.1f);
    EXPECT_FLOAT_EQ(fog.Resolve({0, 0, 19}).intensity, 0.6f);
}

TEST_F(FogTest, SetupGivesTheGlobalFogItsSunOnce) {
    HeightFog& fog = Global();
    engine::Light& sun = world.Spawn<engine::Light>("Sun");
    sun.transform().SetForward({0, -1, 0});
    engine::Light& moon = world.Spawn<engine::Light>("Moon");
    // Volume() has already called Setup with a null light, so this second call is the first to
    // offer a sun. The later offer of the moon must not replace it.
    Volume(fog, {0, 0, 0}, 0, 0.1f).Setup(&fog, &sun);
    Volume(fog, {0, 0, 0}, 0, 0.1f).Setup(&fog, &moon);
    EXPECT_EQ(fog.sun.Get(), &sun);
    // At x = 100 the viewer is beyond both volumes, so the direction comes from the global fog
    // itself.
    EXPECT_EQ(fog.Resolve({100, 0, 0}).lightDirection, Vector3(0, -1, 0));
}

}  // namespace
