/*
 * Checks how a jittering camera moves around its rest pose, either through world frames or through
 * direct Tick calls. Tests that need exact control disable the component first, so that world
 * steps leave it alone and only their own ticks advance it. The fixture supplies cameras with
 * known amplitudes and a helper that collects the path.
 */
#include "platform/jitter/CameraJitter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using platform::CameraJitter;

class CameraJitterTest : public ::testing::Test {
protected:
    CameraJitter& Camera(int seed = 3) {
        CameraJitter& jitter = world.Spawn<CameraJitter>("Camera");
        jitter.positionAmplitude = 0.5f;
        jitter.rotationAmplitude = 10.0f;
        jitter.positionFrequency = 1.0f;
        jitter.rotationFrequency = 1.0f;
        jitter.seed = seed;
        return jitter;
    }
    // Advances the jitter by hand without stepping the world; 50 ticks cover 2.5 seconds of its
    // time.
    std::vector<Vector3> Path(CameraJitter& jitter, int ticks) {
        std::vector<Vector3> path;
        for (int i = 0; i < ticks; ++i) {
            jitter.Tick(0.05f);
            path.push_back(jitter.transform().localPosition());
        }
        return path;
    }

    test::TestWorld world;
};

TEST_F(CameraJitterTest, DisabledJitterMovesOnlyWhenTicked) {
    CameraJitter& jitter = Camera();
    jitter.SetEnabled(false);
    // Thirty default frames are half a second, long enough for an enabled jitter to have left the
    // origin.
    world.Steps(30);
    EXPECT_EQ(jitter.transform().localPosition(), Vector3::Zero());
    jitter.Tick(0.3f);
    EXPECT_NE(jitter.transform().localPosition(), Vector3::Zero());
}

TEST_F(CameraJitterTest, EnabledJitterRunsEveryFrame) {
    CameraJitter& jitter = Camera();
    world.Steps(20);
    EXPECT_NE(jitter.transform().localPosition(), Vector3::Zero());
}

TEST_F(CameraJitterTest, WandersAboutTheRestPoseWithinItsAmplitudes) {
    CameraJitter& jitter = Camera();
    jitter.SetEnabled(false);
    jitter.SetRest({1, 2, 3}, Quaternion::Euler(0, 90, 0));
    float widest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        jitter.Tick(0.05f);
        const Vector3 offset = jitter.transform().localPosition() - Vector3(1, 2, 3);
        for (int axis = 0; axis < 3; ++axis) {
            // The limit holds for each axis on its own, so the offset's length may exceed 0.5. The
            // small extra absorbs float rounding.
            ASSERT_LE(std::fabs(offset[axis]), 0.5f + 1e-5f);
            widest = std::max(widest, std::fabs(offset[axis]));
        }
        // This measures the whole turn away from rest, which can exceed the amplitude of 10: ten
        // degrees about each of two axes already combine to about 14.
        ASSERT_LE(Quaternion::Angle(jitter.transform().localRotation(), Quaternion::Euler(0, 90, 0)), 15.0f);
    }
    // A jitter that never moved would pass the limits above, so some real movement is required
    // too.
    EXPECT_GT(widest, 0.1f);
}

TEST_F(CameraJitterTest, SameSeedReplaysTheSamePath) {
    CameraJitter& first = Camera(7);
    CameraJitter& second = Camera(7);
    CameraJitter& other = Camera(8);
    for (CameraJitter* jitter : {&first, &second, &other})
        jitter->SetEnabled(false);
    // The paths are taken one after the other, so a random state shared between cameras would make
    // the second differ from the first.
    const std::vector<Vector3> path = Path(first, 50);
    EXPECT_EQ(Path(second, 50), path);
    EXPECT_NE(Path(other, 50), path);
}

TEST_F(CameraJitterTest, ZeroAmplitudesHoldTheRestPose) {
    CameraJitter& jitter = Camera();
    jitter.positionAmplitude = 0.0f;
    jitter.rotationAmplitude = 0.0f;
    jitter.transform().SetLocalPosition({4, 5, 6});
    // Without arguments the current local pose becomes the rest pose, so this has to follow the
    // move to (4, 5, 6).
    jitter.SetRest();
    jitter.Tick(1.3f);
    EXPECT_EQ(jitter.transform().localPosition(), Vector3(4, 5, 6));
    EXPECT_EQ(jitter.transform().localRotation(), Quaternion::Identity());
}

}  // namespace
