/*
 * Checks how a component's field table moves values between JSON and members, and how its methods
 * are called by name. The fixture registers a component with a field of each tested kind, spawns
 * one and supplies a fake file that turns references into objects and assets. Tests pass JSON to
 * the fixture's reader, then compare the members and the captured log. The common rule is that a
 * bad value leaves its member as it was and logs one error, while a value outside a declared range
 * is clamped with a warning.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldInfo.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;

// Adds nothing to Asset; it just gives asset references a concrete type.
struct Clip : engine::Asset {};

// The gap at 1 is deliberate for the tests: it lies between the enumerators but is not one of
// them.
enum class Mode { Walk = 0, Run = 2 };
// A flag set: any combination of its bits.
enum class Senses { None = 0, Sight = 1, Hearing = 2, Smell = 4 };
// Sight | Smell gives 5, a valid set although no single enumerator has that value.
constexpr Senses operator|(Senses a, Senses b) {
    return static_cast<Senses>(static_cast<int>(a) | static_cast<int>(b));
}

// The initial values double as the defaults that tests expect after a refused read, so changing
// one here means changing those expectations.
class Spawner : public engine::Behaviour {
public:
    float delay = 0.5f;  // s, >= 0
    int count = 1;
    bool loop = false;
    Mode mode = Mode::Walk;
    Senses senses = Senses::Sight;
    unsigned seed = 7;
    std::string templateId;
    engine::Vector3 offset;
    GameObject* spawnPoint = nullptr;
    std::shared_ptr<Clip> clip;
    std::vector<int> waves;
    engine::Color tint = engine::Color::White();
    engine::Bounds area;
    engine::AnimationCurve falloff;
    // Starts as an empty list rather than null, so a read can fill the list that is already
    // shared.
    std::shared_ptr<std::vector<std::shared_ptr<Clip>>> playlist =
        std::make_shared<std::vector<std::shared_ptr<Clip>>>();

    int fired = 0;
    float lastValue = 0.0f;
    void Fire() { ++fired; }
    // Stores into `lastValue`, not `delay`, so a test can tell a method call from a field write.
    void SetDelay(float value) { lastValue = value; }
    void SetMode(Mode value) { mode = value; }

    // The names are the JSON keys, and the order matters: reads follow it, so the errors and
    // warnings that tests list come in this order.
    static void Fields(engine::FieldTable<Spawner>& t) {
        t.Add("delay", &Spawner::delay).Min(0.0);
        t.Add("count", &Spawner::count).Range(1, 10);
        t.Add("loop", &Spawner::loop);
        t.Add("mode", &Spawner::mode);
        t.Add("senses", &Spawner::senses);
        t.Add("seed", &Spawner::seed);
        t.Add("templateId", &Spawner::templateId).Guid();
        t.Add("offset", &Spawner::offset);
        t.Add("spawnPoint", &Spawner::spawnPoint);
        t.Add("clip", &Spawner::clip);
        t.Add("waves", &Spawner::waves);
        t.Add("tint", &Spawner::tint);
        t.Add("area", &Spawner::area);
        t.Add("falloff", &Spawner::falloff);
        t.Add("playlist", &Spawner::playlist);
        t.Method("Fire", &Spawner::Fire);
        t.Method("SetDelay", &Spawner::SetDelay);
        t.Method("SetMode", &Spawner::SetMode);
    }
};

// A file of two objects: id 1 and 2; assets by path.
class FakeFile final : public engine::FieldReader, public engine::FieldWriter {
public:
    std::map<int, engine::Object*> objects;
    std::map<std::string, std::shared_ptr<engine::Asset>> assets;

    // A reference without an "id" falls back to 0, which no test registers, and so resolves to
    // null.
    engine::Object* ResolveObject(const json& reference) override {
        auto it = objects.find(reference.value("id", 0));
        return it == objects.end() ? nullptr : it->second;
    }
    // The requested type is ignored. The reference must be a JSON string, since get throws on
    // other kinds.
    std::shared_ptr<engine::Asset> ResolveAsset(const json& reference, const std::type_info&) override {
        auto it = assets.find(reference.get<std::string>());
        return it == assets.end() ? nullptr : it->second;
    }
    std::string Where() const override { return "scenes/Test.json: 'Spawner'"; }
    // Searches by address, the reverse of ResolveObject. An object the file does not know is
    // written as JSON null.
    json WriteObject(const engine::Object& object) override {
        for (const auto& [id, o] : objects) {
            if (o == &object) return {{"id", id}};
        }
        return nullptr;
    }
    json WriteAsset(const engine::Asset& asset) override { return asset.path(); }
};

class Fields : public testing::Test {
protected:
    void SetUp() override {
        // Runs before each test against a registry shared by the whole process, so registering the
        // same name again has to be harmless.
        engine::ComponentRegistry::Get().Register<Spawner>("Spawner");
        type = engine::ComponentRegistry::Get().Find("Spawner");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests may use `type`
        // unchecked.
        ASSERT_NE(type, nullptr);
        spawner = &world.Spawn<Spawner>("Spawner");
        point = &world.Spawn("Point");
        file.objects[2] = point;
        // The path given here must match the key in `assets`, or a written clip could not be
        // resolved again.
        clip->SetIdentity("sounds/shot", 42);
        file.assets["sounds/shot"] = clip;
    }
    // Walks the table, not the JSON, so keys without a field are ignored and fields without a key
    // are left untouched.
    void Read(const json& values) {
        for (const auto& field : type->fields()) {
            // The check is required: operator[] on a const JSON object must not be given a missing
            // key.
            if (values.contains(field->name()))
                field->Read(*spawner, values[field->name()], file, type->name());
        }
    }

    // Declared before the other members and so destroyed last; the raw pointers below refer to
    // objects spawned in it.
    test::TestWorld world;
    const engine::ComponentType* type = nullptr;
    Spawner* spawner = nullptr;
    GameObject* point = nullptr;
    std::shared_ptr<Clip> clip = std::make_shared<Clip>();
    FakeFile file;
};

TEST_F(Fields, ReadWriteRoundTripsEveryKind) {
    // The fractions are all exact in binary, so going through float and back gives equal JSON. The
    // seed exceeds the largest int, which shows that it is not read as signed.
    const json values = {{"delay", 1.25},
                         {"count", 3},
                         {"loop", true},
                         {"mode", 2},
                         {"senses", 5},
                         {"seed", 4000000000u},
                         {"templateId", "5a1eab1e-a1a5-fade-d0c5-f01ded1abe15"},
                         {"offset", {{"x", 1.0}, {"y", 2.0}, {"z", 3.0}}},
                         {"spawnPoint", {{"id", 2}}},
                         {"clip", "sounds/shot"},
                         {"waves", {1, 2, 3}},
                         {"tint", {{"r", 0.5}, {"g", 0.25}, {"b", 0.0}, {"a", 0.75}}},
                         {"area",
                          {{"center", {{"x", 1.0}, {"y", 0.0}, {"z", -2.0}}},
                           {"extents", {{"x", 0.5}, {"y", 1.5}, {"z", 2.0}}}}},
                         {"falloff",
                          {{{"time", 0.0}, {"value", 1.0}, {"inTangent", 0.0}, {"outTangent", -2.0}},
                           {{"time", 0.5}, {"value", 0.0}, {"inTangent", -2.0}, {"outTangent", 0.0}}}},
                         {"playlist", {"sounds/shot", nullptr}}};
    Read(values);

    EXPECT_EQ(spawner->delay, 1.25f);
    EXPECT_EQ(spawner->mode, Mode::Run);
    EXPECT_EQ(spawner->senses, Senses::Sight | Senses::Smell);
    EXPECT_EQ(spawner->seed, 4000000000u);
    EXPECT_EQ(spawner->spawnPoint, point);
    EXPECT_EQ(spawner->clip, clip);
    EXPECT_EQ(spawner->tint, engine::Color(0.5f, 0.25f, 0.0f, 0.75f));
    // JSON holds half sizes while this constructor takes full ones: extents 0.5, 1.5, 2 become 1,
    // 3, 4.
    EXPECT_EQ(spawner->area, engine::Bounds({1, 0, -2}, {1, 3, 4}));
    // Both facing tangents are -2, the slope of the straight line from 1 to 0 over 0.5 s, so a
    // quarter second in gives 1 - 2 * 0.25 = 0.5.
    EXPECT_FLOAT_EQ(spawner->falloff.Evaluate(0.25f), 0.5f);
    EXPECT_EQ(*spawner->playlist, (std::vector<std::shared_ptr<Clip>>{clip, nullptr}));
    json written;
    for (const auto& field : type->fields())
        written[field->name()] = field->Write(*spawner, file);
    EXPECT_EQ(written, values);
    EXPECT_TRUE(world.log().All().empty());
}

// Composite values merge by part: a colour with only "r" keeps white's other channels, and extents
// with only y = 2 give a size of 0, 4, 0.
TEST_F(Fields, NullOrMissingValuesKeepTheDefaults) {
    Read({{"delay", nullptr}, {"count", 2}, {"tint", {{"r", 0.25}}}, {"area", {{"extents", {{"y", 2.0}}}}}});
    EXPECT_EQ(spawner->delay, 0.5f);
    EXPECT_EQ(spawner->count, 2);
    EXPECT_EQ(spawner->tint, engine::Color(0.25f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(spawner->area, engine::Bounds({0, 0, 0}, {0, 4, 0}));
}

// Composites are all or nothing here: a valid x centre, red channel or first curve key is
// discarded along with its bad neighbour.
TEST_F(Fields, BadValuesAreReportedWithFileObjectAndFieldAndKeepTheDefault) {
    Read({{"delay", "soon"},
          {"count", 1.5},
          {"templateId", "NOT-A-GUID"},
          {"offset", {{"x", "left"}}},
          {"tint", {{"r", 0.0}, {"g", "green"}}},
          {"area", {{"center", {{"x", 1.0}}}, {"extents", 3}}},
          {"falloff", {{{"time", 0.0}, {"value", 1.0}}, {{"value", 0.0}}}},  // a key without its time
          {"playlist", "sounds/shot"}});                                     // not a list

    EXPECT_EQ(spawner->delay, 0.5f);
    // Truncating 1.5 would also give 1, so it is the Spawner.count error below that proves the
    // refusal.
    EXPECT_EQ(spawner->count, 1);
    EXPECT_EQ(spawner->templateId, "");
    EXPECT_EQ(spawner->offset, engine::Vector3::Zero());
    EXPECT_EQ(spawner->tint, engine::Color::White());  // no channel taken from a bad colour
    EXPECT_EQ(spawner->area, engine::Bounds());
    EXPECT_EQ(spawner->falloff.length(), 0);
    EXPECT_TRUE(spawner->playlist->empty());
    EXPECT_THAT(
        world.log().Errors(),
        ElementsAre(HasSubstr("scenes/Test.json: 'Spawner' Spawner.delay"), HasSubstr("Spawner.count"),
                    HasSubstr("Spawner.templateId"), HasSubstr("Spawner.offset"), HasSubstr("Spawner.tint"),
                    HasSubstr("Spawner.area"), HasSubstr("Spawner.falloff"), HasSubstr("Spawner.playlist")));
}

// These numbers fit their types and only break the limits set in the table, so -1 becomes 0 and 50
// becomes 10.
TEST_F(Fields, NumbersOutsideTheRangeAreClampedWithAWarning) {
    Read({{"delay", -1.0}, {"count", 50}});
    EXPECT_EQ(spawner->delay, 0.0f);
    EXPECT_EQ(spawner->count, 10);
    EXPECT_THAT(world.log().Warnings(), ElementsAre(HasSubstr("Spawner.delay"), HasSubstr("Spawner.count")));
}

// A number of the right kind that the member's type cannot hold: refused, not wrapped, rounded or clamped.
struct UnheldNumber {
    const char* name;
    const char* field;
    json value;
    // JSON has no infinity or NaN and dumps both as null, so those two cases are told apart by
    // their test names.
    friend void PrintTo(const UnheldNumber& c, std::ostream* out) {
        *out << c.field << " = " << c.value.dump();
    }
};

// Fields already derives from testing::Test, so just the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FieldsRefuseUnheldNumbers : public Fields, public testing::WithParamInterface<UnheldNumber> {};

TEST_P(FieldsRefuseUnheldNumbers, ReportsFileObjectAndFieldAndKeepsTheDefault) {
    const UnheldNumber& c = GetParam();
    const auto& fields = type->fields();
    const auto field =
        std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f->name() == c.field; });
    ASSERT_NE(field, fields.end());
    // Comparing the written JSON lets one check serve every field type, lists and vectors
    // included.
    const json before = (*field)->Write(*spawner, file);

    Read({{c.field, c.value}});

    EXPECT_EQ((*field)->Write(*spawner, file), before);
    EXPECT_THAT(world.log().Errors(),
                ElementsAre(HasSubstr(std::string("scenes/Test.json: 'Spawner' Spawner.") + c.field)));
}

// Several values are picked for what a careless cast would make of them. 4294967297 is 2^32 + 1
// and wraps to 1, the default of `count`, so only the error exposes it. 4294967298 wraps to 2,
// which is Mode::Run. -1 would turn into the largest unsigned seed, and 1e300 is beyond the range
// of float. For flags, 9 is 8 | 1: one known bit does not excuse the unknown one.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldsRefuseUnheldNumbers,
    testing::Values(UnheldNumber{"IntAboveItsLimits", "count", 4294967297ll},
                    UnheldNumber{"IntBelowItsLimits", "count", -4294967297ll},
                    UnheldNumber{"IntAboveEveryLimit", "count", 18446744073709551615ull},
                    UnheldNumber{"NegativeIntoUnsigned", "seed", -1},
                    UnheldNumber{"UnsignedAboveItsLimits", "seed", 4294967296ll},
                    UnheldNumber{"FloatOverflow", "delay", 1e300},
                    UnheldNumber{"FloatInfinity", "delay", std::numeric_limits<double>::infinity()},
                    UnheldNumber{"FloatNaN", "delay", std::numeric_limits<double>::quiet_NaN()},
                    UnheldNumber{"VectorComponentOverflow", "offset", {{"x", 1.0}, {"y", 1e300}}},
                    UnheldNumber{"ListElementAboveItsLimits", "waves", {1, 4294967297ll}},
                    UnheldNumber{"EnumGapBetweenEnumerators", "mode", 1},
                    UnheldNumber{"EnumAboveItsEnumerators", "mode", 3},
                    UnheldNumber{"EnumNegative", "mode", -1},
                    UnheldNumber{"EnumWrappingOntoAnEnumerator", "mode", 4294967298ll},
                    UnheldNumber{"EnumFlagOutsideTheSet", "senses", 8},
                    UnheldNumber{"EnumFlagsWithOneOutside", "senses", 9}),
    [](const testing::TestParamInfo<UnheldNumber>& info) { return std::string(info.param.name); });

// Reading keeps the same list object, so others holding it see the new contents. Instantiate must
// not share it, or editing the copy's list would change the original; the clips inside are still
// the same assets.
TEST_F(Fields, ASharedListIsFilledInPlaceAndALiveCopyGetsAListOfItsOwn) {
    const auto list = spawner->playlist;
    Read({{"playlist", {"sounds/shot"}}});
    EXPECT_EQ(spawner->playlist, list);

    GameObject* copy = engine::Object::Instantiate(spawner->gameObject());
    const auto& copied = copy->GetComponent<Spawner>()->playlist;
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, list);
    EXPECT_EQ(*copied, *list);
}

// Id 3 resolves, but to a Transform where the field wants a GameObject, so the failure comes from
// the type check and not the lookup.
TEST_F(Fields, ReferenceToTheWrongKindOfObjectIsAnError) {
    file.objects[3] = &point->transform();
    Read({{"spawnPoint", {{"id", 3}}}});
    EXPECT_EQ(spawner->spawnPoint, nullptr);
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("Spawner.spawnPoint")));
}

TEST_F(Fields, MethodsAreCalledByNameWithTheirArgument) {
    const engine::MethodInfo* fire = type->FindMethod("Fire");
    const engine::MethodInfo* setDelay = type->FindMethod("SetDelay");
    const engine::MethodInfo* setMode = type->FindMethod("SetMode");
    ASSERT_TRUE(fire && setDelay && setMode);

    // monostate stands for no argument.
    EXPECT_TRUE(fire->Invoke(*spawner, std::monostate{}));
    EXPECT_TRUE(setDelay->Invoke(*spawner, 2));  // an int for a float
    EXPECT_TRUE(setMode->Invoke(*spawner, 2));
    // A string cannot become a float, so the method is not run and `lastValue` stays at 2 from the
    // earlier call.
    EXPECT_FALSE(setDelay->Invoke(*spawner, std::string("x")));

    EXPECT_EQ(spawner->fired, 1);
    EXPECT_EQ(spawner->lastValue, 2.0f);
    EXPECT_EQ(spawner->mode, Mode::Run);
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("Spawner.SetDelay")));
}

// The name works because SetUp registered it. An unknown name gives null and an error that quotes
// it.
TEST_F(Fields, ComponentsAreAddedByRegisteredName) {
    GameObject& object = world.Spawn("Named");
    EXPECT_NE(dynamic_cast<Spawner*>(object.AddComponent("Spawner")), nullptr);
    EXPECT_EQ(object.AddComponent("Missing"), nullptr);
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("'Missing'")));
}

// Asking for a class's type describes it but does not register it, so looking it up by name still
// finds nothing.
TEST_F(Fields, UnregisteredClassesAreNamedAfterTheClass) {
    EXPECT_EQ(engine::ComponentTypeOf<engine::Transform>().name(), "Transform");
    EXPECT_FALSE(engine::ComponentTypeOf<engine::Transform>().registered());
    EXPECT_EQ(engine::ComponentRegistry::Get().Find("Transform"), nullptr);
}

}  // namespace
