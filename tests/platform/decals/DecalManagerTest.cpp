/*
 * Tests which decals the shared DecalManager hands out for drawing, and in what order. Placed
 * decals are components in the test world; spawned ones are bare records with a lifetime and a
 * fade-out time. Both are read back through Collect and count against one capacity.
 */
#include "platform/decals/DecalManager.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "platform/decals/Decal.h"
#include "tests/support/TestWorld.h"

namespace {

using platform::Decal;
using platform::DecalManager;
using platform::DecalRecord;

DecalRecord Record(float seed, float fade = 1.0f) {
    DecalRecord record;
    record.seed = seed;
    record.fade = fade;
    return record;
}

class DecalManagerTest : public ::testing::Test {
protected:
    // The manager is a singleton that outlives each test, so a capacity of 2 or 3 left behind
    // would cut the lists of later tests.
    void TearDown() override { DecalManager::Get().SetCapacity(DecalManager::kDefaultCapacity); }

    std::vector<DecalRecord> Drawn() const {
        std::vector<DecalRecord> out;
        DecalManager::Get().Collect(out);
        return out;
    }
    Decal& Place(const char* name, float seed) {
        Decal& decal = world.Spawn<Decal>(name);
        decal.SetSeed(seed);
        return decal;
    }
    std::vector<float> DrawnSeeds() const {
        std::vector<float> seeds;
        for (const DecalRecord& record : Drawn())
            seeds.push_back(record.seed);
        return seeds;
    }

    test::TestWorld world;
};

TEST_F(DecalManagerTest, PlacedDecalIsDrawnAtItsObjectsPoseWhileEnabled) {
    Decal& decal = world.Spawn<Decal>("Blood");
    decal.transform().SetPosition({1, 2, 3});
    decal.transform().SetLocalScale({2, 2, 2});
    decal.size = {1, 0.5f, 1};
    decal.SetFade(0.25f);
    decal.SetSeed(0.75f);

    const std::vector<DecalRecord> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].position, engine::Vector3(1, 2, 3));
    // The decal's own size is multiplied by the object's scale on each axis: 1*2, 0.5*2, 1*2.
    EXPECT_EQ(drawn[0].size, engine::Vector3(2, 1, 2));
    EXPECT_FLOAT_EQ(drawn[0].fade, 0.25f);
    EXPECT_FLOAT_EQ(drawn[0].seed, 0.75f);

    decal.SetEnabled(false);
    EXPECT_TRUE(Drawn().empty());
    decal.SetEnabled(true);
    // Enabled but fully faded: such a decal is left out of the list, not handed over with fade 0.
    decal.SetFade(0.0f);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(DecalManagerTest, FadeAndSeedStayWithinZeroToOne) {
    Decal& decal = world.Spawn<Decal>("Scorch");
    decal.SetFade(1.5f);
    decal.SetSeed(-2.0f);
    EXPECT_EQ(decal.fade(), 1.0f);
    EXPECT_EQ(decal.seed(), 0.0f);
    // NaN compares false with both bounds, so it is checked apart from the values out of range: it
    // has to end as 0, not stay NaN.
    decal.SetFade(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(decal.fade(), 0.0f);
}

TEST_F(DecalManagerTest, DestroyedDecalIsNoLongerDrawn) {
    Decal& decal = world.Spawn<Decal>("Blood");
    engine::Object::Destroy(&decal.gameObject());
    world.Step();
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(DecalManagerTest, OnlyTheNewestDecalsWithinTheCapAreDrawnOldestFirst) {
    DecalManager::Get().SetCapacity(3);
    for (int i = 0; i < 4; ++i)
        Place("Placed", 0.1f * static_cast<float>(i));
    // Five decals against a cap of 3: the four placed ones have seeds 0, 0.1, 0.2 and 0.3, and the
    // spawned one comes last, so the two oldest placed decals give way to it.
    DecalManager::Get().Spawn(Record(0.9f), 10.0f, 0.0f);
    EXPECT_THAT(DrawnSeeds(), ::testing::ElementsAre(0.2f, 0.3f, 0.9f));
}

TEST_F(DecalManagerTest, SpawnAtTheCapDropsTheOldestSpawnedDecal) {
    DecalManager::Get().SetCapacity(2);
    for (float seed : {0.1f, 0.2f, 0.3f})
        DecalManager::Get().Spawn(Record(seed), 10.0f, 0.0f);
    // The count stays at 2 after three spawns, so the oldest record is really removed and not just
    // skipped when drawing.
    EXPECT_EQ(DecalManager::Get().spawnedCount(), 2);
    EXPECT_THAT(DrawnSeeds(), ::testing::ElementsAre(0.2f, 0.3f));
}

TEST_F(DecalManagerTest, SpawnedDecalFadesOutAtTheEndOfItsLifetimeAndIsDropped) {
    // Lifetime 2 s with a fade-out of 1 s: the fade holds at 0.8 until 1 s, then falls evenly to
    // 0. At 1.5 s half of it is left, 0.4.
    DecalManager::Get().Spawn(Record(0.0f, 0.8f), 2.0f, 1.0f);
    world.Steps(3, 0.25f);  // 0.75 s
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_FLOAT_EQ(Drawn()[0].fade, 0.8f);
    world.Steps(3, 0.25f);  // 1.5 s: half-way through the fade
    EXPECT_NEAR(Drawn()[0].fade, 0.4f, 1e-5f);
    world.Steps(2, 0.25f);  // 2 s
    EXPECT_TRUE(Drawn().empty());
    EXPECT_EQ(DecalManager::Get().spawnedCount(), 0);
}

TEST_F(DecalManagerTest, SpawnedDecalDoesNotAgeWhileGameTimeIsStopped) {
    world.Step();
    engine::Time::SetTimeScale(0.0f);
    // The fade-out is as long as the lifetime, so even a little ageing would lower the fade below
    // 1. Ten steps of 0.25 s would be five lifetimes if the clock ran.
    DecalManager::Get().Spawn(DecalRecord{}, 0.5f, 0.5f);
    world.Steps(10, 0.25f);
    ASSERT_EQ(Drawn().size(), 1u);
    EXPECT_FLOAT_EQ(Drawn()[0].fade, 1.0f);
}

}  // namespace
