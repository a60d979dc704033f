/*
 * Checks the rules for items: inventory entries, prices, icons and description text, and how a
 * difficulty setting scales health. Items are plain local objects, and a world is made only where
 * a level or a character is needed. Buying and selling share the rounding of PriceOf but take
 * their factors from different places, the level's state and the configuration.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "game/characters/CharacterControl.h"
#include "game/core/GameDifficultySetting.h"
#include "game/core/Item.h"
#include "game/level/LevelController.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(ItemToInventory, TakesTheDefaultQuantityOrOneWhenItIsZero) {
    game::Item item;
    item.id = "5a1eab1e-a1a5-fade-d0c5-f01ded1abe15";
    item.Quantity = 0;
    EXPECT_EQ(item.ToInventoryWithDefaultQuantity()->Count, 1);
    item.Quantity = 5;
    const game::InventoryItemRef entry = item.ToInventoryWithDefaultQuantity();
    EXPECT_EQ(entry->Count, 5);
    EXPECT_EQ(entry->Id, item.id);
    EXPECT_EQ(entry->Variant, -1);
    // An explicit count wins over the item's own quantity of 5.
    EXPECT_EQ(item.ToInventory(3)->Count, 3);
}

struct PriceCase {
    int price;
    float factor;
    int expected;
};

class ItemPrice : public testing::TestWithParam<PriceCase> {};

TEST_P(ItemPrice, IsTheTruncatedProductAndNeverBelowOne) {
    EXPECT_EQ(game::Item::PriceOf(GetParam().price, GetParam().factor), GetParam().expected);
}

// 10 × 0.05 is 0.5, which truncates to 0 and is raised to 1, while 10 × 1.25 is 12.5 and becomes
// 12. The last product, 8 billion, does not fit an int and must stop at the largest one, since
// converting it directly would be undefined.
INSTANTIATE_TEST_SUITE_P(Rule, ItemPrice,
                         testing::Values(PriceCase{10, 0.05f, 1}, PriceCase{10, 1.25f, 12},
                                         PriceCase{0, 1.0f, 1}, PriceCase{-50, 1.0f, 1},
                                         PriceCase{100, 0.15f, 15},
                                         PriceCase{2000000000, 4.0f, std::numeric_limits<int>::max()}));

TEST(ItemPrices, BuyAtTheMerchantsScaleAndSellAtTheConfiguredFactor) {
    test::TestWorld world;
    game::Item item;
    item.Price = 10;
    EXPECT_EQ(item.BuyPrice(), 10);  // no level: scale 1
    game::LevelController& level = world.Spawn<game::LevelController>("Level");
    level.levelState.PriceScale = 1.25f;
    EXPECT_EQ(item.BuyPrice(), 12);
    // The merchant's scale is still 1.25 here, so this also shows that it has no effect on
    // selling.
    EXPECT_EQ(item.SellPrice(),
              game::Item::PriceOf(10, game::LevelController::Config().GameSettings.MerchantSellPrice));
}

TEST(ItemIcon, IsTheAlternativeOnlyForAFemaleWhenThereIsOne) {
    game::Item item;
    item.Icon = std::make_shared<engine::Sprite>();
    // With no alternative icon yet, a female falls back to the normal one.
    EXPECT_EQ(item.GetIcon(game::Gender::Female), item.Icon);
    item.IconAlt = std::make_shared<engine::Sprite>();
    EXPECT_EQ(item.GetIcon(game::Gender::Female), item.IconAlt);
    EXPECT_EQ(item.GetIcon(game::Gender::Zombie), item.Icon);
    EXPECT_EQ(item.GetIcon(game::Gender::Male), item.Icon);
}

TEST(ItemDescription, IsThePriceLineAloneForAnEmptyDescription) {
    game::Item item;
    item.Price = 50;  // sells for 7 at the configured 0.15
    // Stops the test here if the configured factor changes, before the text comparisons fail less
    // clearly.
    ASSERT_EQ(item.SellPrice(), 7);
    EXPECT_EQ(item.GetDescriptionDynamic(nullptr), "Sell price: 7\n");
    item.Description = "Old but edible.";
    EXPECT_EQ(item.GetDescriptionDynamic(nullptr), "Old but edible.\nSell price: 7\n");
}

TEST(GameDifficulty, ScalesHealthAndMaximumHealth) {
    test::TestWorld world;
    game::CharacterControl& character = world.Spawn<game::CharacterControl>("Unit");
    character.StaticFields.Health = 40.0f;
    character.StaticFields.MaxHealth = 80.0f;
    game::GameDifficultySetting hard;
    hard.UnitHealthScale = 1.5f;
    // Both values are changed in place by the same factor, so the character keeps its share of
    // health: 40 of 80 becomes 60 of 120.
    hard.Apply(character.StaticFields.Health, character.StaticFields.MaxHealth);
    EXPECT_EQ(character.StaticFields.Health, 60.0f);
    EXPECT_EQ(character.StaticFields.MaxHealth, 120.0f);
}

}  // namespace
