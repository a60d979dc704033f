/*
 * Loads three camera configurations from the content and checks their placement against one
 * another, so that an edit to the data cannot quietly reverse it.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "game/world/camera/CameraConfig.h"
#include "game/world/camera/CameraRegistration.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(CameraContent, TheChoosableConfigurationsSitBehindAndTheRoofOneCloser) {
    test::TestWorld world;
    game::RegisterCameraTypes();
    const auto close = engine::Resources::Load<game::CameraConfig>("Camera/Close");
    ASSERT_NE(close, nullptr);
    for (const std::string path : {"Camera/Behind", "Camera/Far"}) {
        SCOPED_TRACE(path);
        const auto config = engine::Resources::Load<game::CameraConfig>(path);
        ASSERT_NE(config, nullptr);
        EXPECT_TRUE(config->Follow);
        EXPECT_LT(config->Postion.z, 0.0f);
        EXPECT_GT(config->Postion.y, close->Postion.y);
        // Behind is negative z, so the smaller value is the farther one: -3 passes against a close
        // camera at -1.5.
        EXPECT_LT(config->Postion.z, close->Postion.z);
        EXPECT_LE(config->UpRotationLimit.Min, 0.0f) << "the look pitch limits hold the level heading";
        EXPECT_GE(config->UpRotationLimit.Max, 0.0f);
    }
    // Checked last, so that problems logged while loading also fail the test.
    EXPECT_TRUE(world.log().Errors().empty());
    EXPECT_TRUE(world.log().Warnings().empty());
}

}  // namespace
