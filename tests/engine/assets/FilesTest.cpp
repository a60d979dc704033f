/*
 * Runs one set of file tests against both the real disk and an in-memory double, so that code
 * tested with the double can expect the same results from the disk. The parameter supplies the
 * implementation and the fixture gives it a root folder, below which the contract tests build
 * their paths. A second fixture covers what only the double offers: faults armed in advance that
 * hit a later operation, and a simulated crash that lasts until Restart.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/assets/DiskFiles.h"
#include "engine/assets/FakeFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The contract both implementations keep, run against the disk (in a fresh temporary folder) and the double.
struct FilesKind {
    const char* name;
    // A factory rather than an instance, so each test starts with its own object and no files left
    // from another test.
    std::function<std::unique_ptr<Files>()> make;
    bool onDisk;
    friend void PrintTo(const FilesKind& c, std::ostream* out) { *out << c.name; }
};

class FilesContract : public ::testing::TestWithParam<FilesKind> {
protected:
    void SetUp() override {
        files = GetParam().make();
        if (GetParam().onDisk) {
            std::string pattern = (fs::temp_directory_path() / "files-test-XXXXXX").string();
            // mkdtemp overwrites the six X's in place, so it needs a writable buffer. The root is
            // set only after it succeeds, which lets TearDown tell whether there is a folder to
            // remove.
            ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
            root = pattern;
        } else {
            root = "/data";
            ASSERT_TRUE(files->CreateDirectories(root));
        }
    }
    void TearDown() override {
        // An empty root means SetUp failed before a folder existed, and there is nothing to
        // delete.
        if (GetParam().onDisk && !root.empty()) fs::remove_all(root);
    }
    fs::path At(const char* name) const { return root / name; }

    std::unique_ptr<Files> files;
    fs::path root;
};

INSTANTIATE_TEST_SUITE_P(
    Kinds, FilesContract,
    ::testing::Values(FilesKind{"Disk", [] { return std::make_unique<DiskFiles>(); }, true},
                      FilesKind{"Fake", [] { return std::make_unique<FakeFiles>(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(FilesContract, WrittenTextReadsBackByteForByteAndAWriteTruncates) {
    // The length is explicit because a string built from the bare literal would stop at the
    // embedded zero byte. The 17 bytes are the 16 written ones plus the literal's own terminating
    // zero.
    const std::string bytes("line one\r\n\0zero\xff", 17);
    ASSERT_TRUE(files->WriteText(At("a.dat"), bytes));
    ASSERT_TRUE(files->WriteText(At("b.dat"), "a longer first text"));
    // Without truncation the 19-character first text would show through as "shortger first text".
    ASSERT_TRUE(files->WriteText(At("b.dat"), "short"));

    EXPECT_TRUE(files->Exists(At("a.dat")));
    EXPECT_EQ(files->ReadText(At("a.dat")).value, bytes);
    EXPECT_EQ(files->ReadText(At("b.dat")).value, "short");
}

TEST_P(FilesContract, ReadStopsAtTheLimitAndRefusesAFolder) {
    ASSERT_TRUE(files->WriteText(At("a.dat"), "12345"));
    // The limit is inclusive: five bytes pass a limit of 5 and fail a limit of 4. A refused read
    // hands back no partial text.
    EXPECT_EQ(files->ReadText(At("a.dat"), 5).value, "12345");
    const FileResult<std::string> tooLong = files->ReadText(At("a.dat"), 4);
    EXPECT_FALSE(tooLong);
    EXPECT_THAT(tooLong.error, HasSubstr("it holds 5 bytes, more than 4"));
    EXPECT_TRUE(tooLong.value.empty());

    ASSERT_TRUE(files->CreateDirectories(At("folder")));
    EXPECT_FALSE(files->ReadText(At("folder")));
}

TEST_P(FilesContract, FailuresNameThePathAndTheReason) {
    const FileResult<std::string> missing = files->ReadText(At("missing.dat"));
    EXPECT_FALSE(missing);
    EXPECT_THAT(missing.error, HasSubstr("missing.dat"));
    // This is the system's wording for a missing file, and the double has to give the same.
    EXPECT_THAT(missing.error, HasSubstr("No such file or directory"));

    const FileStatus noFolder = files->WriteText(At("nofolder/a.dat"), "x");
    EXPECT_FALSE(noFolder);
    EXPECT_THAT(noFolder.error, HasSubstr("nofolder/a.dat"));

    // Deleting something that does not exist counts as a failure, not as already done.
    EXPECT_FALSE(files->Delete(At("missing.dat")));
    EXPECT_FALSE(files->ListDirectory(At("nofolder")));
    EXPECT_FALSE(files->Exists(At("missing.dat")));
}

TEST_P(FilesContract, AtomicReplaceMovesTheNewFileOverTheOld) {
    ASSERT_TRUE(files->WriteText(At("player.dat"), "old"));
    ASSERT_TRUE(files->WriteText(At("player_next.dat"), "new"));

    ASSERT_TRUE(files->AtomicReplace(At("player_next.dat"), At("player.dat")));

    EXPECT_EQ(files->ReadText(At("player.dat")).value, "new");
    EXPECT_FALSE(files->Exists(At("player_next.dat")));
}

TEST_P(FilesContract, AtomicReplaceFromAMissingFileFailsAndKeepsTheTarget) {
    ASSERT_TRUE(files->WriteText(At("player.dat"), "old"));

    // The error must name the source, since that is the missing side, and the target must not be
    // removed before the move is known to work.
    const FileStatus status = files->AtomicReplace(At("player_next.dat"), At("player.dat"));

    EXPECT_FALSE(status);
    EXPECT_THAT(status.error, HasSubstr("player_next.dat"));
    EXPECT_EQ(files->ReadText(At("player.dat")).value, "old");
}

TEST_P(FilesContract, CopyReplacesTheTargetAndKeepsTheSource) {
    ASSERT_TRUE(files->WriteText(At("player.dat"), "broken"));
    ASSERT_TRUE(files->WriteText(At("player.dat.corrupt"), "older"));

    ASSERT_TRUE(files->Copy(At("player.dat"), At("player.dat.corrupt")));

    EXPECT_EQ(files->ReadText(At("player.dat.corrupt")).value, "broken");
    EXPECT_EQ(files->ReadText(At("player.dat")).value, "broken");
    EXPECT_FALSE(files->Copy(At("missing.dat"), At("copy.dat")));
}

TEST_P(FilesContract, FoldersAreCreatedWithParentsListedSortedAndDeletedWhenEmpty) {
    ASSERT_TRUE(files->CreateDirectories(At("logs/old")));
    // Repeating the call must succeed: a folder that already exists is no error.
    ASSERT_TRUE(files->CreateDirectories(At("logs/old")));
    ASSERT_TRUE(files->WriteText(At("logs/b.txt"), "b"));
    ASSERT_TRUE(files->WriteText(At("logs/a.txt"), "a"));

    // Entries are bare names, with files and folders sorted together.
    EXPECT_THAT(files->ListDirectory(At("logs")).value, ElementsAre("a.txt", "b.txt", "old"));
    // Delete does not recurse. The folder still holds entries here, while logs/old below is empty
    // and can go.
    EXPECT_FALSE(files->Delete(At("logs")));
    ASSERT_TRUE(files->Delete(At("logs/a.txt")));
    ASSERT_TRUE(files->Delete(At("logs/old")));
    EXPECT_THAT(files->ListDirectory(At("logs")).value, ElementsAre("b.txt"));
}

class FakeFilesFaults : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(files.CreateDirectories("/data"));
        ASSERT_TRUE(files.WriteText("/data/player.dat", "old save"));
    }
    FakeFiles files;
};

TEST_F(FakeFilesFaults, AChosenOperationFailsOnceAndChangesNothing) {
    // The fault waits for a matching operation and path, so the write on the next line does not
    // use it up.
    files.FailNext(FileOp::Replace, "player.dat");
    ASSERT_TRUE(files.WriteText("/data/player_next.dat", "new save"));

    const FileStatus failed = files.AtomicReplace("/data/player_next.dat", "/data/player.dat");

    EXPECT_FALSE(failed);
    EXPECT_THAT(failed.error, HasSubstr("/data/player.dat"));
    EXPECT_EQ(files.ReadText("/data/player.dat").value, "old save");
    // The same call now works, which shows both that the fault was spent after one use and that
    // the failed attempt left the source file in place.
    EXPECT_TRUE(files.AtomicReplace("/data/player_next.dat", "/data/player.dat"));
    EXPECT_EQ(files.ReadText("/data/player.dat").value, "new save");
}

TEST_F(FakeFilesFaults, AFaultOnOnePathLeavesOtherPathsAlone) {
    files.FailNext(FileOp::Write, "/data/player_next.dat");

    // A write to another path neither fails nor consumes the fault, which still hits the write
    // after it.
    EXPECT_TRUE(files.WriteText("/data/other.dat", "x"));
    EXPECT_FALSE(files.WriteText("/data/player_next.dat", "x"));
}

TEST_F(FakeFilesFaults, ACutWriteKeepsOnlyTheFirstBytesAndReportsFailure) {
    files.CutNextWrite("player_next.dat", 4);

    const FileStatus cut = files.WriteText("/data/player_next.dat", "{\"version\":3}");

    EXPECT_FALSE(cut);
    EXPECT_THAT(cut.error, HasSubstr("player_next.dat"));
    // The first four bytes of the text are {"ve; a cut write leaves them behind even though it
    // reports failure.
    EXPECT_EQ(files.ReadText("/data/player_next.dat").value, "{\"ve");
}

TEST_F(FakeFilesFaults, ACopyCountsAsAWriteOfItsDestination) {
    files.CutNextWrite("player.dat.corrupt", 3);

    EXPECT_FALSE(files.Copy("/data/player.dat", "/data/player.dat.corrupt"));
    // The fault is matched against the copy's destination, and three bytes of "old save" leave
    // "old".
    EXPECT_EQ(files.ReadText("/data/player.dat.corrupt").value, "old");
}

TEST_F(FakeFilesFaults, AfterACrashEveryOperationFailsUntilRestartWhichKeepsTheFilesAsLeft) {
    files.CutNextWrite("player_next.dat", 2, AfterFault::Crash);

    EXPECT_FALSE(files.WriteText("/data/player_next.dat", "new save"));
    EXPECT_TRUE(files.crashed());
    EXPECT_FALSE(files.Delete("/data/player_next.dat"));
    EXPECT_FALSE(files.ReadText("/data/player.dat"));
    // While crashed, even a file that is still stored is reported as absent.
    EXPECT_FALSE(files.Exists("/data/player.dat"));

    // Restart lifts the crash without rolling back: the untouched save is whole and the cut file
    // keeps its two bytes.
    files.Restart();
    EXPECT_EQ(files.ReadText("/data/player.dat").value, "old save");
    EXPECT_EQ(files.ReadText("/data/player_next.dat").value, "ne");
}

}  // namespace
}  // namespace engine
