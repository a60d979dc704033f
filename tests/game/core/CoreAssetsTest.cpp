/*
 * Checks that JSON text and stored templates become typed core objects with their references
 * resolved. The fixture registers the core types inside a fresh test world, so reads and loads
 * come after registration. Some tests parse inline JSON into a local object through a reader; the
 * others load a template or the shared configuration and follow its pointers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/JsonCodec.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "game/core/CharacterControlBaseConfig.h"
#include "game/core/CollisionLayersConfig.h"
#include "game/core/CoreRegistration.h"
#include "game/core/CraftingTemplate.h"
#include "game/core/Extensions.h"
#include "game/core/Item.h"
#include "game/core/ParticleFXType.h"
#include "game/core/RewardItem.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr const char* kMoneyId = "5a1eab1e-a1a5-fade-d0c5-f01ded1abe15";

class CoreAssets : public testing::Test {
protected:
    // Members are built before the constructor body runs, so the world already exists when the
    // types are registered.
    CoreAssets() { game::RegisterCoreTypes(); }
    test::TestWorld world;
};

TEST_F(CoreAssets, ARecipeNamesItsItemsByPathAndKeepsItsOwnNumbers) {
    game::CraftingTemplate recipe;
    engine::JsonReader reader("Recipe.json");
    ASSERT_TRUE(engine::FromJsonText(R"({"Ingridients": [{"Item": "Templates/Items/Scrap", "Count": 3}],
        "Requires": ["Templates/Items/Scrap"], "CraftingTime": 2.5, "Product": "Templates/Items/Bandage",
        "CraftAnimationOption": 10, "FireWeapon": true})",
                                     recipe, reader));
    ASSERT_EQ(recipe.Ingridients.size(), 1u);
    ASSERT_NE(recipe.Ingridients[0].Item, nullptr);
    EXPECT_EQ(recipe.Ingridients[0].Count, 3);
    // Both places name the same path, so both references must compare equal.
    EXPECT_EQ(recipe.Requires.at(0), recipe.Ingridients[0].Item);
    ASSERT_NE(recipe.Product, nullptr);
    EXPECT_EQ(recipe.Product->DisplayName,
              engine::Resources::Load<game::Item>("Templates/Items/Bandage")->DisplayName);
    EXPECT_EQ(recipe.CraftingTime, 2.5f);
    EXPECT_EQ(recipe.CraftAnimationOption, game::CraftAnimation::Kneeling);
    EXPECT_TRUE(recipe.FireWeapon);
    // The text has no StatusEffect: the reference stays null, and the absent field must not log an
    // error either.
    EXPECT_EQ(recipe.StatusEffect, nullptr);
    EXPECT_THAT(world.log().Errors(), testing::IsEmpty());
}

TEST_F(CoreAssets, TheImpactEffectsAreKeyedByPhysicsLayer) {
    game::CollisionLayersConfig config;
    engine::JsonReader reader("CollisionLayers.json");
    // The two arrays pair up by position: layer 0 takes 2, DirtImpact, and layer 18 takes 3,
    // MetalImpact.
    ASSERT_TRUE(engine::FromJsonText(R"({"CollisionFXLayers": {"_keys": [0, 18], "_values": [2, 3]}})",
                                     config, reader));
    EXPECT_EQ(*config.CollisionFXLayers.TryGet(0), game::ParticleFXType::DirtImpact);
    EXPECT_EQ(*config.CollisionFXLayers.TryGet(18), game::ParticleFXType::MetalImpact);
    // Layer 6 is not among the keys, and the lookup answers null instead of a default effect.
    EXPECT_EQ(config.CollisionFXLayers.TryGet(6), nullptr);
}

TEST_F(CoreAssets, ThePickupEffectIsReadWithTheItemAndNamesItsResource) {
    const auto money = engine::Resources::Load<game::Item>("Templates/Items/Money");
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->PickupFX, game::ParticleFXType::None);
    const auto names = game::Extensions::GetEnumDescription<game::ParticleFXType>();
    ASSERT_EQ(names.size(), 44u);
    // Position 25 and the last entry pin the order as well as the count.
    EXPECT_EQ(names[25].second, "PickupLargeFX");
    EXPECT_EQ(names.back().first, game::ParticleFXType::ArrowWhoosh);
}

TEST_F(CoreAssets, TheSharedConfigurationOffersMoneyAfterAVictory) {
    const game::GameSettings& settings = game::CharacterControlBaseConfig::Shared().GameSettings;
    // A fatal check leaves the test here, where an EXPECT would go on to dereference null.
    ASSERT_NE(settings.VictoryMoneyRewardNotficationActionHandler, nullptr);
    const auto& reward = settings.VictoryMoneyRewardNotficationActionHandler->RewardItem;
    ASSERT_NE(reward, nullptr);
    ASSERT_NE(reward->Item, nullptr);
    EXPECT_EQ(reward->Item->id, kMoneyId);
    EXPECT_TRUE(reward->Enabled);
}

}  // namespace
