/*
 * Builds a small world in which spawners run against a fake level and a one-tile dungeon. The fake
 * level publishes itself as the ISpawnLevel provider and hands out whatever a test has put in its
 * public fields. The fixture's constructor wires the level to the generator and gives it an empty
 * team map; a test then adds floor, kinds and spawners, fills the teams and calls Generate.
 * Results are read back from the scene through SpawnedKinds, or from the level's list of
 * unparented objects.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Blueprint.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/CharactersRegistration.h"
#include "game/core/CoreRegistration.h"
#include "game/core/Location.h"
#include "game/core/Provider.h"
#include "game/world/ISpawnLevel.h"
#include "game/world/ObjectCreate.h"
#include "game/world/WorldRegistration.h"
#include "game/world/ZoneEncounter.h"
#include "platform/dungeon/DungeonFlow.h"
#include "platform/dungeon/DungeonGenerator.h"
#include "tests/support/TestWorld.h"
#include "tests/support/WalkableFloor.h"

namespace test {

// The level as its spawners see it: an encounter, a saved place and a generator of a one-tile level.
class FakeSpawnLevel final : public engine::Behaviour, public game::ISpawnLevel {
public:
    void Awake() override { game::Provider<game::ISpawnLevel>::Set(*this); }

    const game::ZoneEncounter& SpawnEncounter() const override { return encounter; }
    // Null until a test fills in the place, which is how a level without a saved place looks to
    // its callers.
    const game::Location* SpawnLocation() const override { return place.get(); }
    platform::DungeonGenerator* SpawnGenerator() const override { return generator.Get(); }
    // The object is recorded in order of arrival and otherwise left untouched, so a test can check
    // what was handed over.
    void AddUnparentedObject(engine::GameObject& object) override { unparented.emplace_back(&object); }

    game::ZoneEncounter encounter;
    std::shared_ptr<game::Location> place;
    engine::Handle<platform::DungeonGenerator> generator;
    std::vector<engine::Handle<engine::GameObject>> unparented;
};

class SpawnFixture : public testing::Test {
protected:
    SpawnFixture() {
        // The registrations come first because blueprints name their components by string, as Kind
        // does with "CharacterControl".
        game::RegisterCoreTypes();
        game::RegisterCharactersTypes();
        game::RegisterWorldTypes();
        level = &world.Spawn<FakeSpawnLevel>("Level");
        generator = &world.Spawn<platform::DungeonGenerator>("Generator");
        engine::JsonReader reader("Yard.json");
        // The tile spans -10 to 10 on x and z and 0 to 2 on y (centre 1, size 2), so its bottom
        // lies at the height of Floor. A main path of exactly one tile and no branches keep the
        // level to that tile.
        generator->flow = platform::DungeonFlow::FromJson(engine::Json::parse(R"({
            "tiles": [{"name": "Yard", "bounds": {"center": {"x": 0, "y": 1, "z": 0},
                                                  "size": {"x": 20, "y": 2, "z": 20}}}],
            "startTiles": ["Yard"], "mainPathTiles": ["Yard"], "branchCount": {"min": 0, "max": 0}, "mainPathLength": {"min": 1, "max": 1}})"),
                                                          reader);
        level->generator = generator;
        level->encounter.Random = std::make_shared<engine::SeededRandom>(21);
        // The map exists but is empty: a test adds the teams it needs and can do so without a null
        // check.
        level->encounter.Teams = std::make_shared<game::UnitTeamMap>();
    }

    // A walkable square from -half to half on x and z, at height 0.
    static void Floor(float half) { test::AddWalkableFloor(half); }

    // A blueprint whose child carries the character (its kind's display name names the object).
    std::shared_ptr<game::CharacterTemplate> Kind(const std::string& name) {
        engine::JsonReader reader(name + ".json");
        auto kind = std::make_shared<game::CharacterTemplate>();
        kind->DisplayName = name;
        // The outer braces of "children" and "components" form one-element arrays. The character
        // sits on the child "Body" and not on the root, so code that wants it has to look below
        // the created object's root.
        kind->Blueprint = engine::Blueprint::FromJson(
            engine::Json{
                {"name", name},
                {"children", {{{"name", "Body"}, {"components", {{{"type", "CharacterControl"}}}}}}}},
            reader);
        return kind;
    }

    // The position is set before the component is added, so it is already right when the component
    // wakes. The team is assigned afterwards, so it can be relied on from the spawner's start,
    // which comes with a later world step, but not while the component is being added.
    game::ObjectCreate& Spawner(engine::Vector3 at, game::UnitTeams team = game::UnitTeams::Primary) {
        engine::GameObject& object = world.Spawn("Spawner");
        object.transform().SetPosition(at);
        game::ObjectCreate& spawner = *object.AddComponent<game::ObjectCreate>();
        spawner.UnitTeam = team;
        return spawner;
    }

    // Lets the spawners start, then generates the level and steps until the generator is done.
    void Generate() {
        world.Step();
        // A failed assertion here leaves Generate but not the calling test, which goes on unless
        // it wraps the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(generator->Generate());
        // Thirty steps bound the wait: a generator that never finishes fails the status check
        // below instead of hanging the run.
        for (int i = 0; i < 30 && generator->isGenerating(); ++i)
            world.Step();
        ASSERT_EQ(generator->status(), platform::GenerationStatus::Complete);
    }

    // The display names of the kinds of the characters in the scene, in creation order.
    static std::vector<std::string> SpawnedKinds() {
        std::vector<std::string> kinds;
        std::vector<game::CharacterControl*> characters;
        engine::Object::FindObjectsOfType(characters, true);
        // A character without a template is listed as "-", so the list keeps one entry per
        // character and its length can serve as the count.
        for (game::CharacterControl* character : characters)
            kinds.push_back(character->CharacterTemplate ? character->CharacterTemplate->DisplayName : "-");
        return kinds;
    }

    // Declared before the pointers below, which refer to objects living in this world and do not
    // own them.
    TestWorld world;
    FakeSpawnLevel* level = nullptr;
    platform::DungeonGenerator* generator = nullptr;
};

}  // namespace test
