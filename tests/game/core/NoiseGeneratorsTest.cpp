/*
 * Checks layered noise against its single-octave function, and the value that FbmUniform keeps for
 * a frame. That value is shared by all callers whatever their arguments, so the test steps the
 * runtime to begin a new frame before and between its checks.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "game/core/NoiseGenerators.h"

namespace game {
namespace {

TEST(NoiseGenerators, FbmSumsHalvingOctavesOfDoublingFrequency) {
    for (float x = -3.0f; x < 3.0f; x += 0.37f) {
        const float simple = NoiseGenerators::FbmSimple(x, 1.3f);
        EXPECT_GE(simple, -0.5f);
        EXPECT_LE(simple, 0.5f);
        EXPECT_FLOAT_EQ(NoiseGenerators::Fbm(x, 1.3f, 1), simple);
        EXPECT_FLOAT_EQ(NoiseGenerators::Fbm(x, 1.3f, 2),
                        simple + 0.5f * NoiseGenerators::FbmSimple(2 * x, 2.6f));
    }
    EXPECT_EQ(NoiseGenerators::Fbm(0.3f, 0.7f, 0), 0.0f);
}

TEST(NoiseGenerators, FbmUniformComputesOncePerFrame) {
    engine::Runtime::Get().Step(1.0f / 60.0f);
    const float first = NoiseGenerators::FbmUniform(0.3f, 0.7f, 3);
    EXPECT_FLOAT_EQ(first, NoiseGenerators::Fbm(0.3f, 0.7f, 3));
    // The two inputs must give different noise, or the next check would pass without any caching.
    ASSERT_NE(NoiseGenerators::Fbm(5.1f, 9.2f, 1), first);
    EXPECT_EQ(NoiseGenerators::FbmUniform(5.1f, 9.2f, 1), first);
    engine::Runtime::Get().Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(NoiseGenerators::FbmUniform(5.1f, 9.2f, 1), NoiseGenerators::Fbm(5.1f, 9.2f, 1));
}

}  // namespace
}  // namespace game
