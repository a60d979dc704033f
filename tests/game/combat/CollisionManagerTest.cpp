/*
 * Checks the layer masks the game shares and the lookup from a collider to the character it
 * belongs to. Both fixtures register their types first and then spawn one CollisionManager. The
 * plain one reads the masks and casts rays with them; the other builds on the character fixture
 * and asks the manager about colliders on an AI object, a crate and a wall.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/math/Ray.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/AIControl.h"
#include "game/combat/CollisionManager.h"
#include "game/combat/CombatRegistration.h"
#include "game/core/CoreRegistration.h"
#include "game/core/LayerMasks.h"
#include "game/core/Layers.h"
#include "tests/game/characters/CharacterFixture.h"
#include "tests/support/TestWorld.h"

namespace {

using game::LayerMasks;

// A layer is a bit position, so layer 18 gives the mask 1 << 18 = 262144.
int Bit(game::Layers layer) {
    return 1 << static_cast<int>(layer);
}

class CollisionService : public testing::Test {
protected:
    void SetUp() override {
        engine::RegisterPhysicsTypes();
        game::RegisterCoreTypes();
        game::RegisterCombatTypes();
        world.Spawn<game::CollisionManager>("CollisionManager");
    }
    test::TestWorld world;
};

TEST_F(CollisionService, BuildsTheSharedMasksFromTheGameLayers) {
    using game::Layers;
    EXPECT_EQ(engine::LayerMask::NameToLayer("Mech"), 18);
    EXPECT_EQ(LayerMasks::AI, Bit(Layers::AI));
    EXPECT_EQ(LayerMasks::GroundMask, Bit(Layers::Floor));
    EXPECT_EQ(LayerMasks::UI3DMask, Bit(Layers::UI3D));
    EXPECT_EQ(LayerMasks::RaycastSolidMask, Bit(Layers::Metal) | Bit(Layers::Mech) | Bit(Layers::Floor) |
                                                Bit(Layers::Props) | Bit(Layers::Wood));
    EXPECT_EQ(LayerMasks::RaycastShootMask, ~Bit(Layers::AI));
    EXPECT_EQ(LayerMasks::CharactersMask, Bit(Layers::Default));
    // A plain layer number, not a shifted bit like the masks above.
    EXPECT_EQ(LayerMasks::WeaponLayer, 6);
    EXPECT_EQ(game::CollisionManager::Instance()->Colliders.size(), 250u);
    EXPECT_TRUE(world.log().Warnings().empty());
}

TEST_F(CollisionService, AShotPassesThroughTheAISphereToTheBodyBehindIt) {
    engine::GameObject& sphere = world.Spawn("AwarenessSphere");
    sphere.SetLayer(static_cast<int>(game::Layers::AI));
    sphere.transform().SetPosition({0.0f, 0.0f, 3.0f});
    sphere.AddComponent<engine::SphereCollider>();
    engine::GameObject& body = world.Spawn("Body");
    body.transform().SetPosition({0.0f, 0.0f, 6.0f});
    body.AddComponent<engine::BoxCollider>();

    const engine::Ray ray({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(ray, hit, 100.0f, LayerMasks::RaycastShootMask));
    EXPECT_EQ(hit.collider->gameObject().name(), "Body");
    // The same ray with no layer left out stops at the nearer sphere, z = 3 against z = 6, so the
    // first cast passed it because of the mask and not by a miss.
    ASSERT_TRUE(engine::Physics::Raycast(ray, hit, 100.0f, engine::Physics::kAllLayers));
    EXPECT_EQ(hit.collider->gameObject().name(), "AwarenessSphere");
}

class CollisionLookups : public test::CharacterFixture {
protected:
    CollisionLookups() {
        game::RegisterCombatTypes();
        service = &world.Spawn<game::CollisionManager>("CollisionManager");
    }
    game::CollisionManager* service = nullptr;
};

TEST_F(CollisionLookups, AHiddenColliderLeadsToTheCharacterOfTheAIOnItsBody) {
    game::CharacterControl& character = MakeCharacter("Guard", 1, true);
    engine::GameObject& ai = character.GetComponentInChildren<game::AIControl>()->gameObject();
    ai.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    engine::SphereCollider& solid = *ai.AddComponent<engine::SphereCollider>();
    EXPECT_EQ(service->GetCharFromHiddenCollider(solid), &character);
    // The first lookup stores its answer, and the repeat below must return the same character with
    // that entry in place.
    EXPECT_EQ(service->ColliderAiCache.size(), 1u);
    EXPECT_EQ(service->GetCharFromHiddenCollider(solid), &character);

    // The collider is already cached as a solid one here, so the trigger test has to win over the
    // stored entry.
    solid.SetIsTrigger(true);
    EXPECT_EQ(service->GetCharFromHiddenCollider(solid), nullptr) << "triggers are never hidden colliders";
    // The crate has a body but no AI, the wall has no body at all; both lookups end in null.
    engine::GameObject& crate = world.Spawn("Crate");
    crate.AddComponent<engine::Rigidbody>();
    EXPECT_EQ(service->GetCharFromHiddenCollider(*crate.AddComponent<engine::BoxCollider>()), nullptr);
    EXPECT_EQ(service->GetCharFromHiddenCollider(*world.Spawn("Wall").AddComponent<engine::BoxCollider>()),
              nullptr);

    service->Clear();
    EXPECT_TRUE(service->ColliderAiCache.empty());
}

}  // namespace
