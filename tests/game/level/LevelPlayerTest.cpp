/*
 * Follows the player through the level: which character is chosen, how it receives the active
 * profile's records, what its placement does after a death, and how it is changed or leaves. Tests
 * add characters and step the world before the level looks for a player. Binding happens once, on
 * the way into the menu, and isPlayerInitialized records it. Death lives in two places, the
 * player's own flag and the character's world map, and several tests check how one is carried over
 * to the other.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/CharacterProfile.h"
#include "platform/analytics/Analytics.h"
#include "tests/game/level/ZoneEntryFixture.h"

namespace {

using game::GameStatus;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class LevelPlayer : public test::ZoneEntryFixture {
protected:
    // Gives the event names in the order they were recorded. User properties share the same record
    // list and are left out, so that exact matches see events alone.
    static std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const platform::AnalyticsRecord& record : platform::Analytics::Records())
            if (!record.userProperty) names.push_back(record.name);
        return names;
    }
};

// The second argument of AddCharacter is the team and the third marks an AI. Ally and LaterAlly
// are skipped as AI and Opponent as a member of team 1; of the two left, Second comes after First
// and wins.
TEST_F(LevelPlayer, ThePlayerIsTheLastMemberOfTheFirstTeamThatIsNotAi) {
    AddCharacter("Ally", 0, true);
    test::RecordingCharacter& first = AddCharacter("First", 0, false);
    test::RecordingCharacter& second = AddCharacter("Second", 0, false);
    AddCharacter("LaterAlly", 0, true);
    AddCharacter("Opponent", 1, false);
    world.Step();
    level->SetActivePlayer();
    EXPECT_EQ(level->Player.Get(), &second);
    (void)first;
    level->Teams.at(0).Characters.clear();
    level->SetActivePlayer();
    EXPECT_EQ(level->Player.Get(), &second);  // no candidate: unchanged
}

TEST_F(LevelPlayer, BindingGivesThePlayerTheActiveCharactersRecordsOnce) {
    // The values are set before EnterMenu because binding copies them from the profile to the
    // player.
    character->Health = 42.0f;
    character->Indicators.Hunger = 0.25f;
    test::RecordingCharacter& player = AddCharacter("Player", 0, false);
    world.Step();
    EnterMenu();
    ASSERT_TRUE(level->isPlayerInitialized);
    EXPECT_EQ(player.CharacterProfile, character);
    EXPECT_TRUE(character->IsInitialized);
    EXPECT_EQ(level->worldMap(), &character->WorldMap);
    EXPECT_EQ(player.StaticFields.Health, 42.0f);
    EXPECT_EQ(player.Indicators.Hunger, 0.25f);

    // A repeated InitPlayer must not copy again. If it did, the profile's 42 would replace the 10
    // and undo the damage taken since.
    player.StaticFields.Health = 10.0f;
    level->InitPlayer();
    EXPECT_EQ(player.StaticFields.Health, 10.0f);
}

TEST_F(LevelPlayer, ABoundPlayersLookIsResetAgainOnlyInTheMenu) {
    test::RecordingCharacter& player = AddCharacter("Player", 0, false);
    world.Step();
    EnterMenu();
    ASSERT_TRUE(level->isPlayerInitialized);
    // In the menu even a bound player is turned back to the front; on the map the same call leaves
    // the yaw of 20 degrees alone.
    level->SetGameStatus(GameStatus::Menu);
    player.Fields.lookRotation = {10.0f, 20.0f, 0.0f};
    level->InitPlayer();
    EXPECT_EQ(player.Fields.lookRotation, engine::Vector3::Zero());

    level->SetGameStatus(GameStatus::Map);
    player.Fields.lookRotation = {10.0f, 20.0f, 0.0f};
    level->InitPlayer();
    EXPECT_EQ(player.Fields.lookRotation.y, 20.0f);
}

TEST_F(LevelPlayer, WithoutAnActiveCharacterThePlayerStaysUnboundWithAnError) {
    // The profile holds a single character, at index 0, so index 3 selects nothing.
    manager->LocalPlayerProfile->ActiveCharacter = 3;
    AddCharacter("Player", 0, false);
    world.Step();
    EnterMenu();
    EXPECT_FALSE(level->isPlayerInitialized);
    EXPECT_EQ(level->worldMap(), nullptr);
    EXPECT_THAT(world.log().Errors(), testing::Contains(HasSubstr("no active character")));
}

// One state of death before the placement and what must follow from it.
struct SpawnCase {
    const char* name;
    bool mapDead;
    // Decides whether a dead character is revived or goes on as a ghost.
    bool permanentDeath;
    const char* event;  // the analytics event of the way back, or "" for a plain start
    // Stays true only for the ghost, which can move although its world map still counts it as
    // dead.
    bool staysMapDead;
    bool diedBefore = false;    // the world map holds the place of an earlier death
    float healthShare = -1.0f;  // of the maximum after the placement; below 0: not checked
};

class LevelPlayerSpawned : public LevelPlayer, public testing::WithParamInterface<SpawnCase> {};

TEST_P(LevelPlayerSpawned, ThePlacedPlayerStartsRevivesOrWalksAsAGhost) {
    const SpawnCase& c = GetParam();
    test::RecordingCharacter& player = PlayIn(forest, wilds);
    character->WorldMap.IsDead = c.mapDead;
    character->IsPermanentDeath = c.permanentDeath;
    // Flag and world map are set alike, as they would be after a death. In every case the
    // placement has to clear the flag, even for the ghost.
    player.Flags.IsDead = c.mapDead;
    if (c.diedBefore) character->WorldMap.DeathPosition = engine::Vector3(0.2f, 0.0f, -0.4f);
    // Removes the events of starting the level, so only those of the placement are compared.
    platform::Analytics::ClearRecords();
    level->OnPlayerSpawned();
    EXPECT_FALSE(player.IsDead());
    EXPECT_EQ(character->WorldMap.IsDead, c.staysMapDead);
    if (c.healthShare >= 0.0f) {
        // With a maximum of 100, a share of 0.05 means 5 health and a share of 1 means 100.
        EXPECT_FLOAT_EQ(player.StaticFields.Health, player.StaticFields.MaxHealth * c.healthShare);
    }
    const std::vector<std::string> events = Events();
    if (std::string(c.event).empty()) {
        EXPECT_THAT(events, IsEmpty());
    } else {
        EXPECT_THAT(events, ElementsAre(c.event));
    }
}

// A new character's world map starts dead, so its first placement is a revival, at full health since it
// never died; a character that died before comes back with a revival's share.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelPlayerSpawned,
    testing::Values(SpawnCase{"Alive", false, false, "", false},
                    SpawnCase{"NewCharacterRevivesAtFullHealth", true, false, "RevivePlayer", false, false,
                              1.0f},
                    SpawnCase{"DeadRevivesWithAShare", true, false, "RevivePlayer", false, true, 0.05f},
                    SpawnCase{"PermanentlyDeadIsAGhost", true, true, "Graveyard", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelPlayer, ChangingCharacterChoosesItAfterHalfASecondOfRealTime) {
    // Makes index 1 exist; the fixture's profile has only index 0.
    manager->LocalPlayerProfile->CharacterProfiles.push_back(std::make_shared<game::CharacterProfile>());
    PlayIn(forest, wilds);
    level->ChangeCharacter(1);
    // The old player is let go at once, while the choice itself waits for the delay.
    EXPECT_FALSE(level->Player);
    // Ten steps must fall short of the half second and forty in all must pass it, which holds for
    // steps between 0.0125 and 0.05 seconds. Changing the step length of the world means checking
    // these counts.
    world.Steps(10);
    EXPECT_EQ(manager->LocalPlayerProfile->ActiveCharacter, 0);
    world.Steps(30);
    EXPECT_EQ(manager->LocalPlayerProfile->ActiveCharacter, 1);
    // The binding is dropped too, so that the next InitPlayer can copy the new character's
    // records.
    EXPECT_FALSE(level->isPlayerInitialized);
}

TEST_F(LevelPlayer, ChangingToACharacterNotInTheProfileKeepsTheActiveOne) {
    PlayIn(forest, wilds);
    level->ChangeCharacter(4);
    // The wait covers the whole delay, so an unchanged index means the request was refused and not
    // merely pending.
    world.Steps(40);
    EXPECT_EQ(manager->LocalPlayerProfile->ActiveCharacter, 0);
    EXPECT_THAT(world.log().Errors(), testing::Contains(HasSubstr("no character 4")));
}

TEST_F(LevelPlayer, LeavingTheLevelCommitsTheDeathAndGoesToTheMapThroughRestart) {
    test::RecordingCharacter& player = PlayIn(forest, wilds);
    level->SetGameStatus(GameStatus::Playing);
    player.Flags.IsDead = true;
    level->SetIsPaused(true);
    platform::Analytics::ClearRecords();
    // One call has to lift the pause, write the player's death to the world map and pass through
    // Restart to Map. Without the death on the world map, the next placement would treat the
    // character as alive.
    level->ButtonRestartLevel();
    EXPECT_EQ(level->GameStatus(), GameStatus::Map);
    EXPECT_FALSE(level->IsPaused());
    EXPECT_TRUE(character->WorldMap.IsDead);
    const std::vector<std::string> events = Events();
    // A status is reported when it is left, hence Playing and Restart but not Map. Other events
    // may come between, so only their presence is checked.
    EXPECT_THAT(events, testing::IsSupersetOf({"Playing", "Restart"}));
}

}  // namespace
