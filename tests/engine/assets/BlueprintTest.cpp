/*
 * Loads a crate blueprint from the test content, or parses small JSON texts, and instantiates them
 * to check poses, lifecycle calls, references and error reports. Content passes from JSON to a
 * Blueprint and from there to live objects in the test world, which records component calls and
 * log lines for the assertions. Bad values are expected to cost one error but not the object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Blueprint.h"
#include "tests/engine/assets/ContentFolder.h"
#include "tests/engine/assets/TestAssets.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class BlueprintTest : public ContentFolder {
protected:
    void SetUp() override {
        ContentFolder::SetUp();
        RegisterTestTypes();
        // The base SetUp must have switched the content folder by now, or this path would be
        // looked up elsewhere. If the load fails, the fatal assertion keeps the test body from
        // running with a null crate.
        crate = Resources::Load<Blueprint>("Blueprints/Crate");
        ASSERT_NE(crate, nullptr);
    }

    test::TestWorld world;
    std::shared_ptr<Blueprint> crate;
};

TEST_F(BlueprintTest, InstantiatePlacesTheRootAtTheWorldPoseUnderTheParentAndKeepsChildrensLocalPoses) {
    GameObject& shelf = world.Spawn("Shelf");
    // The shelf stands away from the origin so that world and local positions differ; at the
    // origin a mix-up of the two would go unnoticed.
    shelf.transform().SetPosition({10, 0, 0});
    const Quaternion turned = Quaternion::Euler(0, 90, 0);

    GameObject* copy = crate->Instantiate({1, 2, 3}, turned, &shelf.transform());

    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Crate");
    EXPECT_EQ(copy->transform().parent(), &shelf.transform());
    EXPECT_EQ(copy->transform().position(), Vector3(1, 2, 3));
    // Rotations are compared by the angle between them, with a small tolerance, because composing
    // with the parent's rotation may round.
    EXPECT_NEAR(Quaternion::Angle(copy->transform().rotation(), turned), 0.0f, 1e-3f);
    // The pose arguments replace position and rotation only; the scale still comes from the
    // blueprint.
    EXPECT_EQ(copy->transform().localScale(), Vector3(2, 2, 2));
    Transform* lid = copy->transform().Find("Lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->localPosition(), Vector3(0, 0.5f, 0));
}

TEST_F(BlueprintTest, InstantiateUnderAParentWithoutAPoseKeepsTheAuthoredLocalPose) {
    GameObject& shelf = world.Spawn("Shelf");
    shelf.transform().SetPosition({10, 0, 0});

    GameObject* copy = crate->Instantiate(&shelf.transform());

    EXPECT_EQ(copy->transform().localPosition(), Vector3(9, 9, 9));
    // The authored (9, 9, 9) is taken relative to the shelf at x = 10, which gives 10 + 9 = 19 in
    // the world.
    EXPECT_EQ(copy->transform().position(), Vector3(19, 9, 9));
}

TEST_F(BlueprintTest, AwakeRunsInsideInstantiateForInactiveObjectsTooAndStartInTheNextFrame) {
    crate->Instantiate({0, 0, 0}, Quaternion());

    // The whole tree gets Awake before the first OnEnable. Hidden is inactive, so it gets Awake
    // but neither OnEnable here nor Start after the step.
    EXPECT_THAT(world.Calls(),
                ElementsAre("Crate.Awake", "Lid.Awake", "Hidden.Awake", "Crate.OnEnable", "Lid.OnEnable"));
    world.ClearCalls();
    world.Step();
    EXPECT_THAT(world.Calls({"Start"}), ElementsAre("Crate.Start", "Lid.Start"));
}

TEST_F(BlueprintTest, AwakeSeesTheAuthoredFieldsAndReferencesIntoItsOwnCopy) {
    GameObject* copy = crate->Instantiate({0, 0, 0}, Quaternion());

    const Door* door = copy->GetComponent<Door>();
    // The door noted these values while its Awake ran, so they show that fields and references
    // were filled in before that call, not merely by the time Instantiate returned.
    EXPECT_EQ(door->angleAtAwake, 10.0f);
    EXPECT_EQ(door->panelAtAwake, &copy->transform().Find("Lid")->gameObject());
}

TEST_F(BlueprintTest, EachCopysReferencesPointIntoThatCopy) {
    GameObject* first = crate->Instantiate({0, 0, 0}, Quaternion());
    GameObject* second = crate->Instantiate({5, 0, 0}, Quaternion());

    const Door* firstDoor = first->GetComponent<Door>();
    const Door* secondDoor = second->GetComponent<Door>();
    EXPECT_EQ(firstDoor->panel, &first->transform().Find("Lid")->gameObject());
    EXPECT_EQ(secondDoor->panel, &second->transform().Find("Lid")->gameObject());
    // A reference to the blueprint's root must follow the copy too, not just references to
    // children.
    EXPECT_EQ(secondDoor->hinge, &second->transform());
    EXPECT_EQ(secondDoor->angle, 10.0f);
}

TEST_F(BlueprintTest, InstantiateByAMissingPathGivesNullAndOneErrorNamingThePath) {
    EXPECT_EQ(Blueprint::Instantiate("Blueprints/Nowhere", {0, 0, 0}, Quaternion()), nullptr);

    // A single matcher in ElementsAre also demands that there is exactly one error.
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("Blueprints/Nowhere")));
}

// Bad content inside a blueprint: one error naming the file, the object and what is wrong; the object is
// still made, with the default where the value was bad.
struct BadContent {
    const char* name;
    const char* json;
    std::vector<const char*> named;  // every text the one error holds
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
    // its raw bytes.
    friend void PrintTo(const BadContent& value, std::ostream* out) { *out << value.name; }
};

// The parameter comes in through WithParamInterface because BlueprintTest already derives from
// Test; the fixture's world and registered types stay available.
class BlueprintBadContent : public BlueprintTest, public ::testing::WithParamInterface<BadContent> {};

// Each row pairs a faulty text with the fragments its error must hold. Nested members are named by
// path, as in settings.steps, and objects by their place in the tree: the second user of id 3 is
// reported as 'Gate/Twin', not as the root that had the id first. The last argument turns the
// row's name into the test's name, so names must be unique and made of characters valid in an
// identifier.
INSTANTIATE_TEST_SUITE_P(
    Table, BlueprintBadContent,
    ::testing::Values(
        BadContent{"WrongTypedField",
                   R"({"name": "Gate", "components": [{"type": "Door", "fields": {"angle": "wide"}}]})",
                   {"'Gate'", "angle"}},
        BadContent{
            "WrongTypedRecordMember",
            R"({"name": "Gate", "components": [{"type": "Door", "fields": {"settings": {"steps": 1.5}}}]})",
            {"'Gate'", "settings.steps"}},
        BadContent{"UnknownComponentType",
                   R"({"name": "Gate", "components": [{"type": "Portcullis"}]})",
                   {"'Gate'", "Portcullis"}},
        BadContent{
            "ReferenceToAMissingId",
            R"({"name": "Gate", "components": [{"type": "Door", "fields": {"partner": {"ref": 99}}}]})",
            {"'Gate'", "Door.partner", "99"}},
        BadContent{
            "ReferenceOfTheWrongClass",
            R"({"name": "Gate", "id": 1, "components": [{"type": "Door", "fields": {"partner": {"ref": 1}}}]})",
            {"'Gate'", "Door.partner"}},
        BadContent{"ComponentMissingOnTheObject",
                   R"({"name": "Gate", "id": 1,
                       "components": [{"type": "Door", "fields": {"hinge": {"ref": 1, "component": "Door"}}}],
                       "children": [{"name": "Empty", "id": 2}]})",
                   {"'Gate'", "Door.hinge"}},
        BadContent{
            "MissingAsset",
            R"({"name": "Gate", "components": [{"type": "Door", "fields": {"tuning": "Config/Nowhere"}}]})",
            {"'Gate'", "Door.tuning", "Config/Nowhere"}},
        BadContent{"BindingToAnUnknownMethod",
                   R"({"name": "Gate", "components": [{"id": 2, "type": "Door",
                       "fields": {"onOpen": [{"target": {"ref": 2}, "method": "Fly"}]}}]})",
                   {"'Gate'", "onOpen", "Fly"}},
        BadContent{"BindingWithAnArgumentThatDoesNotFit",
                   R"({"name": "Gate", "components": [{"id": 2, "type": "Door",
                       "fields": {"onOpen": [{"target": {"ref": 2}, "method": "Add", "argument": "five"}]}}]})",
                   {"'Gate'", "onOpen", "Add"}},
        BadContent{"LayerOutOfRange", R"({"name": "Gate", "layer": 40})", {"'Gate'", "layer"}},
        BadContent{"WrongTypedObjectProperty", R"({"name": "Gate", "active": "yes"})", {"'Gate'", "active"}},
        BadContent{"ComponentsNotAList",
                   R"({"name": "Gate", "components": {"type": "Door"}})",
                   {"'Gate'", "components"}},
        BadContent{"IdUsedTwice",
                   R"({"name": "Gate", "id": 3, "children": [{"name": "Twin", "id": 3}]})",
                   {"'Gate/Twin'", "id 3"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(BlueprintBadContent, IsOneErrorNamingFileObjectAndFieldAndTheObjectIsStillMade) {
    // The name given here stands in for a file name and is what the error must quote.
    JsonReader reader("case.json");
    const std::shared_ptr<Blueprint> blueprint = Blueprint::FromJson(Json::parse(GetParam().json), reader);
    ASSERT_NE(blueprint, nullptr);

    GameObject* gate = blueprint->Instantiate();

    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->name(), "Gate");
    // The count covers parsing and instantiating together, so a problem reported in both steps
    // would fail here. It is fatal because the next line reads element 0.
    ASSERT_EQ(world.log().Errors().size(), 1u) << ::testing::PrintToString(world.log().Errors());
    const std::string error = world.log().Errors()[0];
    EXPECT_THAT(error, HasSubstr("case.json"));
    for (const char* named : GetParam().named)
        EXPECT_THAT(error, HasSubstr(named));
}

TEST_F(BlueprintTest, AFieldTheComponentDoesNotHaveIsAWarningNamingIt) {
    JsonReader reader("case.json");

    // The result is dropped on purpose: the warning must come from parsing alone, without an
    // instance being made.
    Blueprint::FromJson(
        Json::parse(R"({"name": "Gate", "components": [{"type": "Door", "fields": {"angel": 3}}]})"), reader);

    EXPECT_THAT(world.log().Errors(), IsEmpty());
    EXPECT_THAT(world.log().Warnings(),
                ElementsAre(AllOf(HasSubstr("case.json"), HasSubstr("'Gate'"), HasSubstr("angel"))));
}

TEST_F(BlueprintTest, ABlueprintThatIsNotAnObjectGivesNullAndOneError) {
    // This load gives the first of the two errors counted below, and the parsed array gives the
    // second.
    EXPECT_EQ(Resources::Load<Blueprint>("Config/Broken"), nullptr);
    JsonReader reader("case.json");
    // The text is valid JSON, so parsing succeeds and it is FromJson that must refuse a root that
    // is a list.
    EXPECT_EQ(Blueprint::FromJson(Json::parse("[1]"), reader), nullptr);

    EXPECT_EQ(world.log().Errors().size(), 2u);
}

}  // namespace
}  // namespace engine
