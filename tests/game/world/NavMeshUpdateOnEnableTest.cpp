/*
 * Checks a component that puts prebuilt navigation data into the world while it is enabled and
 * takes it out when it is disabled or destroyed. The tests switch the object and the component on
 * and off, then sample the mesh straight away without stepping the world.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "game/world/NavMeshUpdateOnEnable.h"
#include "tests/game/world/NavTestLevel.h"
#include "tests/support/TestWorld.h"

namespace game {
namespace {

using worldtest::OnMesh;

engine::NavMeshData FloorData() {
    engine::NavMeshBuildSource floor;
    // The slab is 0.5 high and centred at y -0.25, so its top is at y 0, over x and z 0..10.
    floor.transform = engine::Matrix4x4::Translate({5, -0.25f, 5});
    floor.size = {10, 0.5f, 10};
    const std::vector<engine::NavMeshBuildSource> sources{floor};
    return engine::NavMeshBuilder::BuildNavMeshData({}, sources, "test floor");
}

TEST(NavMeshUpdateOnEnable, TheDataIsInTheWorldExactlyWhileTheComponentIsEnabledOnAnActiveObject) {
    test::TestWorld world;
    engine::GameObject& object = world.Spawn("Prebuilt");
    // The object is inactive before the component is added, so the data can be assigned before the
    // first enable looks for it.
    object.SetActive(false);
    auto* update = object.AddComponent<NavMeshUpdateOnEnable>();
    update->m_NavMeshData = FloorData();
    ASSERT_FALSE(update->m_NavMeshData.empty());
    EXPECT_FALSE(OnMesh({5, 0, 5}));

    object.SetActive(true);
    EXPECT_TRUE(update->instance().valid());
    EXPECT_TRUE(OnMesh({5, 0, 5}));

    update->SetEnabled(false);
    EXPECT_FALSE(update->instance().valid());
    EXPECT_FALSE(OnMesh({5, 0, 5}));

    update->SetEnabled(true);
    EXPECT_TRUE(OnMesh({5, 0, 5}));
    engine::Object::DestroyImmediate(&object);
    EXPECT_FALSE(OnMesh({5, 0, 5}));
}

TEST(NavMeshUpdateOnEnable, WithoutDataNothingIsAddedAndTheLogSaysSo) {
    test::TestWorld world;
    // The object is active when the component is added, so it is enabled before any data could be
    // assigned.
    auto& update = world.Spawn<NavMeshUpdateOnEnable>("Empty");
    EXPECT_FALSE(update.instance().valid());
    EXPECT_THAT(world.log().Warnings(), testing::Contains(testing::HasSubstr("no navigation data")));
}

}  // namespace
}  // namespace game
