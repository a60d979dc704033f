#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Json.h"
#include "engine/core/Runtime.h"
#include "tests/game/core/SaveTestData.h"
#include "tests/game/level/GameManagerFixture.h"

namespace {

using engine::AfterFault;
using engine::FileOp;
using testing::Contains;
using testing::HasSubstr;

constexpr const char* kCorruptedTitle = "Save file is corrupted";
constexpr const char* kCorruptedText =
    "Unable to read local saved game data.\r\nIf you click OK your local progress will be reset.";
constexpr const char* kWriteTitle = "Unable to write save data";
constexpr const char* kWriteText =
    "Unable to save game data.\r\nPlease check remaining disk space and write permissions.\r\nClick OK to "
    "try again.";

class SaveFile : public test::GameManagerFixture {
protected:
    // A good save on disk, as an earlier run left it.
    std::string WriteGoodSave() {
        auto profile = test::SampleProfile();
        const std::string text = test::SaveText(*profile);
        Write("player.dat", text);
        return text;
    }
};

TEST_F(SaveFile, FreshStartCreatesOneCharacterAndTheFirstSaveWritesIt) {
    ASSERT_TRUE(StartUp());
    ASSERT_EQ(manager->LocalPlayerProfile->CharacterProfiles.size(), 1u);
    EXPECT_FALSE(Exists("player.dat"));
    manager->AutoSave(true);
    const engine::Json json = engine::Json::parse(SaveText());
    EXPECT_EQ(json.begin().key(), "Settings");
    EXPECT_EQ(json["version"], 3);
    EXPECT_EQ(json["hash"], manager->LocalPlayerProfile->GenerateHashCode(3));
    EXPECT_EQ(std::stoll(json["hash"].get<std::string>()), std::stoi(json["hash"].get<std::string>()));
    EXPECT_FALSE(Exists("player_next.dat"));
}

TEST_F(SaveFile, SecondStartLoadsTheSaveAndChangesNothing) {
    ASSERT_TRUE(StartUp());
    manager->AutoSave(true);
    const std::string written = SaveText();
    const std::string id = manager->ActiveProfile()->Id;
    OpenScene();
    ASSERT_TRUE(StartUp());
    EXPECT_EQ(manager->ActiveProfile()->Id, id);
    EXPECT_TRUE(game::GameManager::ValidateProfile(*manager->LocalPlayerProfile));
    EXPECT_EQ(SaveText(), written);
    EXPECT_TRUE(world->log().Errors().empty());
}

TEST_F(SaveFile, QuitForcesASave) {
    ASSERT_TRUE(StartUp());
    manager->ActiveProfile()->Name = "Quitter";
    engine::Application::Quit();
    world->Step();
    EXPECT_THAT(SaveText(), HasSubstr("\"Quitter\""));
    EXPECT_THAT(platform::Analytics::EventTexts(), Contains("OnApplicationQuit"));
}

TEST_F(SaveFile, EmptyCharacterListGetsOneCharacter) {
    game::LocalPlayerProfile empty;
    Write("player.dat", test::SaveText(empty));
    ASSERT_TRUE(StartUp());
    EXPECT_EQ(manager->LocalPlayerProfile->CharacterProfiles.size(), 1u);
    EXPECT_THAT(platform::Analytics::EventTexts(), Contains("NoCharacterProfile"));
}

struct Damage {
    const char* name;
    std::string text;
    const char* error;
};

class DamagedSave : public SaveFile, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedSave, AsksThePlayerAndLeavesTheFileAlone) {
    Write("player.dat", GetParam().text);
    EXPECT_FALSE(StartUp(30));
    EXPECT_EQ(manager->LocalPlayerProfile, nullptr);
    EXPECT_TRUE(window->isOn());
    EXPECT_EQ(window->title(), kCorruptedTitle);
    EXPECT_EQ(window->description(), kCorruptedText);
    EXPECT_THAT(world->log().Errors(),
                Contains(HasSubstr(std::string("Unable to load profile: ") + GetParam().error)));
    EXPECT_THAT(platform::Analytics::EventTexts(), Contains(HasSubstr("LoadFromDiskError exception=")));
    // Saves while the box waits, and the forced save at quit, write nothing.
    manager->AutoSave(false);
    manager->AutoSave(true);
    engine::Application::Quit();
    world->Step();
    EXPECT_EQ(SaveText(), GetParam().text);
    EXPECT_FALSE(Exists("player.dat.corrupt"));
}

std::string ValidSaveWith(const char* pointer, engine::Json value) {
    auto profile = test::SampleProfile();
    engine::Json json = engine::Json::parse(test::SaveText(*profile));
    json[engine::Json::json_pointer(pointer)] = std::move(value);
    return json.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSave,
    testing::Values(
        Damage{"Empty", "", "player.dat: the file is not JSON"},
        Damage{"NotJson", "\x89PNG\r\n", "player.dat: the file is not JSON"},
        Damage{"Truncated", ValidSaveWith("/version", 3).substr(0, 200), "player.dat: the file is not JSON"},
        Damage{"VersionZero", ValidSaveWith("/version", 0), "Unsupported profile version 0."},
        Damage{"VersionFour", ValidSaveWith("/version", 4), "Unsupported profile version 4."},
        Damage{"Tampered", ValidSaveWith("/CharacterProfiles/0/WeaponSlot", 3),
               "Looks like the save data is corrupted!"},
        Damage{"Deep", std::string(5000, '[') + std::string(5000, ']'), "player.dat: lists and objects"}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(SaveFile, CorruptedBoxOkKeepsTheFileAsideAndStartsANewProfile) {
    const std::string damaged = "{\"version\":3";
    Write("player.dat", damaged);
    EXPECT_FALSE(StartUp());
    window->onConfirm().Invoke();
    EXPECT_FALSE(window->isOn());
    EXPECT_EQ(File("player.dat.corrupt"), damaged);
    ASSERT_TRUE(StartUp());
    EXPECT_EQ(manager->LocalPlayerProfile->CharacterProfiles.size(), 1u);
    manager->AutoSave(true);
    EXPECT_NE(SaveText(), damaged);
}

TEST_F(SaveFile, CorruptedBoxCancelQuitsWithoutWriting) {
    Write("player.dat", "garbage");
    EXPECT_FALSE(StartUp());
    EXPECT_TRUE(window->cancelButtonVisible() || window->cancelButton.Get() == nullptr);
    window->onCancel().Invoke();
    EXPECT_TRUE(engine::Runtime::QuitRequested());
    world->Step();
    EXPECT_EQ(SaveText(), "garbage");
    EXPECT_FALSE(Exists("player.dat.corrupt"));
}

TEST_F(SaveFile, WriteCutHalfWayLeavesTheLastSaveLoadable) {
    const std::string good = WriteGoodSave();
    ASSERT_TRUE(StartUp());
    manager->ActiveProfile()->Name = "Changed";
    files->CutNextWrite("player_next.dat", 100, AfterFault::Crash);
    manager->AutoSave(true);
    files->Restart();
    EXPECT_EQ(SaveText(), good);
    OpenScene();
    ASSERT_TRUE(StartUp());
    EXPECT_EQ(manager->ActiveProfile()->Name, "Hero 1");
    // The stale next file is overwritten by the next save.
    manager->AutoSave(true);
    EXPECT_FALSE(Exists("player_next.dat"));
    EXPECT_TRUE(world->log().Errors().empty());
}

TEST_F(SaveFile, FirstWriteCutHalfWayStartsANewProfileSilently) {
    ASSERT_TRUE(StartUp());
    files->CutNextWrite("player_next.dat", 50, AfterFault::Crash);
    manager->AutoSave(true);
    files->Restart();
    OpenScene();
    ASSERT_TRUE(StartUp());
    EXPECT_FALSE(window->isOn());
    EXPECT_THAT(world->log().Warnings(), Contains(HasSubstr("Ignoring /data/player_next.dat")));
}

TEST_F(SaveFile, CompleteNextFileLeftBeforeItsRenameIsUsed) {
    WriteGoodSave();
    ASSERT_TRUE(StartUp());
    manager->ActiveProfile()->Name = "Newer";
    files->FailNext(FileOp::Replace, "player.dat", AfterFault::Crash);
    manager->AutoSave(true);
    files->Restart();
    Write("player.dat", "half a fil");
    OpenScene();
    ASSERT_TRUE(StartUp());
    EXPECT_EQ(manager->ActiveProfile()->Name, "Newer");
    EXPECT_THAT(world->log().Warnings(), Contains(HasSubstr("using /data/player_next.dat")));
}

TEST_F(SaveFile, WriteFailureKeepsTheLastSaveAndRetriesOnOk) {
    const std::string good = WriteGoodSave();
    ASSERT_TRUE(StartUp());
    manager->ActiveProfile()->Name = "Retried";
    files->FailNext(FileOp::Write, "player_next.dat");
    manager->AutoSave(true);
    EXPECT_EQ(SaveText(), good);
    EXPECT_FALSE(Exists("player_next.dat"));
    EXPECT_THAT(world->log().Errors(), Contains(HasSubstr("Unable to write profile: ")));
    EXPECT_TRUE(window->isOn());
    EXPECT_EQ(window->title(), kWriteTitle);
    EXPECT_EQ(window->description(), kWriteText);
    EXPECT_FALSE(window->cancelButtonVisible());
    world->Step();  // the game goes on
    window->onConfirm().Invoke();
    EXPECT_THAT(SaveText(), HasSubstr("\"Retried\""));
    EXPECT_FALSE(window->isOn());
}

TEST_F(SaveFile, FailedReplaceKeepsTheLastSaveByteForByte) {
    const std::string good = WriteGoodSave();
    ASSERT_TRUE(StartUp());
    manager->ActiveProfile()->Name = "Lost?";
    files->FailNext(FileOp::Replace, "player.dat");
    manager->AutoSave(true);
    EXPECT_EQ(SaveText(), good);
    EXPECT_FALSE(Exists("player_next.dat"));
    EXPECT_TRUE(window->isOn());
    window->onConfirm().Invoke();
    EXPECT_THAT(SaveText(), HasSubstr("\"Lost?\""));
}

}  // namespace
