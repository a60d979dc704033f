/*
 * Puts things that are not an ordinary save at the path of player.dat in a real folder and lets
 * the game manager start on them through DiskFiles. Each case must be refused with the
 * corrupted-save window and its own logged error, and be left as it was. Pressing OK then moves it
 * to player.dat.corrupt, after which a new start and a forced save create a regular player.dat
 * beside it.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/DiskFiles.h"
#include "game/core/ProfileLoader.h"
#include "tests/game/level/GameManagerFixture.h"

namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::HasSubstr;

// 4 * 1024 * 1024 * 1024 = 4294967296, the number that the Sparse4GB case expects in the error
// text.
constexpr std::uintmax_t kSparseBytes = 4ull * 1024 * 1024 * 1024;

// What a file at a path is, in enough detail to tell that nothing changed it.
struct Shape {
    fs::file_type type = fs::file_type::none;
    std::uintmax_t size = 0;  // regular files only
    std::string target;       // symbolic links only

    bool operator==(const Shape&) const = default;
};

// symlink_status looks at the link itself, where status would follow it and report the target's
// type. Size and target are read only for the types that have them, so a pipe or folder is
// compared by type alone.
Shape ShapeOf(const fs::path& path) {
    Shape shape;
    shape.type = fs::symlink_status(path).type();
    if (shape.type == fs::file_type::regular) shape.size = fs::file_size(path);
    if (shape.type == fs::file_type::symlink) shape.target = fs::read_symlink(path).string();
    return shape;
}

struct SpecialSave {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* error;  // part of the logged error
    // Set where the failure depends on file permissions, which do not stop root from reading.
    bool needsNonRoot = false;
};

// A real data folder whose "player.dat" is no ordinary save, and the game manager reading it from disk.
class SaveOnDisk : public test::GameManagerFixture, public testing::WithParamInterface<SpecialSave> {
protected:
    // The process id keeps test programs that run at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("survival-special-save-" + std::to_string(::getpid()));
    fs::path save = folder / "player.dat";

    SaveOnDisk() {
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
        manager->SetFiles(std::make_shared<engine::DiskFiles>());
    }
    ~SaveOnDisk() override {
        if (fs::exists(save)) ::chmod(save.c_str(), 0644);
        fs::remove_all(folder);
    }
};

TEST_P(SaveOnDisk, GetsTheCorruptedBoxUnreadAndIsKeptAsideOnOk) {
    if (GetParam().needsNonRoot && ::geteuid() == 0)
        GTEST_SKIP() << "running as root, which reads a file of mode 000 like any other";
    GetParam().make(save);
    const Shape before = ShapeOf(save);

    EXPECT_FALSE(StartUp());
    ASSERT_TRUE(window->isOn());
    EXPECT_EQ(window->title(), "Save file is corrupted");
    EXPECT_THAT(world->log().Errors(), Contains(HasSubstr(GetParam().error)));
    EXPECT_EQ(ShapeOf(save), before);

    window->onConfirm().Invoke();
    ASSERT_TRUE(StartUp());
    // The same type, size and link target under the new name: a link has been kept as a link, not
    // replaced by what it points to.
    EXPECT_EQ(ShapeOf(folder / "player.dat.corrupt"), before);
    manager->AutoSave(true);
    EXPECT_EQ(ShapeOf(save).type, fs::file_type::regular);
    EXPECT_EQ(ShapeOf(folder / "player.dat.corrupt"), before);
}

INSTANTIATE_TEST_SUITE_P(
    SaveFile, SaveOnDisk,
    testing::Values(
        SpecialSave{"NamedPipe", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
                    "it is a named pipe, not a file"},
        SpecialSave{"Sparse4GB",
                    [](const fs::path& path) {
                        // One byte is written and the rest is a hole made by resize_file, so on
                        // file systems with sparse files the 4 GB take almost no space.
                        std::ofstream(path).put('{');
                        fs::resize_file(path, kSparseBytes);
                    },
                    "it holds 4294967296 bytes, more than 33554432"},
        SpecialSave{"JustOverTheLimit",
                    [](const fs::path& path) {
                        // One byte past the limit: 33554432 + 1 = 33554433. Spaces are enough, as
                        // the size is refused before the content matters.
                        std::ofstream(path) << std::string(game::ProfileLoader::kMaxBytes + 1, ' ');
                    },
                    "it holds 33554433 bytes, more than 33554432"},
        SpecialSave{"LinkToDevZero", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); },
                    "it is a device, not a file"},
        SpecialSave{"Mode000",
                    [](const fs::path& path) {
                        std::ofstream(path) << "{}";
                        ASSERT_EQ(::chmod(path.c_str(), 0), 0);
                    },
                    "Permission denied", true},
        SpecialSave{"Folder", [](const fs::path& path) { fs::create_directories(path / "inside"); },
                    "it is a folder, not a file"}),
    [](const testing::TestParamInfo<SpecialSave>& info) { return std::string(info.param.name); });

}  // namespace
