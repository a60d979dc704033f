/*
 * Holds the direct JSON paths, which convert between record and text, to the results of the paths
 * that go through a document. Writing is compared text against text. For reading, the same input
 * is read both ways and each record is written out again for comparison. The direct reader may
 * also decline a text, and then it must stay silent so that the document reader can do the
 * reporting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>

#include "engine/assets/JsonRecord.h"
#include "engine/core/LogCapture.h"

namespace engine {
namespace {

using ::testing::IsEmpty;

struct Item {
    std::string Id;
    int Count = 1;
    float Weight = 0.5f;
    static void Fields(RecordFields<Item>& f) {
        f.Add("Id", &Item::Id).Add("Count", &Item::Count).Add("Weight", &Item::Weight);
    }
};

// One member for each kind of value the two paths have to agree on, including unsigned and signed
// 64-bit integers.
struct Record {
    std::string Name = "new";
    bool Flag = false;
    int Small = 0;
    std::int64_t Big = 0;
    std::uint64_t Unsigned = 0;
    float Real = 0.0f;
    double Precise = 0.0;
    Vector3 Position;
    std::vector<Item> Items;
    std::vector<std::shared_ptr<Item>> Shared;
    std::map<std::string, int> Named;
    std::vector<std::string> Tags;

    static void Fields(RecordFields<Record>& f) {
        f.Add("Name", &Record::Name)
            .Add("Flag", &Record::Flag)
            .Add("Small", &Record::Small)
            .Add("Big", &Record::Big)
            .Add("Unsigned", &Record::Unsigned)
            .Add("Real", &Record::Real)
            .Add("Precise", &Record::Precise)
            .Add("Position", &Record::Position)
            .Add("Items", &Record::Items)
            .Add("Shared", &Record::Shared)
            .Add("Named", &Record::Named)
            .Add("Tags", &Record::Tags);
    }
};

// The reference route: the record becomes a document first, and the document is then turned into
// text.
std::string ThroughDocument(const Record& record) {
    JsonWriter writer("test.json");
    return DumpJson(WriteJsonValue(record, writer));
}

std::string Direct(const Record& record) {
    JsonWriter writer("test.json");
    return ToJsonText(record, writer);
}

// Values picked for where two writers could differ: escapes and control characters, integer
// limits, negative zero, floats near both ends of the range, empty strings, a null pointer and
// bytes that are not valid UTF-8.
Record Awkward() {
    Record record;
    record.Name = "quote \" back \\ slash / tab \t line \n bell \x07 del \x7f";
    record.Flag = true;
    record.Small = std::numeric_limits<int>::min();
    record.Big = std::numeric_limits<std::int64_t>::min();
    record.Unsigned = std::numeric_limits<std::uint64_t>::max();
    record.Real = -0.0f;
    record.Precise = 1e300;
    record.Position = {1e-7f, 3.4028235e38f, 1e-45f};
    record.Items = {Item{"", 0, 0.1f}, Item{"Zo\xc3\xab", -3, 1e20f}};
    record.Shared = {nullptr, std::make_shared<Item>(Item{"bad \xff\xfe utf-8", 2, 100.0f})};
    record.Named = {{"a", 1}, {"b \"q\"", 2}};
    record.Tags = {"", "x"};
    return record;
}

TEST(JsonText, DirectTextIsTheDocumentsTextForAwkwardValues) {
    const Record record = Awkward();
    EXPECT_EQ(Direct(record), ThroughDocument(record));
    EXPECT_EQ(Direct(Record{}), ThroughDocument(Record{}));
}

TEST(JsonText, DirectTextWritesEveryFloatAsTheDocumentDoes) {
    std::mt19937 random(7);
    Record record;
    for (int i = 0; i < 20000; ++i) {
        record.Real = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // NaN and infinity are left to the next test, since writing them also logs a warning.
        if (!std::isfinite(record.Real)) continue;
        ASSERT_EQ(Direct(record), ThroughDocument(record)) << record.Real;
    }
}

TEST(JsonText, NonFiniteFloatsAreWrittenAsZeroWithTheSameWarning) {
    Record record;
    record.Real = std::numeric_limits<float>::quiet_NaN();
    ScopedLogCapture log;
    EXPECT_EQ(Direct(record), ThroughDocument(record));
    // Both routes write within the same capture, so one warning from each makes two, and they must
    // be identical.
    ASSERT_EQ(log.Warnings().size(), 2u);
    EXPECT_EQ(log.Warnings()[0], log.Warnings()[1]);
}

// Read both ways, then written again: the direct path must give what the document gives.
std::string ReadDirect(std::string_view text) {
    Record record;
    JsonReader reader("test.json");
    // The limit of 100 is well above the size of these inputs, so the direct reader has no reason
    // to decline them.
    EXPECT_TRUE(ReadJsonTextDirect(text, record, reader, 100)) << text;
    return Direct(record);
}

std::string ReadThroughDocument(std::string_view text) {
    Record record;
    JsonReader reader("test.json");
    EXPECT_TRUE(FromJsonText(text, record, reader));
    return Direct(record);
}

class DirectRead : public testing::TestWithParam<const char*> {};

TEST_P(DirectRead, GivesWhatTheDocumentGives) {
    ScopedLogCapture log;
    // The records are compared by their written text, which covers each field listed in Fields
    // without needing an equality operator.
    EXPECT_EQ(ReadDirect(GetParam()), ReadThroughDocument(GetParam()));
    EXPECT_THAT(log.Errors(), IsEmpty());
    EXPECT_THAT(log.Warnings(), IsEmpty());
}

// These inputs are unusual but acceptable: extra spaces, keys out of order, unknown keys with
// nested content, nulls, exponents such as 1E+2 for 100, integers at their limits, and a 30-digit
// number read into a double.
INSTANTIATE_TEST_SUITE_P(
    JsonText, DirectRead,
    testing::Values(
        R"({})", R"( { "Name" : "a\"b\\c\/d\n" , "Flag" : false } )",
        R"({"Tags":["Zoë","x"],"Name":"out of order","Unknown":{"deep":[1,{"x":null}]}})",
        R"({"Name":null,"Small":null,"Items":[null,{"Id":"i","Count":-0}],"Shared":[null,{}]})",
        R"({"Real":1E+2,"Precise":-12.5e-3,"Big":-9223372036854775808,"Unsigned":18446744073709551615})",
        R"({"Real":7,"Precise":123456789012345678901234567890,"Position":{"y":2,"w":9,"x":1}})",
        R"({"Named":{"a":1,"b":2},"Small":2147483647})"));

class DirectGiveUp : public testing::TestWithParam<const char*> {};

TEST_P(DirectGiveUp, LeavesTheTextToTheDocumentWithoutLogging) {
    ScopedLogCapture log;
    Record record;
    JsonReader reader("test.json");
    EXPECT_FALSE(ReadJsonTextDirect(GetParam(), record, reader, 3));
    EXPECT_THAT(log.Errors(), IsEmpty());
    EXPECT_THAT(log.Warnings(), IsEmpty());
    // The reader's own problem count must stay at zero too, or a later attempt with the document
    // would start with a problem already counted.
    EXPECT_EQ(reader.problems(), 0);
}

INSTANTIATE_TEST_SUITE_P(JsonText, DirectGiveUp,
                         testing::Values("", "null", "[]", R"({"Name":"a")", R"({"Name":"a"} x)",
                                         R"({"Name":"a",})", R"({"Name":"a","Name":"b"})", R"({"Small":"3"})",
                                         R"({"Small":3.0})", R"({"Small":2147483648})", R"({"Unsigned":-1})",
                                         R"({"Name":"\u0041"})", "{\"Name\":\"bad \xff utf-8\"}",
                                         "{\"Name\":\"raw\ttab\"}", R"({"Real":1e39})", R"({"Flag":tru})",
                                         R"({"Small":01})", R"({"Tags":["a","b","c","d"]})",
                                         R"({"Named":{"a":"x"}})", R"({"Position":{"x":1,"x":2}})"));

}  // namespace
}  // namespace engine
