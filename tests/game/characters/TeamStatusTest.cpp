/*
 * Checks what a single TeamStatus::Update does with its members: it ticks them, drops those that
 * are gone, adds up health, picks a leader and marks changes. Member spawns a character that
 * merely counts its ticks and adds it to the team. The tests then alter flags or end members, call
 * Update by hand and read the results from the team's fields and the characters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/characters/CharacterControl.h"
#include "game/characters/TeamStatus.h"
#include "tests/support/TestWorld.h"

namespace {

class CountingCharacter final : public game::CharacterControl {
public:
    int ticks = 0;
    // Replaces the character's own update, so none of its logic runs and the counter shows just
    // the calls made by the team.
    void UpdateManaged() override { ++ticks; }
};

class TeamStatusTest : public testing::Test {
protected:
    CountingCharacter& Member(const std::string& name, bool ai, float health) {
        auto& character = world.Spawn<CountingCharacter>(name);
        character.Flags.IsAI = ai;
        character.StaticFields.Health = health;
        team.Add(character);
        return character;
    }
    test::TestWorld world;
    game::TeamStatus team;
};

TEST_F(TeamStatusTest, TicksActiveMembersAndKeepsInactiveOnesUnticked) {
    CountingCharacter& awake = Member("Awake", true, 10.0f);
    CountingCharacter& asleep = Member("Asleep", true, 5.0f);
    asleep.gameObject().SetActive(false);

    team.Update();

    EXPECT_EQ(awake.ticks, 1);
    EXPECT_EQ(asleep.ticks, 0);
    EXPECT_EQ(team.Characters.size(), 2u);
    // The sleeping member is skipped for the tick but not for the sum: 10 + 5 = 15.
    EXPECT_EQ(team.TotalHealth, 15.0f);
}

TEST_F(TeamStatusTest, DropsFinishedAndDestroyedMembers) {
    Member("Finished", true, 0.0f).Flags.IsDestroyed = true;
    CountingCharacter& gone = Member("Gone", true, 1.0f);
    Member("Left", true, 2.0f);
    // Destroys the object at once, so the team still lists a dead member when Update begins.
    // `gone` must not be used after this.
    engine::Object::DestroyImmediate(&gone.gameObject());

    team.Update();

    ASSERT_EQ(team.Characters.size(), 1u);
    EXPECT_EQ(team.Characters.front()->gameObject().name(), "Left");
    EXPECT_EQ(team.TotalHealth, 2.0f);
}

TEST_F(TeamStatusTest, TheLastLeaderOrNonAiMemberLeadsAndThePlayerIsSeen) {
    Member("Player", false, 1.0f);
    Member("Grunt", true, 1.0f);
    CountingCharacter& chief = Member("Chief", true, 1.0f);
    // The player, without AI, would lead as well but was added first, so the chief's later claim
    // wins. The grunt has no claim.
    chief.StaticFlags.IsTeamLeader = true;

    team.Update();

    EXPECT_TRUE(team.HasPlayer);
    EXPECT_EQ(team.TeamLeader.Get(), &chief);
}

TEST_F(TeamStatusTest, AChangeOfMemberCountMarksEveryMember) {
    CountingCharacter& first = Member("First", true, 1.0f);
    team.Update();
    // Cleared by hand to show that a second Update with the same member count leaves it alone.
    first.Flags.IsTeamStateChanged = false;
    team.Update();
    EXPECT_FALSE(first.Flags.IsTeamStateChanged);

    CountingCharacter& second = Member("Second", true, 1.0f);
    team.Update();
    // The count went from 1 to 2, so the member that was there before is marked along with the new
    // one.
    EXPECT_TRUE(first.Flags.IsTeamStateChanged);
    EXPECT_TRUE(second.Flags.IsTeamStateChanged);
}

}  // namespace
