/*
 * Checks how spawner objects fill a level with characters and other objects. A test describes the
 * encounter's teams or gives a spawner its own list, places spawners on or off the navigation mesh
 * and lets Generate run them; it then counts what exists in the world and what the teams recorded.
 * The team counts are shared by the spawners, so the order in which they run decides which kind
 * each one gets. Team tests use the encounter's data, while ListSpawner tests turn that off and
 * use the spawner's list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "game/world/UnitHolder.h"
#include "tests/game/world/SpawnFixture.h"

namespace test {
namespace {

using game::UnitTeams;
using testing::Each;
using testing::ElementsAre;

game::UnitTeamState Team(std::shared_ptr<game::CharacterTemplate> kind, int limit,
                         std::vector<game::UnitTeamState> members = {}) {
    game::UnitTeamState state;
    // A limit of 0 means no limit. The members are the followers that get their turn once this
    // team's own limit is reached.
    state.Template = std::move(kind);
    state.Limit = limit;
    state.Members = std::move(members);
    return state;
}

class ObjectCreateTest : public SpawnFixture {
protected:
    void SetUp() override {
        engine::Random::InitState(5);
        Floor(20.0f);
    }
    // The lookup throws if the encounter has no primary team, so a test has to assign the team
    // before it calls this.
    game::UnitTeamState& Primary() { return level->encounter.Teams->at(UnitTeams::Primary); }

    std::shared_ptr<game::CharacterTemplate> wolf = Kind("Wolf"), bandit = Kind("Bandit"),
                                             raider = Kind("Raider");
};

TEST_F(ObjectCreateTest, ATeamReachingItsLimitTurnsToItsFollowersInOrder) {
    (*level->encounter.Teams)[UnitTeams::Primary] = Team(wolf, 3, {Team(bandit, 1), Team(raider, 5)});
    std::vector<game::ObjectCreate*> spawners;
    for (int i = 0; i < 6; ++i)
        spawners.push_back(&Spawner({static_cast<float>(2 * i), 0.0f, 0.0f}));
    Generate();

    // The first three spawners fill the wolf limit of 3, the fourth uses up the single bandit, and
    // the last two take raiders, of which five were allowed.
    EXPECT_THAT(SpawnedKinds(), ElementsAre("Wolf", "Wolf", "Wolf", "Bandit", "Raider", "Raider"));
    EXPECT_EQ(Primary().Count, 3);
    EXPECT_EQ(Primary().Members[0].Count, 1);
    EXPECT_EQ(Primary().Members[1].Count, 2);
    for (game::ObjectCreate* spawner : spawners)
        EXPECT_FALSE(spawner->gameObject().activeSelf()) << "a spawner runs once";
    EXPECT_EQ(level->unparented.size(), 6u) << "the characters are destroyed with the zone";
    std::vector<game::CharacterControl*> characters;
    // The search has to cover the whole world because the characters are not children of their
    // spawners.
    engine::Object::FindObjectsOfType(characters, true);
    for (const game::CharacterControl* character : characters) {
        EXPECT_EQ(character->StaticFields.Team, 1);
        EXPECT_NEAR(character->transform().position().y, 0.0f, 0.3f) << "on the navigation mesh";
    }
}

TEST_F(ObjectCreateTest, ATeamWithoutALimitIsSpawnedByEverySpawner) {
    (*level->encounter.Teams)[UnitTeams::Primary] = Team(wolf, 0, {Team(bandit, 3)});
    for (int i = 0; i < 5; ++i)
        Spawner({static_cast<float>(i), 0.0f, 3.0f});
    Spawner({0.0f, 0.0f, 0.0f}, UnitTeams::Secondary);  // a team the encounter does not have
    Generate();
    // The wolves have no limit, so the team never turns to its bandits, although three of those
    // were allowed.
    EXPECT_THAT(SpawnedKinds(), ElementsAre("Wolf", "Wolf", "Wolf", "Wolf", "Wolf"));
    EXPECT_EQ(Primary().Count, 5);
    EXPECT_THAT(world.log().Errors(), testing::IsEmpty());
}

TEST_F(ObjectCreateTest, ASpawnThatFindsNoNavigationMeshCreatesAndCountsNothing) {
    (*level->encounter.Teams)[UnitTeams::Primary] = Team(wolf, 1);
    // The spawner that misses comes first on purpose. If its failed attempt were counted, the
    // limit of 1 would be used up and the second spawner would create nothing.
    Spawner({100.0f, 0.0f, 0.0f});
    Spawner({0.0f, 0.0f, 0.0f});
    Generate();
    EXPECT_THAT(SpawnedKinds(), ElementsAre("Wolf")) << "the second spawner still gets the one wolf";
    EXPECT_EQ(Primary().Count, 1);
}

TEST_F(ObjectCreateTest, ALevelEnteredAtACorpseKeepsItsSpawnersInertButNotTheHeldOnes) {
    (*level->encounter.Teams)[UnitTeams::Primary] = Team(wolf, 0);
    level->place = std::make_shared<game::Location>();
    level->place->DisallowNewObjects = true;
    game::ObjectCreate& inert = Spawner({0.0f, 0.0f, 0.0f});
    game::ObjectCreate& held = Spawner({2.0f, 0.0f, 0.0f});
    // The holder exempts this spawner from the location's ban on new objects, so the one wolf
    // expected below is its own.
    held.gameObject().AddComponent<game::UnitHolder>();
    Generate();
    EXPECT_THAT(SpawnedKinds(), ElementsAre("Wolf"));
    EXPECT_FALSE(inert.gameObject().activeSelf());
    EXPECT_FALSE(held.gameObject().activeSelf());
}

TEST_F(ObjectCreateTest, ASpawnerThatSpawnsAtStartNeedsNoGenerator) {
    (*level->encounter.Teams)[UnitTeams::Primary] = Team(wolf, 0);
    // With no generator to wait for, a spawner can run only through its own start, which is why
    // this test steps the world and does not call Generate.
    level->generator = nullptr;
    Spawner({0.0f, 0.0f, 0.0f}).SpawnOnStart = true;
    world.Steps(2);
    EXPECT_THAT(SpawnedKinds(), ElementsAre("Wolf"));
    EXPECT_THAT(world.log().Errors(), testing::IsEmpty());

    // This spawner keeps the default of waiting for the generator, so it reports an error where
    // the first one stayed silent.
    Spawner({0.0f, 0.0f, 0.0f});
    world.Step();
    EXPECT_THAT(world.log().Errors(), ElementsAre(testing::HasSubstr("no level generator")))
        << "a spawner waiting for a generator that does not exist says so";
}

TEST_F(ObjectCreateTest, AKindWithoutABlueprintIsReportedAndNotCounted) {
    // A template made directly has no blueprint, unlike those from Kind.
    auto ghost = std::make_shared<game::CharacterTemplate>();
    (*level->encounter.Teams)[UnitTeams::Primary] = Team(ghost, 2);
    Spawner({0.0f, 0.0f, 0.0f});
    Generate();
    EXPECT_TRUE(SpawnedKinds().empty());
    // The count goes up only for a character that was created, so a failed kind does not use up
    // its limit.
    EXPECT_EQ(Primary().Count, 0);
    EXPECT_THAT(world.log().Errors(), ElementsAre(testing::HasSubstr("without a blueprint")));
}

struct ChanceCase {
    float chance;
    int spawned;  // of ten spawners
};

class SpawnChance : public SpawnFixture, public testing::WithParamInterface<ChanceCase> {};

TEST_P(SpawnChance, IsDrawnFromTheEncountersGenerator) {
    Floor(20.0f);
    (*level->encounter.Teams)[UnitTeams::Primary].Template = Kind("Wolf");
    for (int i = 0; i < 10; ++i)
        Spawner({static_cast<float>(i), 0.0f, 0.0f}).Chance = GetParam().chance;
    Generate();
    EXPECT_EQ(static_cast<int>(SpawnedKinds().size()), GetParam().spawned);
}

// The two ends of the range give all ten or none whatever numbers are drawn, so the expected
// counts do not depend on a seed.
INSTANTIATE_TEST_SUITE_P(Table, SpawnChance, testing::Values(ChanceCase{1.0f, 10}, ChanceCase{0.0f, 0}));

// Every spawn decision of the team draws from the encounter's one generator: the same seed, the same
// population; the seeded turn of each character comes after the chance draw.
TEST_F(ObjectCreateTest, OneSeedGivesOnePopulation) {
    auto populate = [&](int seed) {
        std::vector<float> yaws;
        (*level->encounter.Teams)[UnitTeams::Primary] = Team(wolf, 0);
        // A new generator is made for each run, so its draws start again from the seed and do not
        // carry on from the run before.
        level->encounter.Random = std::make_shared<engine::SeededRandom>(seed);
        for (int i = 0; i < 4; ++i)
            Spawner({static_cast<float>(3 * i), 0.0f, 0.0f}).Chance = 0.5f;
        Generate();
        std::vector<game::CharacterControl*> characters;
        engine::Object::FindObjectsOfType(characters, true);
        for (game::CharacterControl* character : characters) {
            // The yaws capture both kinds of draw: the length of the list shows how many spawners
            // passed the chance of 0.5, and the values show how each character was turned.
            yaws.push_back(character->transform().eulerAngles().y);
            // Removal is immediate, so the next run's search does not find these characters again.
            // The root is destroyed because the character component may sit below the object that
            // was created.
            engine::Object::DestroyImmediate(&character->transform().root().gameObject());
        }
        generator->Clear();
        return yaws;
    };
    const std::vector<float> first = populate(3);
    // The second run uses the same seed after the first one was cleaned up, so a difference would
    // mean that a draw came from elsewhere or that state was left over.
    EXPECT_EQ(populate(3), first);
    EXPECT_NE(populate(4), first);
}

class ListSpawner : public SpawnFixture {
protected:
    ListSpawner() {
        engine::Random::InitState(11);
        engine::JsonReader reader("Crate.json");
        // The crate has no components, so it serves as a plain object that is not a character.
        crate = engine::Blueprint::FromJson(engine::Json{{"name", "Crate"}}, reader);
        // Only the blueprint is kept, so a guard has no kind unless its spawner supplies one.
        guard = Kind("Guard")->Blueprint;
    }
    game::ObjectCreate& ListOf(std::vector<game::ObjectCreationListItem> entries, engine::Vector3 at = {}) {
        game::ObjectCreate& spawner = Spawner(at, UnitTeams::Misc);
        // Without this the spawner would take its kind from the encounter's teams and not from its
        // own list.
        spawner.InheritFromEncounter = false;
        spawner.ObjectCreationList = std::move(entries);
        return spawner;
    }
    static std::vector<engine::GameObject*> Named(const std::string& name) {
        std::vector<engine::GameObject*> found;
        std::vector<engine::Transform*> all;
        // Searching for transforms finds plain objects such as crates as well as characters.
        engine::Object::FindObjectsOfType(all, true);
        for (engine::Transform* t : all)
            if (t->gameObject().name() == name) found.push_back(&t->gameObject());
        return found;
    }

    std::shared_ptr<engine::Blueprint> crate, guard;
};

TEST_F(ListSpawner, ScattersWithinItsRadiusPlusOneMetrePerEntryEvenOverEmptySpace) {
    const engine::Vector3 origin{50.0f, 2.0f, -50.0f};  // no navigation mesh here
    // Forty spawners with four entries each give 160 crates, enough samples for some to land near
    // the outer limit.
    for (int i = 0; i < 40; ++i)
        ListOf(std::vector<game::ObjectCreationListItem>(4, {1.0f, true, crate}), origin);
    Generate();

    const std::vector<engine::GameObject*> crates = Named("Crate");
    ASSERT_EQ(crates.size(), 160u);
    float farthest = 0.0f;
    for (const engine::GameObject* object : crates) {
        const engine::Vector3 offset = object->transform().position() - origin;
        // The scatter is level: a crate keeps the spawner's height of 2 because there is no mesh
        // to put it on.
        EXPECT_FLOAT_EQ(offset.y, 0.0f);
        farthest = std::max(farthest, std::hypot(offset.x, offset.z));
        EXPECT_EQ(object->transform().rotation(), engine::Quaternion::Identity());
    }
    EXPECT_LE(farthest, 5.0f);
    EXPECT_GT(farthest, 4.0f) << "the radius grows by one metre per entry";
    EXPECT_EQ(level->unparented.size(), 160u) << "destroyed with the zone, like every list object";
}

TEST_F(ListSpawner, OnTheMeshEntriesLandOnItGiveTheirCharactersTheKindAndTeamAndSkipMisses) {
    Floor(10.0f);
    auto kind = Kind("Sentry");
    // The first value is the entry's chance, so the guard always comes and the crate never does.
    // The second value is false, which ties the entries to the navigation mesh.
    game::ObjectCreate& onMesh = ListOf({{1.0f, false, guard}, {0.0f, false, crate}});
    onMesh.Template = kind;
    ListOf({{1.0f, false, crate}}, {80.0f, 0.0f, 0.0f});  // off the mesh: nothing
    Generate();

    ASSERT_EQ(Named("Guard").size(), 1u);
    // No crate comes from either spawner: one has a chance of 0, and the other has a chance of 1
    // but no mesh within reach.
    EXPECT_TRUE(Named("Crate").empty());
    // The object is named after the guard blueprint, while its kind is the Sentry template set on
    // the spawner.
    EXPECT_THAT(SpawnedKinds(), ElementsAre("Sentry"));
    std::vector<game::CharacterControl*> characters;
    engine::Object::FindObjectsOfType(characters, true);
    EXPECT_EQ(characters.at(0)->StaticFields.Team, static_cast<int>(UnitTeams::Misc));
    EXPECT_NEAR(Named("Guard")[0]->transform().position().y, 0.0f, 0.3f);
    EXPECT_EQ(level->unparented.size(), 1u);
}

TEST_F(ListSpawner, AHeldSpawnerLosesItsFirstEntryAndAnEmptyListIsHarmless) {
    ListOf({{1.0f, true, crate}, {1.0f, true, guard}}).gameObject().AddComponent<game::UnitHolder>();
    // A held spawner drops its first entry, and here there is none to drop, so the empty list must
    // be handled before the removal.
    ListOf({}).gameObject().AddComponent<game::UnitHolder>();
    Generate();
    EXPECT_TRUE(Named("Crate").empty());
    EXPECT_EQ(Named("Guard").size(), 1u) << "created once: the held spawner does not run on its own";
    EXPECT_THAT(world.log().Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace test
