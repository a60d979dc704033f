/*
 * Puts a team 4 character beside a team 1 character and checks that team 4 gets a roster that
 * UpdateTeams ticks, while UpdateGameStatus leaves only team 1 in LiveTeams.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/level/LevelFixture.h"

namespace {

using testing::ElementsAre;

class LevelTeams : public test::LevelFixture {};

TEST_F(LevelTeams, AnotherTeamGetsARosterThatIsTickedButDecidesNoOutcome) {
    test::RecordingCharacter& wolf = AddCharacter("Wolf", 4, true);
    AddCharacter("Grunt", 1, true);
    world.Step();

    game::TeamStatus* roster = level->FindTeam(4);
    ASSERT_NE(roster, nullptr);
    ASSERT_EQ(roster->Characters.size(), 1u);
    EXPECT_EQ(roster->Characters.front().Get(), &wolf);
    // Drops the calls recorded during world.Step, so the UpdateManaged found below can only come
    // from UpdateTeams.
    world.ClearCalls();
    level->UpdateTeams();
    EXPECT_THAT(world.Calls(), testing::Contains("Wolf.UpdateManaged"));

    level->UpdateGameStatus();
    EXPECT_THAT(level->LiveTeams, ElementsAre(1));
}

}  // namespace
