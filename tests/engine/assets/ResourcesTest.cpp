/*
 * Checks how paths under a content folder turn into shared asset objects, and which folder that
 * is. A test asks Resources for a path, compares the object it gets with the data file, and reads
 * the errors logged on the way. The tests lean on shared ownership: two loads of one asset must
 * give equal pointers, not merely equal values. A log capture sees what is logged while it lives,
 * so it is created before the call whose errors are counted. ElementsAre with one matcher means
 * exactly one error, so a duplicate report fails too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/core/LogCapture.h"
#include "engine/math/Hash.h"
#include "tests/engine/assets/ContentFolder.h"
#include "tests/engine/assets/TestAssets.h"

namespace engine {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Pairs an asset reference with a plain number, so a test can show that the number is still read
// when the reference fails.
struct Holder : Asset {
    std::shared_ptr<Tuning> tuning;
    int count = 0;
    static void Fields(RecordFields<Holder>& f) {
        f.Add("tuning", &Holder::tuning).Add("count", &Holder::count);
    }
};

// The smallest possible reference cycle: an asset whose only field can name the asset itself.
struct SelfRef : Asset {
    std::shared_ptr<SelfRef> self;
    static void Fields(RecordFields<SelfRef>& f) { f.Add("self", &SelfRef::self); }
};

using ResourcesTest = ContentFolder;

TEST_F(ResourcesTest, LoadGivesOneSharedObjectPerPathWhicheverSeparatorOrExtension) {
    const auto slash = Resources::Load<Tuning>("Config/Tuning");
    const auto backslash = Resources::Load<Tuning>("Config\\Tuning");
    const auto withExtension = Resources::Load<Tuning>("Config/Tuning.json");

    ASSERT_NE(slash, nullptr);
    EXPECT_EQ(slash->speed, 2.5f);
    EXPECT_EQ(slash->label, "fast");
    // Pointer equality: a second Tuning with the same values would fail here.
    EXPECT_EQ(backslash, slash);
    EXPECT_EQ(withExtension, slash);
}

TEST_F(ResourcesTest, AnAssetKnowsItsPathNameAndStableIdWhicheverSeparatorLoadedIt) {
    const auto tuning = Resources::Load<Tuning>("Config\\Tuning");

    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->path(), "Config/Tuning");
    EXPECT_EQ(tuning->name(), "Tuning");
    // The id is hashed from the path with forward slashes and no extension, so it does not depend
    // on how the caller spelled the path.
    EXPECT_EQ(tuning->GetInstanceID(), Hash::Identity("Config/Tuning"));
    EXPECT_GT(tuning->GetInstanceID(), 0);
}

TEST_F(ResourcesTest, LoadByRunTimeClassFindsRegisteredClassesOnly) {
    // Lookup by typeid has no template argument to learn the class from, so it relies on this
    // registration.
    Resources::Register<Tuning>();
    struct Unregistered : Asset {
        static void Fields(RecordFields<Unregistered>&) {}
    };
    ScopedLogCapture log;

    EXPECT_EQ(Resources::Load("Config/Tuning", typeid(Tuning), true),
              Resources::Load<Tuning>("Config/Tuning"));
    EXPECT_EQ(Resources::Load("Config/Tuning", typeid(Unregistered), true), nullptr);

    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("no loader")));
}

TEST_F(ResourcesTest, AMissingFileGivesNullAndOneErrorNamingThePath) {
    ScopedLogCapture log;

    EXPECT_EQ(Resources::Load<Tuning>("Config/Missing"), nullptr);

    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Config/Missing")));
}

TEST_F(ResourcesTest, TryLoadOfAMissingFileLogsNothing) {
    ScopedLogCapture log;

    EXPECT_EQ(Resources::TryLoad<Tuning>("Config/Missing"), nullptr);
    // The same call finds a file that exists, so the null above comes from the missing file and
    // not from TryLoad itself.
    EXPECT_NE(Resources::TryLoad<Tuning>("Config/Tuning"), nullptr);

    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(ResourcesTest, AMalformedFileGivesNullAndOneErrorNamingTheFileAndLine) {
    ScopedLogCapture log;

    EXPECT_EQ(Resources::Load<Tuning>("Config/Broken"), nullptr);

    // AllOf puts both demands on one message; the file and the line may not be split over two
    // errors.
    EXPECT_THAT(log.Errors(), ElementsAre(AllOf(HasSubstr("Config/Broken.json"), HasSubstr("line 4"))));
}

TEST_F(ResourcesTest, AWrongTypedFieldIsOneErrorNamingTheFileAndFieldAndKeepsItsDefault) {
    ScopedLogCapture log;

    const auto tuning = Resources::Load<Tuning>("Config/WrongField");

    ASSERT_NE(tuning, nullptr);
    // 1.0 is the default in Tuning, while "kept" differs from the default label. One bad field
    // therefore neither discards the asset nor stops its other fields from being read.
    EXPECT_EQ(tuning->speed, 1.0f);
    EXPECT_EQ(tuning->label, "kept");
    EXPECT_THAT(log.Errors(), ElementsAre(AllOf(HasSubstr("Config/WrongField.json"), HasSubstr("'speed'"))));
}

TEST_F(ResourcesTest, AReferenceByPathInContentLoadsTheSharedAsset) {
    const auto holder = Resources::Load<Holder>("Config/Holder");

    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->tuning, Resources::Load<Tuning>("Config/Tuning"));
    EXPECT_EQ(holder->count, 2);
}

TEST_F(ResourcesTest, AReferenceToAMissingAssetIsOneErrorNamingTheFieldAndThePath) {
    ScopedLogCapture log;

    const auto holder = Resources::Load<Holder>("Config/MissingRef");

    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->tuning, nullptr);
    // The count still arrives from the file, so an unresolved reference costs only its own field.
    EXPECT_EQ(holder->count, 3);
    EXPECT_THAT(log.Errors(), ElementsAre(AllOf(HasSubstr("Config/MissingRef.json"), HasSubstr("'tuning'"),
                                                HasSubstr("Config/Nowhere"))));
}

TEST_F(ResourcesTest, ASavedAssetReferenceIsItsInstanceIdAndIsNeverReadBack) {
    Holder saved;
    saved.tuning = Resources::Load<Tuning>("Config/Tuning");
    JsonWriter writer("player.dat");

    // Outside content files a reference is written as an id instead of a path. Reading that id
    // back leaves the pointer null and counts as no problem, so a saved file cannot restore an
    // asset reference.
    const std::string text = ToJsonText(saved, writer);

    EXPECT_EQ(text,
              fmt::format(R"({{"tuning":{{"instanceID":{}}},"count":0}})", Hash::Identity("Config/Tuning")));
    Holder loaded;
    JsonReader reader("player.dat");
    ASSERT_TRUE(FromJsonText(text, loaded, reader));
    EXPECT_EQ(loaded.tuning, nullptr);
    EXPECT_EQ(reader.problems(), 0);
    // A null reference is written as id 0, which cannot be mistaken for the loaded asset, whose id
    // is above 0.
    EXPECT_EQ(ToJsonText(Holder{}, writer), R"({"tuning":{"instanceID":0},"count":0})");
}

TEST_F(ResourcesTest, AnAssetThatRefersToItselfIsReportedWithoutLooping) {
    ScopedLogCapture log;

    const auto asset = Resources::Load<SelfRef>("Config/SelfRef");

    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->self, nullptr);
    // Contains allows further errors beside this one; the test fixes the message, not the number
    // of reports.
    EXPECT_THAT(log.Errors(), Contains(HasSubstr("refers to itself")));
}

TEST_F(ResourcesTest, APathLoadedAsOneTypeIsNullAsAnother) {
    // Loads the path as Tuning first, before the capture starts, so the single error below belongs
    // to the request for the other type.
    ASSERT_NE(Resources::Load<Tuning>("Config/Tuning"), nullptr);
    ScopedLogCapture log;

    EXPECT_EQ(Resources::Load<Holder>("Config/Tuning"), nullptr);

    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Config/Tuning")));
}

TEST_F(ResourcesTest, ATextAssetIsTheFileAsItIs) {
    const auto text = Resources::Load<TextAsset>("Texts/Hello.txt");

    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Hello,\nworld.\n");
}

TEST_F(ResourcesTest, TheEnvironmentVariableOverridesTheAppsRootWhichOverridesTheBuildDefault) {
    Resources::SetContentRoot("/from/app");
    // The environment variable is still set here, so the app's root just given has no effect until
    // the variable is removed.
    EXPECT_EQ(Resources::ContentRoot(), ASSETS_TEST_DATA_DIR);

    ::unsetenv(kVariable);
    EXPECT_EQ(Resources::ContentRoot(), "/from/app");

    // An empty root withdraws the app's choice, which leaves the build default as the last resort.
    Resources::SetContentRoot({});
    EXPECT_EQ(Resources::ContentRoot(), SURVIVAL_DEFAULT_CONTENT_DIR);
}

TEST_F(ResourcesTest, AContentFolderBesideTheExecutableIsFound) {
    const std::filesystem::path beside =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content";
    // Stops before anything is created if the folder already exists, because the test later
    // removes whatever has this name.
    ASSERT_FALSE(std::filesystem::exists(beside)) << "the test needs " << beside << " absent";
    EXPECT_TRUE(Resources::ContentBesideExecutable().empty());
    std::filesystem::create_directory(beside);
    // EXPECT rather than ASSERT: a mismatch must not return early and leave the folder behind for
    // the next run.
    EXPECT_EQ(Resources::ContentBesideExecutable(), beside);
    std::filesystem::remove(beside);
}

}  // namespace
}  // namespace engine
