/*
 * Checks that an item's icon fields, read from JSON as paths, become loaded sprites: a known path
 * gives one shared sprite with its texture, an unknown one leaves the field null and logs an error
 * that names the path.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Json.h"
#include "engine/assets/JsonReader.h"
#include "engine/ui/Sprite.h"
#include "game/core/Item.h"
#include "tests/support/TestWorld.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

game::Item ItemFrom(const char* json) {
    engine::JsonReader reader("Templates/Items/Lamp.json");
    game::Item item;
    engine::ReadJsonValue(engine::Json::parse(json), item, reader);
    return item;
}

TEST(ItemIcon, IconsAreSpritesLoadedByPathWithTheirTexture) {
    // Created before the item is read, so that its log receives whatever that read reports.
    test::TestWorld world;
    const game::Item item = ItemFrom(R"({"Icon": "Sprites/ItemIcon", "IconAlt": "Sprites/ItemIcon"})");
    ASSERT_NE(item.Icon, nullptr);
    EXPECT_EQ(item.Icon, item.IconAlt);  // one shared asset per path
    EXPECT_EQ(item.Icon->size, engine::Vector2(64, 64));
    EXPECT_NE(item.Icon->texture, nullptr);
    EXPECT_TRUE(world.log().Errors().empty());
}

TEST(ItemIcon, AMissingIconIsReportedWithItsPathAndLeftEmpty) {
    test::TestWorld world;
    const game::Item item = ItemFrom(R"({"Icon": "Sprites/NoSuchIcon"})");
    EXPECT_EQ(item.Icon, nullptr);
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("no asset at 'Sprites/NoSuchIcon'")));
}

}  // namespace
