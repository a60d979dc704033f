/*
 * Writes records to JSON text and reads them back, checking that values survive exactly and that
 * bad input costs as little as possible. A record lists its members in a static Fields function,
 * which drives both directions. The local helpers wrap a fresh writer or reader around each call,
 * and the tests compare the resulting text, the loaded fields and the captured log. Many checks
 * rely on the default member values below, so changing a default changes what they prove.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "engine/assets/JsonRecord.h"
#include "engine/core/LogCapture.h"

namespace engine {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The values have gaps, so writing an enumerator's position instead of its number would show up.
enum class Slot : int { None = 0, Main = 16, Secondary = 17 };

struct Entry {
    std::string Id;
    // A default other than zero lets a test tell a kept default from a zeroed member.
    int Count = 1;
    float Charges = 0.0f;
    static void Fields(RecordFields<Entry>& f) {
        f.Add("Id", &Entry::Id).Add("Count", &Entry::Count).Add("Charges", &Entry::Charges);
    }
};

struct Versioned {
    int version = 0;
    static void Fields(RecordFields<Versioned>& f) { f.Add("version", &Versioned::version); }
};

// Covers the supported kinds of field in one record: scalars, an enum, vectors, nested records,
// shared pointers and maps keyed by enum or string. A member left out of Fields is neither written
// nor read.
struct Profile : Versioned {
    std::string Name = "new";
    bool AutoFire = true;
    std::int64_t Ticks = 0;
    float Health = 100.0f;
    double Played = 0.0;
    Slot WeaponSlot = Slot::Main;
    Vector3 Position{1.0f, 2.0f, 3.0f};
    Quaternion Facing;
    std::vector<Entry> Inventory;
    std::vector<std::shared_ptr<Entry>> Equipped;
    std::map<Slot, Entry> BySlot;
    std::map<std::string, float> Scales;
    std::vector<float> Samples;
    bool CameraAutoFollow = false;  // not saved

    static void Fields(RecordFields<Profile>& f) {
        // The base's fields are added first, which puts version ahead of Name in the text.
        f.Inherit<Versioned>()
            .Add("Name", &Profile::Name)
            .Add("AutoFire", &Profile::AutoFire)
            .Add("Ticks", &Profile::Ticks)
            .Add("Health", &Profile::Health)
            .Add("Played", &Profile::Played)
            .Add("WeaponSlot", &Profile::WeaponSlot)
            .Add("Position", &Profile::Position)
            .Add("Facing", &Profile::Facing)
            .Add("Inventory", &Profile::Inventory)
            .Add("Equipped", &Profile::Equipped)
            .Add("BySlot", &Profile::BySlot)
            .Add("Scales", &Profile::Scales)
            .Add("Samples", &Profile::Samples);
    }
};

std::string Write(const Profile& profile) {
    JsonWriter writer("test.json");
    return ToJsonText(profile, writer);
}

Profile Read(std::string_view text) {
    Profile profile;
    JsonReader reader("test.json");
    // Success here means only that the text could be parsed. Values of the wrong type, and even a
    // root that is a list, are logged but still return true, so the bad-value tests can use this
    // helper as well.
    EXPECT_TRUE(FromJsonText(text, profile, reader));
    return profile;
}

std::vector<float> AwkwardFloats() {
    // Hand-picked edge cases come first: negative zero, the smallest and largest magnitudes, and
    // 16777217, which a float cannot hold and rounds to 16777216. Random bit patterns then fill
    // the list up to 2000.
    std::vector<float> values = {0.1f,
                                 -0.0f,
                                 1.0f / 3.0f,
                                 16777217.0f,
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::max(),
                                 -std::numeric_limits<float>::max(),
                                 std::bit_cast<float>(0x15ae43fdu)};  // shortest text rounds wrong via double
    // The fixed seed gives the same sequence on each run, so a failing sample can be reproduced.
    std::mt19937 bits(12345);
    while (values.size() < 2000) {
        // The generator's result type may be wider than 32 bits, and bit_cast needs equal sizes,
        // hence the narrowing first. Patterns that decode to NaN or infinity are dropped because
        // they cannot round-trip.
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
        if (std::isfinite(value)) values.push_back(value);
    }
    return values;
}

TEST(JsonRecord, EveryFieldRoundTripsBitForBit) {
    Profile saved;
    saved.version = 3;
    saved.Name = "Zoë \"the\" \\ survivor";
    saved.AutoFire = false;
    saved.Ticks = std::numeric_limits<std::int64_t>::min();
    saved.Health = 0.1f;
    saved.Played = 1.0 / 3.0;
    saved.WeaponSlot = Slot::Secondary;
    saved.Position = {0.083f, -0.0f, -0.577f};
    saved.Facing = {0.1f, 0.2f, 0.3f, 0.9f};
    saved.Inventory = {Entry{"a", 3, 0.25f}, Entry{"", 0, 7.5f}};
    // The null entry matters: in a list of pointers null is a value of its own and must come back
    // as null.
    saved.Equipped = {nullptr, std::make_shared<Entry>(Entry{"b", 2, 1.0f})};
    saved.BySlot = {{Slot::Main, Entry{"gun", 1, 0.0f}}, {Slot::None, Entry{}}};
    saved.Scales = {{"walk", 1.5f}, {"aim", 0.75f}};
    saved.Samples = AwkwardFloats();

    const std::string text = Write(saved);
    const Profile loaded = Read(text);

    // Comparing texts covers every saved field at once, but a loss made in writing would be in
    // both texts. The checks that follow therefore compare with the original record.
    EXPECT_EQ(Write(loaded), text);
    ASSERT_EQ(loaded.Samples.size(), saved.Samples.size());
    for (std::size_t i = 0; i < saved.Samples.size(); ++i) {
        // Bits are compared because == treats -0.0 and 0.0 as equal and would miss a lost sign.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(loaded.Samples[i]),
                  std::bit_cast<std::uint32_t>(saved.Samples[i]))
            << "sample " << i << " = " << saved.Samples[i];
    }
    EXPECT_EQ(loaded.Name, saved.Name);
    EXPECT_EQ(loaded.Ticks, saved.Ticks);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(loaded.Played), std::bit_cast<std::uint64_t>(saved.Played));
    EXPECT_EQ(loaded.Equipped[0], nullptr);
    ASSERT_NE(loaded.Equipped[1], nullptr);
    EXPECT_EQ(loaded.Equipped[1]->Id, "b");
    EXPECT_EQ(loaded.BySlot.at(Slot::Main).Id, "gun");
}

TEST(JsonRecord, WritesCompactKeysInFieldOrderBaseFirstEnumsAsNumbersAndShortFloats) {
    Profile profile;
    profile.Samples = {0.1f, 2.0f};
    profile.BySlot[Slot::Main] = Entry{"gun", 1, 0.0f};

    // The full text pins key order and number format. The map key 16 becomes the string "16", as
    // JSON keys must be strings, and 0.1f appears as 0.1, not as the longer digits it has once
    // widened to double.
    EXPECT_EQ(
        Write(profile),
        R"({"version":0,"Name":"new","AutoFire":true,"Ticks":0,"Health":100.0,"Played":0.0,"WeaponSlot":16,)"
        R"("Position":{"x":1.0,"y":2.0,"z":3.0},"Facing":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"Inventory":[],)"
        R"("Equipped":[],"BySlot":{"16":{"Id":"gun","Count":1,"Charges":0.0}},"Scales":{},"Samples":[0.1,2.0]})");
}

TEST(JsonRecord, MissingAndNullKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    ScopedLogCapture log;

    // The input mixes several tolerated cases: null counts as missing, a whole number fits a
    // float, a position may give just one axis, and keys may come in any order.
    const Profile loaded =
        Read(R"({"Name":null,"Health":50,"Removed":{"x":1},"Position":{"y":9},"version":2})");

    EXPECT_EQ(loaded.Name, "new");
    EXPECT_EQ(loaded.Health, 50.0f);
    EXPECT_EQ(loaded.version, 2);
    EXPECT_TRUE(loaded.AutoFire);
    EXPECT_EQ(loaded.WeaponSlot, Slot::Main);
    EXPECT_EQ(loaded.Position.x, 1.0f);
    EXPECT_EQ(loaded.Position.y, 9.0f);
    EXPECT_EQ(loaded.Position.z, 3.0f);
    EXPECT_THAT(log.Errors(), IsEmpty());
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

TEST(JsonRecord, ANullListElementKeepsTheElementsDefault) {
    const Profile loaded = Read(R"({"Inventory":[null,{"Id":"a"}],"Samples":[null,1.5]})");

    // The null still takes up a place in the list, so later elements keep their index.
    ASSERT_EQ(loaded.Inventory.size(), 2u);
    EXPECT_EQ(loaded.Inventory[0].Count, 1);
    EXPECT_EQ(loaded.Inventory[1].Id, "a");
    EXPECT_THAT(loaded.Samples, ElementsAre(0.0f, 1.5f));
}

struct BadValue {
    const char* json;
    // Nested members are joined with dots and map keys stand in brackets, so the message leads to
    // the exact value.
    const char* field;  // as the error names it
    friend void PrintTo(const BadValue& c, std::ostream* out) { *out << c.json; }
};

class JsonRecordBadValue : public ::testing::TestWithParam<BadValue> {};

// Besides plain type mismatches, some numbers are of the right kind but out of range: 3000000000
// is above the int maximum of 2147483647, 18446744073709551615 is above the signed 64-bit maximum,
// and 1e300 is beyond a float. The key "main" fails because enum keys are written as numbers.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonRecordBadValue,
    ::testing::Values(BadValue{R"({"Health":"full"})", "'Health'"},
                      BadValue{R"({"AutoFire":1})", "'AutoFire'"}, BadValue{R"({"Name":5})", "'Name'"},
                      BadValue{R"({"WeaponSlot":2.5})", "'WeaponSlot'"},
                      BadValue{R"({"version":3000000000})", "'version'"},
                      BadValue{R"({"Ticks":18446744073709551615})", "'Ticks'"},
                      BadValue{R"({"Health":1e300})", "'Health'"},
                      BadValue{R"({"Position":"up"})", "'Position'"},
                      BadValue{R"({"Position":{"x":"left"}})", "'Position.x'"},
                      BadValue{R"({"Inventory":{"Id":"a"}})", "'Inventory'"},
                      BadValue{R"({"BySlot":{"main":{"Id":"a"}}})", "'BySlot[\"main\"]'"},
                      BadValue{R"({"Scales":[1,2]})", "'Scales'"}));

TEST_P(JsonRecordBadValue, IsReportedOnceNamingTheFieldAndKeepsTheDefault) {
    ScopedLogCapture log;

    const Profile loaded = Read(GetParam().json);

    EXPECT_THAT(log.Errors(), ElementsAre(AllOf(HasSubstr("test.json"), HasSubstr(GetParam().field))));
    // Comparing the whole text with that of a fresh record shows that the bad value changed no
    // other field either.
    EXPECT_EQ(Write(loaded), Write(Profile{}));
}

TEST(JsonRecord, AWrongTypedElementKeepsItsDefaultAndItsNeighbours) {
    ScopedLogCapture log;

    const Profile loaded = Read(R"({"Inventory":[{"Id":"a","Count":"many"},{"Id":"b","Count":4}]})");

    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("'Inventory[0].Count'")));
    ASSERT_EQ(loaded.Inventory.size(), 2u);
    // Only the bad member falls back: the same element keeps its Id, and the next element is read
    // normally.
    EXPECT_EQ(loaded.Inventory[0].Id, "a");
    EXPECT_EQ(loaded.Inventory[0].Count, 1);
    EXPECT_EQ(loaded.Inventory[1].Count, 4);
}

TEST(JsonRecord, NonFiniteFloatsAreWrittenAsZeroWithAWarningNamingTheField) {
    ScopedLogCapture log;
    Profile profile;
    profile.Health = std::numeric_limits<float>::quiet_NaN();
    profile.Position.y = std::numeric_limits<float>::infinity();
    profile.Played = -std::numeric_limits<double>::infinity();

    const std::string text = Write(profile);

    EXPECT_THAT(text, HasSubstr(R"("Health":0.0)"));
    EXPECT_THAT(text, HasSubstr(R"("Played":0.0)"));
    EXPECT_THAT(text, HasSubstr(R"("y":0.0)"));
    // JSON has no notation for NaN or infinity. The warnings follow the order of the fields, not
    // the order in which the test set them.
    EXPECT_THAT(log.Warnings(),
                ElementsAre(HasSubstr("'Health'"), HasSubstr("'Played'"), HasSubstr("'Position.y'")));
    // The replacement is a real zero in the text, so reading gives 0 and not the default of 100.
    EXPECT_EQ(Read(text).Health, 0.0f);
}

TEST(JsonRecord, MalformedTextIsOneErrorNamingTheFileAndLineAndLeavesTheRecord) {
    ScopedLogCapture log;
    Profile profile;
    profile.Name = "kept";
    JsonReader reader("player.dat");

    EXPECT_FALSE(FromJsonText("{\n  \"Name\": \"x\",\n  oops\n}", profile, reader));

    EXPECT_THAT(log.Errors(), ElementsAre(AllOf(HasSubstr("player.dat"), HasSubstr("line 3"))));
    EXPECT_EQ(profile.Name, "kept");
}

TEST(JsonRecord, ARootThatIsNotAnObjectIsOneErrorAndKeepsEveryDefault) {
    ScopedLogCapture log;

    const Profile loaded = Read("[1,2]");

    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("expected an object")));
    // Nothing could be read from a list, so the record equals a fresh one.
    EXPECT_EQ(Write(loaded), Write(Profile{}));
}

}  // namespace
}  // namespace engine
