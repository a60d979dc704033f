/*
 * Checks how templates are read from JSON and how the template database indexes them by id.
 * Templates are either made in memory with Make or parsed with Read, then put into a database
 * whose Build reports through its result and the captured error log. Find answers only after Build
 * has run, which the tests with in-memory templates do themselves and the database's FromJson does
 * on loading. Expected errors are listed in full, so an extra one fails the test too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/JsonReader.h"
#include "engine/core/LogCapture.h"
#include "engine/math/Hash.h"
#include "game/core/CoreRegistration.h"
#include "game/core/HairStyle.h"
#include "game/core/Item.h"
#include "game/core/TemplateBehavior.h"
#include "game/core/TemplateDataBase.h"
#include "tests/support/TestWorld.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Also the id of the content file Templates/Items/Money, which the database file test looks up.
constexpr const char* kMoney = "5a1eab1e-a1a5-fade-d0c5-f01ded1abe15";
constexpr const char* kHair = "0b8f6f7e-3c1d-4e0a-9d53-6a1b2c3d4e5f";

template <class T>
std::shared_ptr<T> Make(const std::string& id) {
    auto made = std::make_shared<T>();
    made->id = id;
    // The name comes from the first four characters of the id, as in "t5a1e" for the money item.
    made->SetName("t" + id.substr(0, 4));
    return made;
}

std::shared_ptr<game::TemplateBase> Read(const std::string& text) {
    engine::JsonReader reader("test.json");
    // The parse result is dereferenced straight away, so the text passed in must be valid JSON;
    // only its content may be wrong.
    return game::TemplateBase::FromJson(*engine::ParseJson(text, "test.json"), reader);
}

class TemplateDataBaseTest : public testing::Test {
protected:
    // Makes the class tags known to the reader; without it even the "Item" tag would not resolve.
    void SetUp() override { game::RegisterCoreTypes(); }
    engine::ScopedLogCapture log;
    game::TemplateDataBase dataBase;
};

TEST_F(TemplateDataBaseTest, FindsByIdAndTreatsAnotherClassAsAbsent) {
    dataBase.Templates = {Make<game::Item>(kMoney), Make<game::HairStyle>(kHair)};
    EXPECT_TRUE(dataBase.Build());

    EXPECT_NE(dataBase.Find<game::Item>(kMoney), nullptr);
    // The id exists but belongs to an Item, so the answer is null and no error is logged. Asking
    // for the common base, as in the next line, accepts either class.
    EXPECT_EQ(dataBase.Find<game::HairStyle>(kMoney), nullptr);
    EXPECT_NE(dataBase.Find<game::TemplateBase>(kHair), nullptr);
    EXPECT_EQ(dataBase.Find<game::Item>(kHair), nullptr);
    EXPECT_EQ(dataBase.Find("ffffffff-ffff-4fff-8fff-ffffffffffff"), nullptr);
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(TemplateDataBaseTest, GivesEachTemplateItsStableIdentity) {
    dataBase.Templates = {Make<game::Item>(kMoney)};
    dataBase.Build();
    EXPECT_EQ(dataBase.Find(kMoney)->GetInstanceID(), engine::Hash::TemplateIdentity(kMoney));
    EXPECT_GT(dataBase.Find(kMoney)->GetInstanceID(), 0);
}

TEST_F(TemplateDataBaseTest, ADuplicateIdIsReportedAndTheOthersAreStillAdded) {
    const auto first = Make<game::Item>(kMoney);
    dataBase.Templates = {first, Make<game::Item>(kMoney), Make<game::HairStyle>(kHair)};

    EXPECT_FALSE(dataBase.Build());

    // Compares pointers: the first template with the id stays and the later one is dropped. The
    // hair style listed after the duplicate is still added.
    EXPECT_EQ(dataBase.Find(kMoney), first);
    EXPECT_NE(dataBase.Find(kHair), nullptr);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("already exists")));
}

TEST_F(TemplateDataBaseTest, TwoIdsWithOneIdentityAreReportedByBothIds) {
    // Distinct ids whose 31-bit FNV-1a identities are equal.
    const char* a = "f2736284-0dba-404c-8a13-688259dee0b5";
    const char* b = "3bdaf2f9-58ba-43bd-8464-e9dbd636fa48";
    // Guards the premise: if the hash ever changed, these ids would no longer collide and the
    // checks below would prove nothing.
    ASSERT_EQ(engine::Hash::TemplateIdentity(a), engine::Hash::TemplateIdentity(b));
    dataBase.Templates = {Make<game::Item>(a), Make<game::Item>(b)};

    EXPECT_FALSE(dataBase.Build());

    EXPECT_NE(dataBase.Find(a), nullptr);
    // The second template is left out although its own id is free, because the identity is already
    // taken.
    EXPECT_EQ(dataBase.Find(b), nullptr);
    EXPECT_THAT(log.Errors(), ElementsAre(testing::AllOf(HasSubstr(a), HasSubstr(b))));
}

TEST_F(TemplateDataBaseTest, ATemplateFileIsReadAsTheClassItsTagNames) {
    // The unknown key is passed over without an error, and the number 10 becomes the Money item
    // class.
    const auto read = Read(R"({"class": "Item", "id": "5a1eab1e-a1a5-fade-d0c5-f01ded1abe15", "Price": 7,
                               "ItemClass": 10, "Unknown": true})");
    const auto item = std::dynamic_pointer_cast<game::Item>(read);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->id, kMoney);
    EXPECT_EQ(item->Price, 7);
    EXPECT_EQ(item->ItemClass, game::ItemClass::Money);
    EXPECT_TRUE(item->Lootable);  // unset fields keep their defaults
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(TemplateDataBaseTest, AFileWithoutAKnownClassTagIsNotLoaded) {
    EXPECT_EQ(Read(R"({"id": "5a1eab1e-a1a5-fade-d0c5-f01ded1abe15"})"), nullptr);
    EXPECT_EQ(Read(R"({"class": "Spaceship", "id": "5a1eab1e-a1a5-fade-d0c5-f01ded1abe15"})"), nullptr);
    // The errors come in call order: first the missing tag, then the tag that names no registered
    // class.
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("\"class\" tag"), HasSubstr("'Spaceship'")));
}

TEST_F(TemplateDataBaseTest, LoadingAsOneClassRefusesATemplateOfAnother) {
    engine::JsonReader reader("hair.json");
    const auto json = engine::ParseJson(
        R"({"class": "HairStyle", "id": "0b8f6f7e-3c1d-4e0a-9d53-6a1b2c3d4e5f"})", "hair.json");
    // The tag in the file decides the class, and asking through Item does not override it. The
    // error names the file and both classes.
    EXPECT_EQ(game::Item::FromJson(*json, reader), nullptr);
    EXPECT_THAT(log.Errors(),
                ElementsAre(AllOf(HasSubstr("hair.json"), HasSubstr("is a HairStyle, not a Item"))));
}

TEST_F(TemplateDataBaseTest, TheDatabaseFileLeavesOutPathsThatNameNoTemplate) {
    engine::JsonReader reader("db.json");
    const auto json = engine::ParseJson(
        R"({"Templates": ["Templates/Items/Money", "Templates/Items/NoSuchItem"]})", "db.json");
    const auto loaded = game::TemplateDataBase::FromJson(*json, reader);

    // The bad path leaves no null behind: two paths give one template.
    ASSERT_EQ(loaded->Templates.size(), 1u);
    EXPECT_NE(loaded->Find<game::Item>(kMoney), nullptr);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("NoSuchItem")));
}

TEST_F(TemplateDataBaseTest, TemplateBehaviorCastsToTheHeldClassOnly) {
    // Created here because the fixture has no world to spawn components in.
    test::TestWorld world;
    auto& holder = world.Spawn<game::TemplateBehavior>("Holder");
    holder.Template = Make<game::HairStyle>(kHair);
    EXPECT_NE(holder.Cast<game::HairStyle>(), nullptr);
    EXPECT_EQ(holder.Cast<game::Item>(), nullptr);
    holder.Template.reset();
    // An empty holder gives null even for the class it held before.
    EXPECT_EQ(holder.Cast<game::HairStyle>(), nullptr);
}

}  // namespace
