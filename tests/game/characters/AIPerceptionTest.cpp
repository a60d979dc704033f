/*
 * Checks whom a character notices and chooses as its target, and how that changes its aggro range
 * and frenzy. Most tests spawn fighters around an observer, fill the fake damage log, force a
 * scoring with ScoreNow and read the target or the lists it leaves. ScoreNow first refreshes the
 * nearby characters with UpdateManaged and then scores them with UpdateTarget, and this order
 * matters because the second works on what the first gathered. The player's tests add a camera, as
 * an enemy has to be on screen to be targeted. Line of sight and aggro status are also called
 * directly, without a scoring.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CharacterTemplate.h"
#include "game/characters/ICharacterCamera.h"
#include "game/characters/IUnitRelations.h"
#include "tests/game/characters/AIFixture.h"

namespace {

using engine::Vector3;

// An enemy of the observer: where it stands and what it dealt the observer lately.
struct Placement {
    Vector3 at;
    // Zero puts no entry in the log, which then answers 0 for that pair.
    float dealt = 0.0f;
};

struct ScoringCase {
    std::string name;
    std::vector<Placement> enemies;
    bool wallAhead = false;  // a wall 3 m in front of the observer, 4 m wide
    bool alarmed = false;
    int chosen = -1;  // index into enemies; -1 for no target
};

// Cases differ in distance, damage share, cover and alarm, so each rule of the choice can be seen
// deciding on its own.
class TargetScoringTest : public test::AIFixture, public testing::WithParamInterface<ScoringCase> {};

// The observer stands at the origin facing +z; its enemies are of another team.
TEST_P(TargetScoringTest, ChoosesTheBestEnemyInSight) {
    const ScoringCase& c = GetParam();
    game::CharacterControl& observer = Fighter("Observer", 1, {});
    std::vector<game::CharacterControl*> enemies;
    for (std::size_t i = 0; i < c.enemies.size(); ++i) {
        enemies.push_back(&Fighter("Enemy" + std::to_string(i), 2, c.enemies[i].at));
        // The key is target first, source second: the observer is the one who was hurt. Swapped,
        // the log would answer 0 for the damage the scoring asks about.
        if (c.enemies[i].dealt > 0.0f) damage->done[{&observer, enemies.back()}] = c.enemies[i].dealt;
    }
    // The wall covers x from -2 to 2 at z = 3. The line to an enemy at (10, 0, 8) crosses there at
    // x = 3.75 and the one to (-8, 0, 10) at x = -2.4, so both pass beside it, while the line to
    // (0, 0, 5) runs into it.
    if (c.wallAhead) Wall({0.0f, 0.0f, 3.0f}, {4.0f, 4.0f, 0.2f});
    if (c.alarmed) observer.SetAlarm(0.0f, 10.0f, 10.0f);
    Frame();
    // Spawning ran frames in which the observer may already have chosen a target, before the later
    // enemies, the wall or the alarm existed. A forced scoring makes the choice depend on the
    // finished scene.
    ScoreNow(observer);
    EXPECT_EQ(observer.Target.Get(), c.chosen < 0 ? nullptr : enemies[static_cast<std::size_t>(c.chosen)]);
}

// In the case with three enemies, the first dealt most but is behind the wall. The other two are
// equally far away, sqrt(164) or about 12.8 m, so the 5 damage of the second decides. With equal
// scores the first in the roster is kept, and 21 m is just outside the default range of 20.
INSTANTIATE_TEST_SUITE_P(
    Perception, TargetScoringTest,
    testing::Values(ScoringCase{"TheNearestWinsWithoutDamage", {{{0, 0, 10}}, {{0, 0, 5}}}, false, false, 1},
                    ScoringCase{
                        "AllTheDamageBeatsNearness", {{{2, 0, 5}}, {{-2, 0, 12}, 10.0f}}, false, false, 1},
                    ScoringCase{"OtherBodiesDoNotBlock", {{{0, 0, 4}}, {{0, 0, 10}, 10.0f}}, false, false, 1},
                    ScoringCase{"AWallHidesTheNearerEnemy", {{{0, 0, 5}}, {{10, 0, 8}}}, true, false, 1},
                    ScoringCase{"AWallHidesTheOnlyEnemy", {{{0, 0, 5}}}, true, false, -1},
                    ScoringCase{"EqualScoresKeepTheFirstFound", {{{3, 0, 5}}, {{-3, 0, 5}}}, false, false, 0},
                    ScoringCase{"TheBestHiddenGivesWayToTheNextInSight",
                                {{{0, 0, 5}, 10.0f}, {{10, 0, 8}, 5.0f}, {{-8, 0, 10}}},
                                true,
                                false,
                                1},
                    ScoringCase{"ACalmOpponentDoesNotSeeBehind", {{{0, 0, -5}}}, false, false, -1},
                    ScoringCase{"AnAlarmedOpponentLooksAround", {{{0, 0, -5}}}, false, true, 0},
                    ScoringCase{"BeyondTheAggroRangeIsIgnored", {{{0, 0, 21}}}, false, false, -1}),
    [](const testing::TestParamInfo<ScoringCase>& info) { return info.param.name; });

// A held weapon weighs the distance beyond its reach: three times for a blade, twice for anything else.
// Near stands within reach and dealt nothing; Far, out of reach, dealt 60 % of the damage.
struct ReachCase {
    std::string name;
    game::WeaponType held;
    bool nearChosen;
};

class ReachTest : public test::AIFixture, public testing::WithParamInterface<ReachCase> {};

TEST_P(ReachTest, WeighsTheDistanceBeyondTheWeaponsReach) {
    game::CharacterControl& observer = Fighter("Observer", 1, {});
    game::CharacterControl& near = Fighter("Near", 2, {0, 0, 1.9f});
    game::CharacterControl& far = Fighter("Far", 2, {3, 0, 10});
    game::CharacterControl& away = Fighter("Away", 2, {0, 0, 60});
    damage->done[{&observer, &far}] = 6.0f;
    // Away is too far off to be chosen, but its 4 of the 10 damage points bring Far's share down
    // to 60 %.
    damage->done[{&observer, &away}] = 4.0f;
    Arm(observer, GetParam().held, {0, 2});
    // A target found in an earlier frame widens the range to 35, so it is put back to give both
    // weapons the same starting point.
    observer.Fields.AggroRange = 20.0f;
    ScoreNow(observer);
    EXPECT_EQ(observer.Target.Get(), GetParam().nearChosen ? &near : &far);
}

INSTANTIATE_TEST_SUITE_P(Perception, ReachTest,
                         testing::Values(ReachCase{"ABladeKeepsToItsReach", game::WeaponType::Melee, true},
                                         ReachCase{"AGunLooksFarther", game::WeaponType::Onehand, false}),
                         [](const testing::TestParamInfo<ReachCase>& info) { return info.param.name; });

class PerceptionTest : public test::AIFixture {};

TEST_F(PerceptionTest, ThreatModifiersMakeAnUnarmedEnemyTheLastChoice) {
    game::CharacterControl& observer = Fighter("Observer", 1, {});
    game::CharacterControl& unarmed = Fighter("Unarmed", 2, {0, 0, 3});
    game::CharacterControl& armed = Fighter("Armed", 2, {2, 0, 10});
    // Half the threat of a normal weapon, and more than three times as far away as the unarmed
    // enemy. It must still win once modifiers count, which puts the unarmed enemy lower yet.
    Arm(armed, game::WeaponType::Twohand, {1, 30}, 0.5f);
    // The first template leaves AccountForThreatModifiers at its default, and there the nearer
    // enemy wins. Nothing but the template changes between the two scorings.
    observer.CharacterTemplate = std::make_shared<game::CharacterTemplate>();
    ScoreNow(observer);
    EXPECT_EQ(observer.Target.Get(), &unarmed);
    auto wary = std::make_shared<game::CharacterTemplate>();
    wary->AccountForThreatModifiers = true;
    observer.CharacterTemplate = wary;
    ScoreNow(observer);
    EXPECT_EQ(observer.Target.Get(), &armed);
}

// Friends, by team or by the relations offered, are neighbours but never hostiles.
class TeamThreeIsFriendly final : public engine::Behaviour, public game::IUnitRelations {
public:
    // Only the other side's team is looked at, so this answers hostile even for a mate in the
    // observer's own team. That the mate is still no hostile shows that one's own team is ruled
    // out apart from these relations.
    bool IsHostile(const game::CharacterControl&, const game::CharacterControl& toward) override {
        return toward.StaticFields.Team != 3;
    }
};

TEST_F(PerceptionTest, NeighboursAreTheLivingNearbyAndHostilesTheEnemiesAmongThem) {
    game::IUnitRelations& relations = world.Spawn<TeamThreeIsFriendly>("Relations");
    // Set before the first fighter is spawned, so the frames run while spawning already use these
    // relations.
    game::Provider<game::IUnitRelations>::Set(relations);
    game::CharacterControl& observer = Fighter("Observer", 1, {});
    game::CharacterControl& mate = Fighter("Mate", 1, {1, 0, 0});
    game::CharacterControl& ally = Fighter("Ally", 3, {2, 0, 0});
    game::CharacterControl& enemy = Fighter("Enemy", 2, {0, 0, 5});
    game::CharacterControl& corpse = Fighter("Corpse", 2, {0, 0, 3});
    // The corpse is nearer than the living enemy, so counting it would show in the neighbours, the
    // hostiles and the target alike.
    corpse.Flags.IsDead = true;
    Fighter("Distant", 2, {0, 0, 30});
    ScoreNow(observer);
    std::vector<const game::CharacterControl*> neighbours;
    for (const auto& handle : observer.Neighbours)
        neighbours.push_back(handle.Get());
    // The observer is in its own list. Ally was spawned before Enemy but follows it, because team
    // 3 comes after team 2.
    EXPECT_EQ(neighbours, (std::vector<const game::CharacterControl*>{&observer, &mate, &enemy, &ally}))
        << "rosters in team order, each in joining order";
    ASSERT_EQ(observer.hostiles.size(), 1u);
    EXPECT_EQ(observer.hostiles.at(enemy.InstanceID).Get(), &enemy);
    ASSERT_EQ(observer.enemies.size(), 1u);
    EXPECT_EQ(observer.Target.Get(), &enemy);
}

// The nearby list of every character is gathered from one walk of the rosters a frame; changes made
// within the frame, to the rosters or to where someone stands, are seen by the next character's list.
TEST_F(PerceptionTest, TheNearbyListFollowsRosterChangesAndMovesWithinTheFrame) {
    game::CharacterControl& observer = Fighter("Observer", 1, {});
    game::CharacterControl& leaving = Fighter("Leaving", 2, {0, 0, 5});
    game::CharacterControl& walker = Fighter("Walker", 2, {0, 0, 30});
    game::CharacterControl& joining = Fighter("Joining", 2, {0, 0, 6});
    // The character still stands 6 m away but is on no roster, so the first list must not have it:
    // the list is built from the rosters and not from the scene.
    level->Teams.at(2).Remove(joining);
    // Refreshes the observer's list without running a frame, which keeps both calls below within
    // the same one.
    const auto nearby = [&observer] {
        observer.AiControl->UpdateManaged();
        std::vector<const game::CharacterControl*> found;
        for (const auto& handle : observer.AiControl->Characters)
            found.push_back(handle.Get());
        return found;
    };
    EXPECT_EQ(nearby(), (std::vector<const game::CharacterControl*>{&observer, &leaving}));
    level->Teams.at(2).Remove(leaving);
    level->Teams.at(2).Add(joining);
    walker.transform().SetPosition({0, 0, 4});
    // Joining comes last because adding it again put it at the end of the roster, while Walker
    // kept its earlier place and merely came into range.
    EXPECT_EQ(nearby(), (std::vector<const game::CharacterControl*>{&observer, &walker, &joining}));
}

TEST_F(PerceptionTest, InTheLevelsFirstTwoSecondsOnlyACharacterInCombatChoosesATarget) {
    game::CharacterControl& observer = Fighter("Observer", 1, {});
    game::CharacterControl& enemy = Fighter("Enemy", 2, {0, 0, 5});
    // Starts the two seconds over. The target is dropped as well, because the frames run while
    // spawning may have chosen the enemy before the clock was reset.
    level->State().StartTime = engine::Time::time();
    observer.Target.Reset();
    ScoreNow(observer);
    EXPECT_FALSE(observer.Target);
    // A hit at this moment puts the observer in combat, which lifts the wait although the level is
    // no older than before.
    observer.Timings.lastHit = engine::Time::time();
    ScoreNow(observer);
    EXPECT_EQ(observer.Target.Get(), &enemy);
}

TEST_F(PerceptionTest, BetweenScoringsTheTargetStaysAndAtTheNextOneTheLastIsRemembered) {
    game::CharacterControl& observer = Fighter("Observer", 1, {});
    game::CharacterControl& enemy = Fighter("Enemy", 2, {0, 0, 5});
    ScoreNow(observer);
    ASSERT_EQ(observer.Target.Get(), &enemy);
    enemy.Flags.IsDead = true;
    // Called without clearing EnemyCheck, unlike ScoreNow, so the next scoring is not due and even
    // a dead target is kept.
    observer.AiControl->UpdateTarget();
    EXPECT_EQ(observer.Target.Get(), &enemy) << "within 0.33 s nothing is scored again";
    enemy.Flags.IsDead = false;
    // The line to (1, 0, 6) crosses z = 3 at x = 0.5, behind the 4 m wide wall added below. The
    // enemy is thus alive and in range but hidden, and the place remembered is where it stands at
    // this scoring, not (0, 0, 5) where it was chosen.
    enemy.transform().SetPosition({1, 0, 6});
    damage->done.clear();
    Wall({0, 0, 3}, {4, 4, 0.2f});
    ScoreNow(observer);
    EXPECT_FALSE(observer.Target);
    EXPECT_EQ(observer.Fields.lastCharacterTarget.Get(), &enemy);
    EXPECT_EQ(observer.Fields.lastCharacterTargetSeen, Vector3(1, 0, 6));
}

TEST_F(PerceptionTest, WithoutAnEnemyInSightTheAuthoredAggroTargetOfAnotherTeamIsTaken) {
    game::CharacterControl& observer = Fighter("Observer", 1, {});
    game::CharacterControl& mate = Fighter("Mate", 1, {0, 0, 40});
    game::CharacterControl& far = Fighter("Far", 2, {0, 0, 40});
    // Both candidates stand at 40 m, outside the range, so neither can be found by scoring. The
    // mate is refused because of its team alone.
    observer.AggroTarget = &mate;
    ScoreNow(observer);
    EXPECT_FALSE(observer.Target);
    observer.AggroTarget = &far;
    ScoreNow(observer);
    EXPECT_EQ(observer.Target.Get(), &far);
}

TEST_F(PerceptionTest, HeadToHeadEnemiesCountAsMelee) {
    game::CharacterControl& observer = Fighter("Observer", 1, {});
    // Close is 0.9 m away and Closer about 0.71 m, and both count; the one at 3 m does not.
    Fighter("Close", 2, {0, 0, 0.9f});
    Fighter("Closer", 2, {0.5f, 0, 0.5f});
    Fighter("Away", 2, {0, 0, 3});
    ScoreNow(observer);
    EXPECT_EQ(observer.Fields.MeleeCount, 2);
    EXPECT_TRUE(observer.Flags.IsInMelee);
}

// The engine's hits come nearest first; the examination must not depend on it.
class LineOfSightTest : public test::AIFixture {
protected:
    // Casts a ray from head to head and hands the hits to SeesThrough in either order. Both
    // pointers have to be set by the test first. The ray runs a little past the enemy so that its
    // body is reached: at 6 m its length is sqrt(36 + 1), about 6.08 m.
    bool Sees(bool reversed) {
        const float sqrDistance = Vector3::SqrDistance(observer->HeadPosition(), enemy->HeadPosition());
        std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(
            engine::Ray(observer->HeadPosition(),
                        (enemy->HeadPosition() - observer->HeadPosition()).Normalized()),
            std::sqrt(sqrDistance + 1.0f));
        if (reversed) std::reverse(hits.begin(), hits.end());
        return game::AIControl::SeesThrough(hits, *observer, *enemy, sqrDistance);
    }
    game::CharacterControl* observer = nullptr;
    game::CharacterControl* enemy = nullptr;
};

TEST_F(LineOfSightTest, AWallBeforeTheEnemyBlocksWhateverTheOrderOfTheHits) {
    observer = &Fighter("Observer", 1, {});
    enemy = &Fighter("Enemy", 2, {0, 0, 6});
    Wall({0, 0, 3}, {4, 4, 0.2f});
    // Nearest first, the wall comes before the enemy's body; reversed, the body comes first. An
    // examination that stopped at the enemy's body would answer differently for the two.
    EXPECT_FALSE(Sees(false));
    EXPECT_FALSE(Sees(true));
}

TEST_F(LineOfSightTest, AWallBehindTheEnemyDoesNotBlock) {
    observer = &Fighter("Observer", 1, {});
    enemy = &Fighter("Enemy", 2, {0, 0, 6});
    Wall({0, 0, 6.5f}, {4, 4, 0.2f});
    EXPECT_TRUE(Sees(false));
    EXPECT_TRUE(Sees(true));
}

// The player's camera looks along +z from behind the origin; what lies ahead of it is on screen.
class ForwardCamera final : public engine::Behaviour, public game::ICharacterCamera {
public:
    Vector3 TransformDirection(float forward, float right, float scale) const override {
        return Vector3(right, 0, forward) * scale;
    }
    Vector3 PlanarForward() const override { return {0, 0, 1}; }
    void ResetManualLookY() override {}
    // Only the depth of the centre counts: an enemy at z = 8 is on screen however far to the side,
    // and one at z = -3 is not.
    bool IsVisible(const engine::Bounds& bounds) const override { return bounds.center.z > -1.0f; }
    bool NoAutoForward() const override { return false; }
    bool RotateCharacterToMoveVector() const override { return false; }
    float SmoothNoTarget() const override { return 1.0f; }
    float SmoothRelaxed() const override { return 1.0f; }
    float SmoothManualAim() const override { return 1.0f; }
    float CameraShakeScale() const override { return 1.0f; }
};

class PlayerTargetTest : public test::AIFixture {
protected:
    void SetUp() override {
        AIFixture::SetUp();
        // Registered before the player is spawned, since the frame that Fighter runs may already
        // look for a camera.
        game::Provider<game::ICharacterCamera>::Set(world.Spawn<ForwardCamera>("Camera"));
        player = &Fighter("Player", 0, {}, false);
    }
    // An enemy whose body the camera can see.
    game::CharacterControl& Shown(const std::string& name, Vector3 at) {
        // Uses MakeCharacter and not Fighter, so that the tag and the renderer are in place before
        // the enemy's first frame. The character must have a hit box, because front() on an empty
        // list is undefined.
        game::CharacterControl& enemy = MakeCharacter(name, 1, true, at, true);
        engine::GameObject& body = enemy.CharacterHitBoxes.front()->gameObject();
        body.SetTag("Body");
        body.AddComponent<engine::MeshRenderer>();
        Frame();
        return enemy;
    }
    game::CharacterControl* player = nullptr;
};

TEST_F(PlayerTargetTest, OnlyEnemiesOnScreenAreTargeted) {
    // At 3 m this enemy is much nearer than the other, about 8.5 m away, so it would be the
    // natural choice if the screen did not matter.
    Shown("Behind", {0, 0, -3});
    game::CharacterControl& ahead = Shown("Ahead", {3, 0, 8});
    ScoreNow(*player);
    EXPECT_EQ(player->Target.Get(), &ahead);
}

// With the damage dealt by someone else, both shares are 0; the weight of the camera's line must still
// favour the enemy on it.
TEST_F(PlayerTargetTest, TheEnemyOnTheCamerasLineIsPreferredWhateverTheShares) {
    Shown("Aside", {4, 0, 4});
    game::CharacterControl& onLine = Shown("OnLine", {0, 0, 10});
    game::CharacterControl& unseen = Shown("Unseen", {0, 0, -5});
    // The enemy off screen dealt all 10 points, which leaves 0 of 10 for each of the two that can
    // be chosen. Clearing the log further down makes the total itself 0, the other way to have no
    // shares.
    damage->done[{player, &unseen}] = 10.0f;
    ScoreNow(*player);
    EXPECT_EQ(player->Target.Get(), &onLine);
    damage->done.clear();
    ScoreNow(*player);
    EXPECT_EQ(player->Target.Get(), &onLine);
}

TEST_F(PlayerTargetTest, WhileStrikingTheEnemyJustBashedCountsDouble) {
    Shown("Near", {0, 0, 2});
    game::CharacterControl& bashed = Shown("Bashed", {2, 0, 9});
    const float now = engine::Time::time();
    // The bonus needs three things together: the player is still striking, the enemy was bashed
    // just now, and the bash came from this player. With them the enemy about 9.2 m away beats the
    // one at 2 m.
    player->Timings.weaponMeleeTime = now + 1.0f;
    bashed.Timings.meleeVictimTime = now + 1.0f;
    bashed.Fields.meleeVictimSource = player->InstanceID;
    ScoreNow(*player);
    EXPECT_EQ(player->Target.Get(), &bashed);
}

// Aggro range and frenzy.
class AggroStatusTest : public test::AIFixture {};

TEST_F(AggroStatusTest,
       ACalmOpponentReturnsToTheDefaultRangeAndForgetsItsAggroTargetTheCalmPlayerKeepsTheLarge) {
    game::CharacterControl& opponent = Fighter("Opponent", 1, {});
    // The characters stand at least 40 m apart, so none draws another into a fight and both calls
    // see a calm character. The player's range is never set here; 35 is what the update gives it.
    game::CharacterControl& player = Fighter("Player", 0, {0, 0, -40}, false);
    game::CharacterControl& other = Fighter("Other", 2, {0, 0, 50});
    opponent.SetAggroRange(35.0f);
    opponent.AggroTarget = &other;
    opponent.AiControl->UpdateAggroStatus();
    player.AiControl->UpdateAggroStatus();
    EXPECT_EQ(opponent.Fields.AggroRange, 20.0f);
    EXPECT_FALSE(opponent.AggroTarget);
    EXPECT_EQ(player.Fields.AggroRange, 35.0f);
}

TEST_F(AggroStatusTest, ATargetWidensTheRangeOfTheCharacterAndOfItsMatesNearby) {
    game::CharacterControl& opponent = Fighter("Opponent", 1, {});
    game::CharacterControl& mate = Fighter("Mate", 1, {3, 0, 0});
    game::CharacterControl& enemy = Fighter("Enemy", 2, {0, 0, 5});
    // Fills the list of nearby characters, in which the update below finds the mates to warn. The
    // target is set afterwards, so no scoring can replace it.
    opponent.AiControl->UpdateManaged();
    opponent.Target = &enemy;
    opponent.AiControl->UpdateAggroStatus();
    EXPECT_EQ(opponent.Fields.AggroRange, 35.0f);
    EXPECT_EQ(mate.Fields.AggroRange, 35.0f);
    // The enemy is near as well but of another team, so the widening does not reach it.
    EXPECT_EQ(enemy.Fields.AggroRange, 20.0f);
}

struct FrenzyCase {
    std::string name;
    bool canGoFrenzy;
    float health;  // of 100
    bool targeted;
    bool menu;
    bool frenzy;
};

class FrenzyTest : public test::AIFixture, public testing::WithParamInterface<FrenzyCase> {};

TEST_P(FrenzyTest, FollowsTheHealthThresholdAndTheFight) {
    const FrenzyCase& c = GetParam();
    game::CharacterControl& opponent = Fighter("Opponent", 1, {});
    // At 30 m the enemy is outside the default range, so the frames run while spawning give the
    // opponent no target and only the case decides whether it has one.
    game::CharacterControl& enemy = Fighter("Enemy", 2, {0, 0, 30});
    opponent.CharacterTemplate = std::make_shared<game::CharacterTemplate>();  // frenzy above 30 %
    opponent.StaticFlags.CanGoFrenzy = c.canGoFrenzy;
    opponent.StaticFields.MaxHealth = 100.0f;
    opponent.StaticFields.Health = c.health;
    if (c.targeted) opponent.Target = &enemy;
    // The menu overrides the other conditions: its case has the wrong kind of character, 10 health
    // and no target, and still expects frenzy.
    if (c.menu) level->SetGameStatus(game::GameStatus::Menu);
    opponent.AiControl->UpdateAggroStatus();
    EXPECT_EQ(opponent.Flags.Frenzy, c.frenzy);
}

// The threshold is tried from both sides, 31 and 29.9 of 100 against 30 %. The calm case and the
// wrong kind have full health, so health cannot be what stops them.
INSTANTIATE_TEST_SUITE_P(Perception, FrenzyTest,
                         testing::Values(FrenzyCase{"HealthyWithATarget", true, 31.0f, true, false, true},
                                         FrenzyCase{"BelowTheThreshold", true, 29.9f, true, false, false},
                                         FrenzyCase{"HealthyButCalm", true, 100.0f, false, false, false},
                                         FrenzyCase{"NotTheKind", false, 100.0f, true, false, false},
                                         FrenzyCase{"EveryoneInTheMenu", false, 10.0f, false, true, true}),
                         [](const testing::TestParamInfo<FrenzyCase>& info) { return info.param.name; });

}  // namespace
