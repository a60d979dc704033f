/*
 * Checks what registering the core types makes possible: building scene components by type name,
 * reading a template by class name, and listing enumeration members with their display names. The
 * first two need a test world and the registration before any JSON is read. The enumeration tests
 * need neither and go straight to the tables, pinning sizes and positions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Blueprint.h"
#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/GameObject.h"
#include "game/core/AdditionnalQueueProvider.h"
#include "game/core/ConditionalAction.h"
#include "game/core/CoreRegistration.h"
#include "game/core/Extensions.h"
#include "game/core/GameStatus.h"
#include "game/core/Item.h"
#include "game/core/ItemClass.h"
#include "game/core/LevelPostProcessing.h"
#include "game/core/LocationType.h"
#include "game/core/TemplateClasses.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(CoreRegistration, ASceneCanAuthorTheQueueProviderAndThePostProcessingHolder) {
    test::TestWorld world;
    game::RegisterCoreTypes();
    engine::JsonReader reader("Level.json");
    const auto blueprint = engine::Blueprint::FromJson(engine::Json::parse(R"({
        "name": "Level", "components": [
            {"type": "AdditionnalQueueProvider", "fields": {"addBlueprintList": []}},
            {"type": "LevelPostProcessing"}]})"),
                                                       reader);
    ASSERT_NE(blueprint, nullptr);
    // The components exist only once the blueprint is instantiated, so the checks below look at
    // the object it returns and not at the blueprint.
    engine::GameObject* level = blueprint->Instantiate();
    ASSERT_NE(level, nullptr);
    const auto* provider = level->GetComponent<game::Varnel::AdditionnalQueueProvider>();
    ASSERT_NE(provider, nullptr);
    EXPECT_TRUE(provider->addBlueprintList->empty());
    // Instance must be the very component on this level, so instantiating is enough to publish it.
    EXPECT_EQ(game::LevelPostProcessing::Instance(), level->GetComponent<game::LevelPostProcessing>());
    EXPECT_TRUE(world.log().Errors().empty());
}

TEST(ItemTemplate, ReadsTheAnimationPlayedWhileUsingIt) {
    test::TestWorld world;
    game::RegisterCoreTypes();
    engine::JsonReader reader("Bandage.json");
    const game::TemplateClasses::Entry* entry = game::TemplateClasses::Find("Item");
    ASSERT_NE(entry, nullptr);
    // The entry hands back a general template pointer; the dynamic_cast proves that the name
    // "Item" led to an Item and gives null for any other class.
    const auto read = entry->read(engine::Json::parse(R"({"class": "Item", "UseOption": 100})"), reader);
    const auto* item = dynamic_cast<const game::Item*>(read.get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->UseOption, game::CraftAnimation::Food);
    // A fresh Item holds Empty, so Food above can only have come from the 100 in the text.
    EXPECT_EQ(game::Item().UseOption, game::CraftAnimation::Empty);
}

TEST(GameEnumerations, ItemClassNamesShowUnderscoresAsBlanksInDeclarationOrder) {
    const auto table = game::Extensions::GetEnumDescription<game::ItemClass>();
    ASSERT_EQ(table.size(), 16u);
    EXPECT_EQ(table.front(), std::make_pair(game::ItemClass::Consumable, std::string("Consumable")));
    // Only underscores become blanks: TradeGoods stays one word although it has two capitals,
    // while Created_Item below is split.
    EXPECT_EQ(table[7], std::make_pair(game::ItemClass::TradeGoods, std::string("TradeGoods")));
    EXPECT_EQ(table.back(), std::make_pair(game::ItemClass::Created_Item, std::string("Created Item")));
}

TEST(GameEnumerations, EveryEnumerationOfTheCoreListsItsMembers) {
    EXPECT_EQ(game::Extensions::GetEnumDescription<game::EquipmentSlot>().size(), 23u);
    // Single positions are checked besides the sizes, because a reordered table would keep its
    // size and still pair wrong names with positions.
    EXPECT_EQ(game::Extensions::GetEnumDescription<game::EquipmentSlot>()[11].second, "Finger 1 Top");
    EXPECT_EQ(game::Extensions::GetEnumDescription<game::Gender>().back().first, game::Gender::Any);
    EXPECT_EQ(game::Extensions::GetEnumDescription<game::ItemUseTrigger>().size(), 3u);
    EXPECT_EQ(game::Extensions::GetEnumDescription<game::ConditionalAction>().size(), 2u);
    EXPECT_EQ(game::Extensions::GetEnumDescription<game::LocationType>()[3].second, "City");
    EXPECT_EQ(game::Extensions::GetEnumDescription<game::CraftAnimation>()[4].first,
              game::CraftAnimation::FoodLoop);
    EXPECT_EQ(game::Extensions::GetEnumDescription<game::GameStatus>()[8].second, "StartGenerator");
}

}  // namespace
