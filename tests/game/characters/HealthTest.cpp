/*
 * Follows characters through hits, death, the ragdoll's fall and revival, and checks what a
 * committed death writes into the player's profile. The tests call the character's methods
 * directly and step frames where an effect needs time to pass. Results are read from the
 * character, the shared profile, the team rosters, the log and the recorded analytics events.
 * Committing a death also needs a level that gives the difficulty, the corpse's place and a
 * respawn area; a fake level supplies these, and its settings choose the case. Death has to come
 * before the commit or the revival that a test is about.
 */
#include <cmath>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/characters/ICharacterLevel.h"
#include "game/characters/IRespawnPlaces.h"
#include "game/core/CharacterProfile.h"
#include "game/core/GameDifficultySetting.h"
#include "game/core/Location.h"
#include "game/core/Provider.h"
#include "platform/analytics/Analytics.h"
#include "tests/game/characters/CharacterFixture.h"

namespace {

// The level's side of a death: its difficulty, and a survivor camp and a graveyard (or none).
class FakeDeathLevel final : public engine::Behaviour,
                             public game::ICharacterLevel,
                             public game::IRespawnPlaces {
public:
    game::GameDifficultySetting difficulty;
    bool hasRespawnAreas = true;
    engine::Vector3 camp{5.0f, 0.0f, 5.0f}, graveyard{-7.0f, 0.0f, 1.0f};
    int respawnRequests = 0;

    // Publishes this one object under both interfaces, so a committed death reads its difficulty
    // and asks for its respawn area here.
    void Awake() override {
        game::Provider<game::ICharacterLevel>::Set(*this);
        game::Provider<game::IRespawnPlaces>::Set(*this);
    }
    engine::Transform* CharacterParent(bool) override { return nullptr; }
    const game::GameDifficultySetting* LevelDifficulty() const override { return &difficulty; }
    void AddUnparentedObject(engine::GameObject&) override {}
    void FillCorpsePlace(game::Location& place) const override {
        place.Scene = "Forest";
        place.Seed = 77;
    }
    bool MoveToRespawnArea(bool toGraveyard, const engine::Vector3&, engine::Vector3& areaPosition) override {
        // Counted before the refusal, so a request that finds no area is counted as well.
        ++respawnRequests;
        // A refusal leaves `areaPosition` untouched, so the caller must go by the return value.
        if (!hasRespawnAreas) return false;
        areaPosition = toGraveyard ? graveyard : camp;
        return true;
    }
};

// Gives the tests a player with a saved profile, or a character with a single ragdoll part whose
// rigid body stays reachable through `body`.
class HealthTest : public test::CharacterFixture {
protected:
    // The records are static and outlive a test, so they are emptied first; otherwise the
    // comparisons with a whole event list would see events of earlier tests.
    HealthTest() { platform::Analytics::ClearRecords(); }

    // A character with one ragdoll body part, its chest (a rigid body under it on `layer`, 0 or 18).
    game::CharacterControl& WithRagdoll(const std::string& name, int team, bool ai, int layer = 0) {
        engine::GameObject& object = world.Spawn(name);
        engine::GameObject& part = world.Spawn(name + "Chest");
        part.SetLayer(layer);
        part.transform().SetParent(&object.transform(), false);
        // The collider and the rigid body are in place before the character is added, and the
        // frame below lets it start with them; the tests then expect one hit box and a kinematic
        // body.
        part.AddComponent<engine::SphereCollider>();
        body = part.AddComponent<engine::Rigidbody>();
        game::CharacterControl& character = *object.AddComponent<game::CharacterControl>();
        character.StaticFields.Team = team;
        character.Flags.IsAI = ai;
        character.ChestRigidBody = body;  // no rig: the one part stands for the chest
        Frame();
        return character;
    }

    game::CharacterControl& Player() {
        game::CharacterControl& player = MakeCharacter("Player", 0, false);
        Frame();
        // Attached after the first frame and shared with the test, which reads the results of a
        // death or a revival from it. The maximum of 100 makes percentages of health easy to read.
        player.CharacterProfile = profile;
        player.StaticFields.MaxHealth = 100.0f;
        player.StaticFields.Health = 100.0f;
        return player;
    }

    std::shared_ptr<game::CharacterProfile> profile = std::make_shared<game::CharacterProfile>();
    // Set by WithRagdoll and null in tests that do not call it; the world's object owns the body.
    engine::Rigidbody* body = nullptr;
};

TEST_F(HealthTest, DeathCountsOnceCreditsTheSlayerAndReportsTheUnit) {
    game::CharacterControl& player = Player();
    game::CharacterControl& raider = MakeCharacter("Raider", 1, true);
    const float now = Frame();
    raider.Fields.Slayer = &player;

    raider.Death();
    // The raider is already dead here, so this call must add neither a second kill nor a second
    // event.
    raider.Death();

    EXPECT_TRUE(raider.IsDead());
    // No frame passes between reading `now` and the death, so the times can be compared exactly.
    EXPECT_EQ(player.Timings.LastKill, now);
    EXPECT_EQ(level->State().Kills, 1);
    EXPECT_EQ(platform::Analytics::EventTexts(), (std::vector<std::string>{"UnitDeath unit_name=Raider"}));
}

TEST_F(HealthTest, ThePlayersDeathWithoutASlayerNamesNullAndZeroesTheSavedHealth) {
    game::CharacterControl& player = Player();
    // A value other than zero, so the zero below can only come from the death.
    profile->Health = 40.0f;
    player.Death();
    EXPECT_EQ(profile->Health, 0.0f);
    EXPECT_EQ(level->State().Kills, 0);
    EXPECT_EQ(platform::Analytics::EventTexts(), (std::vector<std::string>{"PlayerDeath slayer=null"}));
}

TEST_F(HealthTest, TheBodyIsFinishedOnceAfterTwoAndAHalfSeconds) {
    game::CharacterControl& raider = WithRagdoll("Raider", 1, true);
    ASSERT_EQ(raider.CharacterHitBoxes.size(), 1u);
    ASSERT_TRUE(body->isKinematic());
    raider.Death();
    const float fall = Frame();  // the first dead frame: the fall starts
    EXPECT_EQ(raider.Timings.sinkTime, fall);
    EXPECT_FALSE(body->isKinematic());  // the ragdoll falls at once

    // In steps of 0.1 s the loop ends at about 2.5 s after the fall began, where the body is still
    // unfinished; one more step, to about 2.6 s, must finish it.
    while (engine::Time::time() - fall < 2.45f)
        Frame(0.1f);
    EXPECT_FALSE(raider.Flags.IsDestroyed);
    Frame(0.1f);
    ASSERT_TRUE(raider.Flags.IsDestroyed);

    // Later frames leave the fallen body alone (the finishing step would zero it and move its layer).
    body->gameObject().SetLayer(3);
    Frame(0.1f);
    EXPECT_EQ(body->gameObject().layer(), 3);
}

TEST_F(HealthTest, ACleanCriticalDeathOfAnAnimatedBodyPlaysTheAnimationFirst) {
    game::CharacterControl& raider = WithRagdoll("Raider", 1, true);
    raider.Flags.CriticalDeath = true;
    raider.Death();
    Frame();
    // A plain death frees the body in its first dead frame, as the test above shows; with the
    // critical flag the body is still held by the animation at that point.
    EXPECT_TRUE(body->isKinematic());
    world.Steps(21, 0.1f);  // past 2 s the body goes loose anyway
    Frame();
    EXPECT_FALSE(body->isKinematic());
}

TEST_F(HealthTest, AHitWhileUsingDelaysTheUseAndAHealChangesNothing) {
    game::CharacterControl& player = Player();
    const float now = Frame();
    player.Timings.useStartTime = now;
    player.Timings.useEndTime = now + 2.0f;
    game::DamageInfo heal;
    // Negative damage is a heal. It must neither push back the end of the use nor count as a hit.
    heal.Damage = -5.0f;
    player.OnTakeDamage(heal, 1.0f);
    EXPECT_EQ(player.Timings.useEndTime, now + 2.0f);
    EXPECT_EQ(player.Timings.lastHit, 0.0f);

    game::DamageInfo hit;
    hit.Damage = 5.0f;
    hit.DamageVelocity = {0.0f, 0.0f, 60.0f};
    player.OnTakeDamage(hit, 0.5f);
    player.OnTakeDamage(hit, 0.5f);
    // The two hits together move the end of the use by 2 s, from now + 2 to now + 4.
    EXPECT_EQ(player.Timings.useEndTime, now + 4.0f);
    EXPECT_EQ(player.Timings.lastHit, now);
    const float force = player.Fields.HitReactionData.Force.z;  // U[0.75, 1.25] x 0.5 + 60 x 0.5 / 60
    // The velocity gives 60 x 0.5 / 60 = 0.5 and the random part 0.375 to 0.625, which makes 0.875
    // to 1.125. Two hits added up would give at least 1.75, so the second reaction must replace
    // the first.
    EXPECT_GE(force, 0.875f);
    EXPECT_LE(force, 1.125f);
}

TEST_F(HealthTest, ReviveGivesFivePercentHealthAKnockDownAndEightToTwelveHours) {
    game::CharacterControl& player = Player();
    player.Death();
    // A handle turns false once its object is destroyed. The revival empties the list itself, but
    // the object is looked at after another frame.
    const engine::Handle<engine::GameObject> trace = &world.Spawn("Trace");
    player.DeleteUponRevive.push_back(trace);
    profile->WorldState.TotalTimeInMinutes = 1000.0f;
    const float now = Frame();

    player.Revive(true, true);

    EXPECT_FALSE(player.IsDead());
    EXPECT_FALSE(player.Flags.IsDirty);
    EXPECT_EQ(player.StaticFields.Health, 5.0f);
    EXPECT_EQ(player.Timings.koTime, now + 1.0f);
    EXPECT_EQ(player.Timings.spawnTime, now);
    // Eight hours are 480 minutes and twelve are 720, so a clock at 1000 must land between 1480
    // and 1720.
    EXPECT_GE(profile->WorldState.TotalTimeInMinutes, 1480.0f);
    EXPECT_LE(profile->WorldState.TotalTimeInMinutes, 1720.0f);
    EXPECT_TRUE(player.DeleteUponRevive.empty());
    Frame();
    EXPECT_FALSE(static_cast<bool>(trace));
    EXPECT_EQ(platform::Analytics::EventTexts().back(), "RevivePlayer ko=True");
}

TEST_F(HealthTest, AReviveWithoutTimeChangeOrKnockDownKeepsTheClockAndAnOpponentStaysAi) {
    game::CharacterControl& raider = MakeCharacter("Raider", 1, true);
    raider.StaticFields.MaxHealth = 60.0f;
    raider.Death();
    raider.Revive(false, false);
    // Five percent of a maximum of 60 is 3: the share follows the character's own maximum, not a
    // fixed amount.
    EXPECT_EQ(raider.StaticFields.Health, 3.0f);
    EXPECT_EQ(raider.Timings.koTime, 0.0f);
    EXPECT_TRUE(raider.Flags.IsAI);
    EXPECT_EQ(platform::Analytics::EventTexts().back(), "RevivePlayer ko=False");
}

TEST_F(HealthTest, AFinishedBodyRejoinsItsRosterWhenRevived) {
    game::CharacterControl& player = Player();
    player.Death();
    // Set by hand in place of waiting for the fall to end. The next frame then takes the player
    // off its roster, which leaves team 0 wiped.
    player.Flags.IsDestroyed = true;
    Frame();
    ASSERT_TRUE(level->FindTeam(0)->IsWiped());
    player.Graveyard();
    // One entry shows that the return to the graveyard put the player back on the roster, and did
    // so once.
    EXPECT_EQ(level->FindTeam(0)->Characters.size(), 1u);
    EXPECT_EQ(player.StaticFields.Health, 100.0f);  // a ghost keeps its health
    EXPECT_EQ(platform::Analytics::EventTexts().back(), "Graveyard");
}

TEST_F(HealthTest, AGhostRisesWithAtLeastAReviversShareOfHealth) {
    game::CharacterControl& player = Player();
    player.Death();
    player.StaticFields.Health = 0.0f;  // what the level copies back from the profile after a death
    player.Graveyard();
    // Five percent of 100. The share is a lower bound: the test above enters the graveyard with
    // 100 and keeps it, while here 0 is raised to 5.
    EXPECT_EQ(player.StaticFields.Health, 5.0f);
    EXPECT_FALSE(player.IsDead());
}

TEST_F(HealthTest, AMechBodyPartGoesBackToItsLayerWhenTheBodyIsRaised) {
    game::CharacterControl& mech = WithRagdoll("Mech", 1, true, 18);
    ASSERT_EQ(mech.CharacterHitBoxes.size(), 1u);
    mech.RagdollSetKinematic(false);
    // Going loose moves the part from layer 18 to 14. Initialize has to undo both changes, or a
    // raised body would stay loose or keep the layer of a fallen one.
    EXPECT_EQ(body->gameObject().layer(), 14);
    mech.Initialize();
    EXPECT_EQ(body->gameObject().layer(), 18);
    EXPECT_TRUE(body->isKinematic());
}

// Adds the fake level to the world before a test makes its characters; tests change its difficulty
// and areas through `places`, which the world owns.
class CommitDeathTest : public HealthTest {
protected:
    CommitDeathTest() { places = &world.Spawn<FakeDeathLevel>("Places"); }
    FakeDeathLevel* places = nullptr;
};

TEST_F(CommitDeathTest, OnlyADeadPlayersFirstCommitCounts) {
    game::CharacterControl& player = Player();
    game::CharacterControl& raider = MakeCharacter("Raider", 1, true);
    // The opponent gets the same profile, so a commit wrongly accepted from it would show there.
    raider.CharacterProfile = profile;
    raider.Death();
    raider.CommitDeath();
    player.CommitDeath();
    // Two refusals in one check: the raider is dead but an opponent, and the player is not dead
    // yet.
    EXPECT_FALSE(profile->WorldMap.IsDead);

    places->difficulty.DropInventory = true;
    profile->WorldMap.Position = {10.0f, 0.0f, 20.0f};
    player.Death();
    player.CommitDeath();
    player.CommitDeath();

    EXPECT_TRUE(profile->WorldMap.IsDead);
    // The death position keeps the old map position, so it has to be saved before the position and
    // the cursor move to the camp.
    EXPECT_EQ(profile->WorldMap.DeathPosition, engine::Vector3(10.0f, 0.0f, 20.0f));
    EXPECT_EQ(profile->WorldMap.Position, places->camp);
    EXPECT_EQ(profile->WorldMap.CursorPosition, places->camp);
    EXPECT_EQ(profile->WorldState.Locations.size(), 1u);
    EXPECT_EQ(places->respawnRequests, 1);
}

TEST_F(CommitDeathTest, DroppingTheInventoryLeavesItAllInOneCorpse) {
    game::CharacterControl& player = Player();
    places->difficulty.DropInventory = true;
    profile->Inventory = {std::make_shared<game::InventoryItem>("some-item", 3),
                          std::make_shared<game::InventoryItem>("other-item", 1)};
    // The worn item is the same shared object as the second inventory entry. The corpse must
    // therefore hold two items, not three, and the equipment map must be emptied along with the
    // inventory.
    profile->Equipment.EquipmentMap.Set(game::EquipmentSlot::Chest, profile->Inventory[1]);
    player.transform().SetPosition({1.0f, 2.0f, 3.0f});
    player.Death();
    player.CommitDeath();

    ASSERT_EQ(profile->WorldState.Locations.size(), 1u);
    const game::Location& corpse = *profile->WorldState.Locations.front();
    EXPECT_EQ(corpse.LocationType, game::LocationType::Corpse);
    EXPECT_EQ(corpse.Inventory.size(), 2u);
    EXPECT_EQ(corpse.LocalPosition, engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(corpse.Scene, "Forest");
    EXPECT_TRUE(corpse.Consumable);
    EXPECT_TRUE(corpse.DisallowNewObjects);
    EXPECT_EQ(corpse.Id.size(), 36u);
    EXPECT_TRUE(profile->Inventory.empty());
    EXPECT_EQ(profile->Equipment.EquipmentMap.Count(), 0u);
}

TEST_F(CommitDeathTest, PermanentDeathSendsThePlayerToTheGraveyard) {
    game::CharacterControl& player = Player();
    places->difficulty.PermanentDeath = true;
    player.Death();
    player.CommitDeath();
    EXPECT_TRUE(profile->IsPermanentDeath);
    EXPECT_EQ(profile->WorldMap.Position, places->graveyard);
    // No corpse is left here, unlike in the tests that switch on the dropping of the inventory.
    EXPECT_TRUE(profile->WorldState.Locations.empty());
}

TEST_F(CommitDeathTest, AWorldWithoutACampLogsAndKeepsThePlayerWhereItDied) {
    game::CharacterControl& player = Player();
    places->hasRespawnAreas = false;
    profile->WorldMap.Position = {4.0f, 0.0f, 4.0f};
    player.Death();
    player.CommitDeath();
    // The missing camp stops the move, not the commit: the death is still recorded.
    EXPECT_TRUE(profile->WorldMap.IsDead);
    EXPECT_EQ(profile->WorldMap.Position, engine::Vector3(4.0f, 0.0f, 4.0f));
    EXPECT_EQ(world.log().Errors(),
              (std::vector<std::string>{"CommitDeath: the world has no survivor camp area; the player stays "
                                        "where it died"}));
}

TEST_F(CommitDeathTest, NonFinitePositionsAreSavedAsZero) {
    game::CharacterControl& player = Player();
    places->difficulty.DropInventory = true;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    profile->WorldMap.Position = {nan, 0.0f, 1.0f};
    player.Death();
    // Set after the death, so the commit meets two bad inputs: NaN in the profile's map position
    // and infinity in the body's own position.
    player.transform().SetPosition({std::numeric_limits<float>::infinity(), 0.0f, 0.0f});
    player.CommitDeath();

    const game::Location& corpse = *profile->WorldState.Locations.front();
    EXPECT_EQ(corpse.LocalPosition, engine::Vector3::Zero());
    EXPECT_EQ(corpse.WorldPosition, engine::Vector3::Zero());
    // One bad component zeroes the whole vector, so the valid z of 1 is dropped too. Three saved
    // positions become zero, but the two bad inputs give two warnings.
    EXPECT_EQ(profile->WorldMap.DeathPosition, engine::Vector3::Zero());
    EXPECT_EQ(world.log().Warnings().size(), 2u);
}

TEST_F(HealthTest, ATeamBeyondTheFourLevelTeamsGetsItsRosterOnJoining) {
    game::CharacterControl& wolf = MakeCharacter("Wolf", 4, true);
    Frame();
    game::TeamStatus* roster = level->FindTeam(4);
    // The roster must have been made when the wolf joined, with the wolf as its one entry and no
    // error logged.
    ASSERT_NE(roster, nullptr);
    EXPECT_EQ(roster->Characters.size(), 1u);
    EXPECT_EQ(roster->Characters.front().Get(), &wolf);
    EXPECT_TRUE(world.log().Errors().empty());
}

}  // namespace
