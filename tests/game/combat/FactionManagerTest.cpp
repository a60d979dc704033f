/*
 * Checks how the faction manager settles the relation of two characters. One shared team means
 * friend; otherwise a relation already stored for the two teams wins, and only then does the
 * faction table decide, with hostile for a pair it does not hold. The fixture tests fill a table
 * through Relate and query characters made by Fighter, so the order of queries matters: the first
 * one for two teams fixes later answers. The last test reads the authored assets instead.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "game/core/Provider.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using game::UnitRelation;

class FactionManagerTest : public test::CombatFixture {
protected:
    std::shared_ptr<game::UnitFaction> bandits = Faction(11), raiders = Faction(12), traders = Faction(13);
};

TEST_F(FactionManagerTest, OneTeamIsFriendlyWhateverTheTableSays) {
    Relate(bandits, raiders, UnitRelation::Hostle);
    game::CharacterControl& a = Fighter("A", 1, bandits);
    game::CharacterControl& b = Fighter("B", 1, raiders);

    EXPECT_EQ(factions->GetUnitRelation(a, b), UnitRelation::Friend);
    // The same-team answer is given without storing anything, so it leaves no entry that could
    // affect later queries.
    EXPECT_TRUE(factions->TeamRelations.empty());
}

TEST_F(FactionManagerTest, TheTableAnswersInEitherOrderAndAMissingPairIsHostile) {
    Relate(bandits, raiders, UnitRelation::Neutral);
    Relate(traders, bandits, UnitRelation::Friend);
    game::CharacterControl& bandit = Fighter("Bandit", 1, bandits);
    game::CharacterControl& raider = Fighter("Raider", 2, raiders);
    game::CharacterControl& trader = Fighter("Trader", 3, traders);
    // Each fighter has its own team, so the four queries below concern four different team pairs
    // and none can be answered by a relation an earlier one stored. This fighter gets no faction.
    game::CharacterControl& loner = Fighter("Loner", 4);

    EXPECT_EQ(factions->GetUnitRelation(raider, bandit), UnitRelation::Neutral);
    EXPECT_EQ(factions->GetUnitRelation(bandit, trader), UnitRelation::Friend);
    EXPECT_EQ(factions->GetUnitRelation(raider, trader), UnitRelation::Hostle);
    EXPECT_EQ(factions->GetUnitRelation(loner, bandit), UnitRelation::Hostle);
}

TEST_F(FactionManagerTest, TheFirstPairMetDecidesForBothTeamsUntilTheLevelIsReset) {
    Relate(bandits, raiders, UnitRelation::Neutral);
    game::CharacterControl& bandit = Fighter("Bandit", 1, bandits);
    game::CharacterControl& raider = Fighter("Raider", 2, raiders);
    game::CharacterControl& traderOfTeam2 = Fighter("Trader", 2, traders);

    // This query must come first: it stores Neutral for teams 1 and 2, which the trader of team 2
    // then inherits.
    ASSERT_EQ(factions->GetUnitRelation(bandit, raider), UnitRelation::Neutral);
    // Bandits and traders are hostile in the table, but the teams already stand neutral.
    EXPECT_EQ(factions->GetUnitRelation(traderOfTeam2, bandit), UnitRelation::Neutral);

    // Set as (team 2, team 1) and read back as (1, 2). The count stays at 1 because both orders
    // share one entry.
    factions->SetTeamRelation(raider, bandit, UnitRelation::Hostle);
    EXPECT_EQ(factions->GetUnitRelation(bandit, traderOfTeam2), UnitRelation::Hostle);
    EXPECT_EQ(factions->TeamRelations.size(), 1u);

    // Initialize drops the stored Hostle, so the next query goes back to the table's Neutral.
    factions->Initialize();
    EXPECT_EQ(factions->GetUnitRelation(bandit, raider), UnitRelation::Neutral);
}

TEST_F(FactionManagerTest, SettingARelationWithinOneTeamDoesNothing) {
    game::CharacterControl& a = Fighter("A", 1, bandits);
    game::CharacterControl& b = Fighter("B", 1, bandits);
    factions->SetTeamRelation(a, b, UnitRelation::Hostle);
    EXPECT_TRUE(factions->TeamRelations.empty());
    EXPECT_EQ(factions->GetUnitRelation(a, b), UnitRelation::Friend);
}

TEST_F(FactionManagerTest, IsOfferedAsTheRelationServiceOfCharacters) {
    game::CharacterControl& bandit = Fighter("Bandit", 1, bandits);
    game::CharacterControl& raider = Fighter("Raider", 2, raiders);
    Relate(bandits, raiders, UnitRelation::Neutral);
    game::IUnitRelations* relations = game::Provider<game::IUnitRelations>::Get();
    ASSERT_EQ(relations, factions);
    // A pair absent from the table would be hostile, so false shows that the service really read
    // the Neutral row.
    EXPECT_FALSE(relations->IsHostile(bandit, raider));
}

TEST(FactionTableContent, GivesTheAuthoredRelationsInEitherOrder) {
    test::TestWorld world;
    game::RegisterCombatTypes();
    game::RegisterCharactersTypes();
    auto table = engine::Resources::Load<game::FactionManagerConfig>("Config/FactionManagerConfig");
    auto bandits = engine::Resources::Load<game::UnitFaction>("Factions/Bandits");
    auto raiders = engine::Resources::Load<game::UnitFaction>("Factions/Raiders");
    auto survivors = engine::Resources::Load<game::UnitFaction>("Factions/Survivors");
    ASSERT_NE(table, nullptr);
    ASSERT_NE(bandits, nullptr);
    ASSERT_NE(raiders, nullptr);
    ASSERT_NE(survivors, nullptr);

    // TableRelation takes factions, not characters, so teams and stored relations play no part
    // here.
    game::FactionManager& manager = world.Spawn<game::FactionManager>("Factions");
    manager.Config = table;
    EXPECT_EQ(manager.TableRelation({raiders, bandits}), UnitRelation::Neutral);
    EXPECT_EQ(manager.TableRelation({bandits, raiders}), UnitRelation::Neutral);
    EXPECT_EQ(manager.TableRelation({survivors, survivors}), UnitRelation::Friend);
    EXPECT_EQ(manager.TableRelation({survivors, bandits}), UnitRelation::Hostle);
    EXPECT_TRUE(world.log().Errors().empty());
}

}  // namespace
