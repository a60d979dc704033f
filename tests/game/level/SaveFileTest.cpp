/*
 * Checks that a player's save survives damage, failed writes and crashes, using the fixture's file
 * store in which single operations can be made to fail. A save goes to player_next.dat first and
 * then replaces player.dat, so the faults are aimed at either the write or the replace. A test
 * typically writes a file, calls StartUp, injects a fault, saves, and then reads the files, the
 * log and the message window. After a simulated crash, files->Restart() comes before OpenScene()
 * and the next StartUp(), which together play the following run of the game.
 */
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
// Appears under kCorruptedTitle when OK was pressed but the damaged file could be neither copied
// nor moved, so pressing OK again repeats the attempt.
constexpr const char* kKeepFailureText =
    "Unable to keep a copy of the damaged saved game data, so nothing was reset.\r\nPlease check the "
    "write permissions of the game's data folder.\r\nClick OK to try again.";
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
        // Returned so that a test can later show that the file has not changed by a single byte.
        return text;
    }
};

TEST_F(SaveFile, FreshStartCreatesOneCharacterAndTheFirstSaveWritesIt) {
    ASSERT_TRUE(StartUp());
    ASSERT_EQ(manager->LocalPlayerProfile->CharacterProfiles.size(), 1u);
    // Starting up creates the character in memory only; the file appears with the first save.
    EXPECT_FALSE(Exists("player.dat"));
    manager->AutoSave(true);
    const engine::Json json = engine::Json::parse(SaveText());
    // Settings must come first in the written text. With keys sorted by name, CharacterProfiles
    // would stand before it.
    EXPECT_EQ(json.begin().key(), "Settings");
    EXPECT_EQ(json["version"], 3);
    EXPECT_EQ(json["hash"], manager->LocalPlayerProfile->GenerateHashCode(3));
    // std::stoi throws when the number does not fit an int, so this checks the range of the hash
    // as well as its form: "2147483648" would fail here with a 32-bit int.
    EXPECT_EQ(std::stoll(json["hash"].get<std::string>()), std::stoi(json["hash"].get<std::string>()));
    EXPECT_FALSE(Exists("player_next.dat"));
}

TEST_F(SaveFile, SecondStartLoadsTheSaveAndChangesNothing) {
    ASSERT_TRUE(StartUp());
    manager->AutoSave(true);
    const std::string written = SaveText();
    // The id is kept to tell the loaded character from a newly created one, which would pass the
    // check of the profile just as well.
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
    // A valid save with no characters is not damage: no window is asked for, and the missing
    // character is added to the loaded profile.
    game::LocalPlayerProfile empty;
    Write("player.dat", test::SaveText(empty));
    ASSERT_TRUE(StartUp());
    EXPECT_EQ(manager->LocalPlayerProfile->CharacterProfiles.size(), 1u);
    EXPECT_THAT(platform::Analytics::EventTexts(), Contains("NoCharacterProfile"));
}

struct Damage {
    const char* name;
    std::string text;
    // Only the part that follows "Unable to load profile: "; the test puts the two together.
    const char* error;
};

class DamagedSave : public SaveFile, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedSave, AsksThePlayerAndLeavesTheFileAlone) {
    Write("player.dat", GetParam().text);
    EXPECT_FALSE(StartUp(30));
    // With no profile in memory there is nothing to save, which is what protects the damaged file
    // from the saves further down.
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

// Takes a good save and replaces the value at a JSON pointer such as "/version". The stored hash
// is not computed again, so a changed WeaponSlot no longer matches it.
std::string ValidSaveWith(const char* pointer, engine::Json value) {
    auto profile = test::SampleProfile();
    engine::Json json = engine::Json::parse(test::SaveText(*profile));
    json[engine::Json::json_pointer(pointer)] = std::move(value);
    return json.dump();
}

// Truncated keeps the first 200 characters of a good save, which is no longer complete JSON. Deep
// is complete JSON, 5000 lists inside each other, and is refused for its nesting alone. Tampered
// parses and has a known version, so only the hash gives it away.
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

TEST_F(SaveFile, CorruptedBoxOkMovesTheFileAsideWhenItCannotBeCopied) {
    Write("player.dat", "garbage");
    EXPECT_FALSE(StartUp());
    files->FailNext(FileOp::Read, "player.dat");  // as for a file this user may not read
    window->onConfirm().Invoke();
    // Copying needs to read the file, so with the read failing it is renamed instead. That is why
    // player.dat is gone afterwards, and the next start finds no save and creates a new profile.
    EXPECT_EQ(File("player.dat.corrupt"), "garbage");
    EXPECT_FALSE(Exists("player.dat"));
    ASSERT_TRUE(StartUp());
    EXPECT_THAT(world->log().Warnings(), Contains(HasSubstr("moved it to /data/player.dat.corrupt")));
}

TEST_F(SaveFile, CorruptedBoxOkStartsNoProfileWhenTheFileCannotBeKept) {
    Write("player.dat", "garbage");
    EXPECT_FALSE(StartUp());
    files->FailNext(FileOp::Read, "player.dat");
    // Closes the second way as well: the failed read stops the copy and this stops the move. With
    // no copy kept, starting a new profile would lead to a save over the only data left, so the
    // manager must stay without one.
    files->FailNext(FileOp::Replace, "player.dat.corrupt");
    window->onConfirm().Invoke();
    EXPECT_EQ(manager->LocalPlayerProfile, nullptr);
    EXPECT_EQ(File("player.dat"), "garbage");
    EXPECT_FALSE(Exists("player.dat.corrupt"));
    EXPECT_THAT(world->log().Errors(), Contains(HasSubstr("not starting a new profile over it")));
    ASSERT_TRUE(window->isOn());
    EXPECT_EQ(window->title(), kCorruptedTitle);
    EXPECT_EQ(window->description(), kKeepFailureText);
    EXPECT_FALSE(StartUp(5));
    window->onConfirm().Invoke();  // tried again, now with a writable folder
    EXPECT_EQ(File("player.dat.corrupt"), "garbage");
    EXPECT_TRUE(StartUp());
}

TEST_F(SaveFile, CorruptedBoxCancelAfterAFailedKeepQuitsWithTheFileUntouched) {
    Write("player.dat", "garbage");
    EXPECT_FALSE(StartUp());
    files->FailNext(FileOp::Read, "player.dat");
    files->FailNext(FileOp::Replace, "player.dat.corrupt");
    window->onConfirm().Invoke();
    // The window shown after a failed attempt must still let the player leave, and leaving must
    // not touch the file.
    window->onCancel().Invoke();
    EXPECT_TRUE(engine::Runtime::QuitRequested());
    world->Step();
    EXPECT_EQ(File("player.dat"), "garbage");
}

TEST_F(SaveFile, EveryCorruptionKeepsItsOwnNumberedCopyUpToThree) {
    // Each round damages player.dat anew and presses OK. The first three go to .corrupt,
    // .corrupt.1 and .corrupt.2; the fourth finds all three names taken and replaces the last. So
    // "third" is lost while the two oldest copies stay.
    for (const std::string damaged : {"first", "second", "third", "fourth"}) {
        Write("player.dat", damaged);
        OpenScene();
        EXPECT_FALSE(StartUp());
        window->onConfirm().Invoke();
        ASSERT_TRUE(StartUp());
    }
    EXPECT_EQ(File("player.dat.corrupt"), "first");
    EXPECT_EQ(File("player.dat.corrupt.1"), "second");
    EXPECT_EQ(File("player.dat.corrupt.2"), "fourth");
    EXPECT_FALSE(Exists("player.dat.corrupt.3"));
}

TEST_F(SaveFile, DamagedSaveReplacedByACompleteNextFileIsKept) {
    WriteGoodSave();
    ASSERT_TRUE(StartUp());
    // The write of player_next.dat succeeds and the crash comes at the replace, so a complete next
    // file is left behind. Without the crash the manager would remove it after the failure.
    files->FailNext(FileOp::Replace, "player.dat", AfterFault::Crash);
    manager->AutoSave(true);
    files->Restart();
    Write("player.dat", "half a fil");
    OpenScene();
    ASSERT_TRUE(StartUp());
    EXPECT_EQ(File("player.dat.corrupt"), "half a fil");
    manager->AutoSave(true);
    // The second save must not disturb the copy put aside at start-up.
    EXPECT_EQ(File("player.dat.corrupt"), "half a fil");
}

TEST_F(SaveFile, QuitSaveHoldsThisRunsPlayTime) {
    ASSERT_TRUE(StartUp());
    // 60 * 60 = 3600 steps, which must add up to at least 60 seconds of play time in both the
    // global and the character's figures.
    world->Steps(60 * 60);
    engine::Application::Quit();
    world->Step();
    const engine::Json json = engine::Json::parse(SaveText());
    EXPECT_GE(json["GlobalStats"]["TotalTimePlayed"].get<float>(), 60.0f);
    EXPECT_GE(json["CharacterProfiles"][0]["PlayerStats"]["TimePlayed"].get<float>(), 60.0f);
}

TEST_F(SaveFile, FailedSaveAtQuitWaitsForTheRetryBeforeQuitting) {
    ASSERT_TRUE(StartUp());
    manager->ActiveProfile()->Name = "Kept at quit";
    files->FailNext(FileOp::Write, "player_next.dat");
    manager->Quit(true);
    // A quit through the manager waits when its save fails: the window offers the retry, and
    // frames go on until it is answered. The fault hits one write only, so OK saves the profile
    // and then completes the quit.
    EXPECT_FALSE(engine::Runtime::QuitRequested());
    ASSERT_TRUE(window->isOn());
    EXPECT_EQ(window->title(), kWriteTitle);
    world->Step();
    EXPECT_FALSE(engine::Runtime::QuitRequested());
    window->onConfirm().Invoke();
    EXPECT_THAT(SaveText(), HasSubstr("\"Kept at quit\""));
    EXPECT_TRUE(engine::Runtime::QuitRequested());
    world->Step();
    // Empty because the retry succeeded in the end; a failure that was made good must not reach
    // the exit code.
    EXPECT_TRUE(game::GameManager::ExitFailure().empty());
}

TEST_F(SaveFile, SaveFailingWhileTheApplicationQuitsIsLoggedForTheExitCode) {
    const std::string good = WriteGoodSave();
    ASSERT_TRUE(StartUp());
    manager->ActiveProfile()->Name = "Lost at quit";
    files->FailNext(FileOp::Write, "player_next.dat");
    // Unlike manager->Quit(true), this quit does not wait for an answer in the window. The failure
    // is therefore logged and kept in ExitFailure, and the earlier save stays on disk.
    engine::Application::Quit();
    world->Step();
    EXPECT_EQ(SaveText(), good);
    EXPECT_THAT(world->log().Errors(), Contains(HasSubstr("Unable to write profile: ")));
    EXPECT_THAT(game::GameManager::ExitFailure(), HasSubstr("the save at quit failed"));
}

TEST_F(SaveFile, CorruptedBoxCancelQuitsWithoutWriting) {
    Write("player.dat", "garbage");
    EXPECT_FALSE(StartUp());
    // Either the cancel button is visible or the window has no such button set.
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
    // Only 100 bytes reach player_next.dat before the crash. player.dat is replaced last, so it
    // still holds the earlier save, and the next start loads "Hero 1" from it instead of the
    // half-written name change.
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
    // No player.dat exists yet, only 50 bytes of a next file. That is an interrupted first save
    // and not a damaged one, so it is skipped with a warning and the player is not asked.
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
    // Here the next file is complete and player.dat is then damaged, so the start must fall back
    // to the next file. The name "Newer" exists only there, which shows where the profile came
    // from.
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
    // After a failure without a crash the manager cleans up, so no partial next file is left for a
    // later start to find.
    EXPECT_FALSE(Exists("player_next.dat"));
    EXPECT_THAT(world->log().Errors(), Contains(HasSubstr("Unable to write profile: ")));
    EXPECT_TRUE(window->isOn());
    EXPECT_EQ(window->title(), kWriteTitle);
    EXPECT_EQ(window->description(), kWriteText);
    // The game is running and nothing has to be decided, so the window offers only OK, which tries
    // the save again.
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
    // The write has already succeeded here and only the last step fails. The finished next file is
    // removed all the same, and OK has to write the profile again from memory.
    files->FailNext(FileOp::Replace, "player.dat");
    manager->AutoSave(true);
    EXPECT_EQ(SaveText(), good);
    EXPECT_FALSE(Exists("player_next.dat"));
    EXPECT_TRUE(window->isOn());
    window->onConfirm().Invoke();
    EXPECT_THAT(SaveText(), HasSubstr("\"Lost?\""));
}

}  // namespace
