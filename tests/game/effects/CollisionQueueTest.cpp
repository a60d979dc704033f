/*
 * Pins down when two impact requests count as the same and how long one lasts. Position, frame,
 * both kinds and magnitude tell requests apart; normal, duration, the mandatory flag and the
 * attach transform do not, so a hash set merges requests that differ just in those.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/core/GameObject.h"
#include "game/effects/CollisionQueue.h"
#include "tests/support/TestWorld.h"

namespace {

using game::CollisionQueue;
using game::ParticleFXType;

// The duration keeps its default, which the lifetime test relies on.
CollisionQueue Request() {
    CollisionQueue request;
    request.position = {1.0f, 2.0f, 3.0f};
    request.normal = {0.0f, 1.0f, 0.0f};
    request.frame = 40;
    request.FxType = ParticleFXType::BloodBullet;
    return request;
}

TEST(CollisionQueue, RequestsAtOnePointFrameAndKindAreTheSameWhoeverMadeThem) {
    test::TestWorld world;
    CollisionQueue one = Request();
    CollisionQueue two = Request();
    two.normal = {1.0f, 0.0f, 0.0f};
    two.duration = 5.0f;
    two.Mandatory = true;
    two.AttachTransform = &world.Spawn("Bone").transform();
    EXPECT_EQ(one, two);
    // An unordered set needs equal keys to have equal hashes, or the duplicate would land in
    // another bucket and stay.
    EXPECT_EQ(game::CollisionQueueHash{}(one), game::CollisionQueueHash{}(two));
    std::unordered_set<CollisionQueue, game::CollisionQueueHash> set{one, two};
    EXPECT_EQ(set.size(), 1u);

    CollisionQueue later = Request();
    later.frame = 41;
    CollisionQueue extra = Request();
    extra.ExtraFxType = ParticleFXType::DirtImpact;
    CollisionQueue higher = Request();
    higher.position.y = 2.5f;
    CollisionQueue harder = Request();
    harder.magnitude = 1.0f;
    // Only equality is compared, since unequal requests may still share a hash.
    for (const CollisionQueue& other : {later, extra, higher, harder})
        EXPECT_FALSE(one == other);
}

TEST(CollisionQueue, ANonPositiveDurationMeansThreeSeconds) {
    CollisionQueue request = Request();
    EXPECT_FLOAT_EQ(request.Lifetime(), 3.0f);
    request.duration = -1.0f;
    EXPECT_FLOAT_EQ(request.Lifetime(), 3.0f);
    request.duration = 0.5f;
    EXPECT_FLOAT_EQ(request.Lifetime(), 0.5f);
}

}  // namespace
