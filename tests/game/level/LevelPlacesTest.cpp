/*
 * Drives the level controller through entering zones, leaving places and coming back to them. A
 * test first arranges the character and the fixture's templates, because EnterMenu and PlayIn
 * resolve the zone, the area and the lookup tables from them. It then calls a single controller
 * step and reads the outcome from the character's saved records and from the log. The saved places
 * are the shared state: ClearZone adds or updates an entry, while ResetState and ConsumeLocation
 * can take one out. The last tests cover respawning, the encounter and repeated generation
 * failures.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/math/Hash.h"
#include "game/characters/CharacterInventoryManager.h"
#include "game/core/InventoryItem.h"
#include "game/core/Item.h"
#include "game/core/Location.h"
#include "game/core/TemplateDataBase.h"
#include "game/core/WorldState.h"
#include "game/world/LevelGenerator.h"
#include "game/world/ZoneTemplate.h"
#include "platform/dungeon/DungeonFlow.h"
#include "platform/dungeon/DungeonGenerator.h"
#include "platform/dungeon/GenerationStatus.h"
#include "tests/game/level/ZoneEntryFixture.h"

namespace {

using game::LocationType;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class LevelPlaces : public test::ZoneEntryFixture {
protected:
    // Hands out a reference to the character's own list, so a test that pushes to it or assigns it
    // changes exactly what the level reads and writes.
    std::vector<std::shared_ptr<game::Location>>& places() { return character->WorldState.Locations; }
};

TEST_F(LevelPlaces, ANewCharacterEntersTheMenuInTheSurvivorCamp) {
    character->CurrentZone.clear();
    EnterMenu();
    ASSERT_EQ(level->CurrentZone(), camp.get());
    EXPECT_EQ(character->CurrentZone, game::ZoneTemplate::SurvivorCamp);
    EXPECT_EQ(level->CurrentScene(), "Survivor campScene");
}

TEST_F(LevelPlaces, AnUnknownZoneIdFallsBackToTheFirstZoneAndIsRewritten) {
    character->CurrentZone = "00000000-0000-0000-0000-000000000000";
    EnterMenu();
    EXPECT_EQ(level->CurrentZone(), camp.get());
    EXPECT_EQ(character->CurrentZone, game::ZoneTemplate::SurvivorCamp);
    // ElementsAre accepts exactly one warning, and it has to carry the rejected id, so the
    // fallback is neither silent nor reported twice.
    EXPECT_THAT(world.log().Warnings(), ElementsAre(HasSubstr("00000000-0000-0000-0000-000000000000")));
}

TEST_F(LevelPlaces, SettingTheZoneRecordsItsIdInTheCharacter) {
    EnterMenu();
    level->SetCurrentZone(forest);
    EXPECT_EQ(character->CurrentZone, kForestId);
    // A scene set for the instance takes precedence over the zone's own scene, which the menu test
    // above sees when none is set.
    level->CurrentInstanceScene = "Marker";
    EXPECT_EQ(level->CurrentScene(), "Marker");
}

// The identities saved places name templates by must resolve in a later run, so they come from authored
// texts, never from the order or address of loading.
TEST_F(LevelPlaces, TablesKeyZonesAndAreasByIdentitiesStableAcrossRuns) {
    EnterMenu();
    // Zones are found under a hash of their template id as well as under the id text, while this
    // area, which has no identity set, is found under a hash of its name.
    EXPECT_EQ(level->ZoneMap.at(engine::Hash::TemplateIdentity(kForestId)), forest);
    EXPECT_EQ(level->ZoneIdMap.at(game::ZoneTemplate::Graveyard), graveyard);
    EXPECT_EQ(level->AreaMap.at(engine::Hash::Identity("Wilds")), wilds);
    EXPECT_EQ(game::LevelController::ZoneIdentity(*forest),
              engine::Hash::TemplateIdentity("8D116ECE-1738-47D9-BD9C-172411E20B8F"));
    // Once an identity is set, its path text is hashed instead of the name. The number 77 plays no
    // part in the expected key, so it may differ between runs without breaking saved places.
    game::AreaTemplate loaded;
    loaded.Name = "Wilds";
    loaded.SetIdentity("Areas/Wilds", 77);
    EXPECT_EQ(game::LevelController::AreaIdentity(loaded), engine::Hash::Identity("Areas/Wilds"));
}

TEST_F(LevelPlaces, ARepeatedZoneIdKeepsTheFirstZoneWithAnError) {
    // The copy has to exist before EnterMenu, since the tables are filled there. It shares the
    // forest's id, so it competes for the same key.
    const auto copy = AddZone("Forest copy", kForestId);
    EnterMenu();
    EXPECT_EQ(level->ZoneIdMap.at(kForestId), forest);
    // Camp, forest and graveyard make three entries; the copy adds no fourth and does not replace
    // the forest.
    EXPECT_EQ(level->ZoneMap.size(), 3u);
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("Forest copy")));
}

TEST_F(LevelPlaces, TheMenuStartsInTheAuthoredDefaultAreaUntilTheMapChoosesOne) {
    level->DefaultArea = wilds;
    EnterMenu();
    EXPECT_EQ(level->CurrentArea, wilds);
    // From here the map has chosen an area. Filling the emptied table again must not put the
    // default back over that choice.
    level->CurrentArea = city;
    level->AreaMap.clear();
    level->InitializeAreas();
    EXPECT_EQ(level->CurrentArea, city);
}

// The place is written by ClearZone from two positions: the world map's position goes into
// WorldPosition and the player's transform into LocalPosition. The values differ here so that a
// mix-up would show.
TEST_F(LevelPlaces, LeavingACityAfterPlayBeganSavesItsPlaceOnceAndUpdatesItLater) {
    test::RecordingCharacter& player = PlayIn(camp, city);
    character->WorldMap.Position = {3.0f, 0.0f, 4.0f};
    player.transform().SetPosition({1.0f, 0.0f, 2.0f});
    level->ClearZone();
    ASSERT_EQ(places().size(), 1u);
    const game::Location& saved = *places().front();
    EXPECT_EQ(saved.ParentId, game::ZoneTemplate::SurvivorCamp);
    EXPECT_EQ(saved.LocationType, LocationType::City);
    EXPECT_EQ(saved.ZoneId, game::LevelController::ZoneIdentity(*camp));
    EXPECT_EQ(saved.AreaId, game::LevelController::AreaIdentity(*city));
    EXPECT_EQ(saved.Seed, level->CurrentSeed());
    // The saved field is a float, so the seed is cast the same way before comparing. A float holds
    // whole numbers exactly only up to 16,777,216; beyond that both sides are rounded alike.
    EXPECT_EQ(saved.LevelSeed, static_cast<float>(level->SessionSeed));
    EXPECT_EQ(saved.WorldPosition, (engine::Vector3{3.0f, 0.0f, 4.0f}));
    EXPECT_EQ(saved.LocalPosition, (engine::Vector3{1.0f, 0.0f, 2.0f}));
    EXPECT_EQ(saved.Scene, "Survivor campScene");
    EXPECT_THAT(world.log().Warnings(), ElementsAre("Saved location Survivor camp"));

    player.transform().SetPosition({5.0f, 0.0f, 5.0f});
    // A second departure from the same city must find the saved entry and move it from (1, 0, 2)
    // to (5, 0, 5), not append another. The entry is read from the list again, so the test holds
    // even if the object was replaced.
    level->ClearZone();
    ASSERT_EQ(places().size(), 1u);
    EXPECT_EQ(places().front()->LocalPosition, (engine::Vector3{5.0f, 0.0f, 5.0f}));
}

// One way of leaving that must not be saved. A save needs both a city area and play that has
// begun, and each row of the table below fails exactly one of these.
struct NoSaveCase {
    const char* name;
    bool city;
    // Zero means play has not begun.
    float startTime;
};

class LevelPlacesNotSaved : public LevelPlaces, public testing::WithParamInterface<NoSaveCase> {};

TEST_P(LevelPlacesNotSaved, LeavingWritesNoPlace) {
    PlayIn(camp, GetParam().city ? city : wilds);
    // Set after PlayIn, which leaves the level in a state where a city would be saved, as the test
    // above shows.
    level->levelState.StartTime = GetParam().startTime;
    level->ClearZone();
    EXPECT_THAT(places(), IsEmpty());
    EXPECT_THAT(world.log().Warnings(), IsEmpty());
}

// CityBeforePlayBegan has the city but a start time of 0; PlainArea has a start time of 5 but lies
// in the wilds. The names become part of the test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Table, LevelPlacesNotSaved,
                         testing::Values(NoSaveCase{"CityBeforePlayBegan", true, 0.0f},
                                         NoSaveCase{"PlainArea", false, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A corpse dropped in a city area carries the zone as its parent too; the city's saved place must not be
// written into it.
TEST_F(LevelPlaces, ACorpseWithTheCitysParentIsNotTakenForTheCitysPlace) {
    PlayIn(camp, city);
    auto corpse = std::make_shared<game::Location>();
    // Parent and zone agree with the city's, so only the type tells the two apart. A search by
    // parent alone would overwrite the corpse and leave the list at one entry.
    corpse->ParentId = game::ZoneTemplate::SurvivorCamp;
    corpse->LocationType = LocationType::Corpse;
    corpse->Consumable = true;
    places().push_back(corpse);
    level->ClearZone();
    ASSERT_EQ(places().size(), 2u);
    EXPECT_EQ(places()[0]->LocationType, LocationType::Corpse);
    EXPECT_EQ(places()[1]->LocationType, LocationType::City);
}

TEST_F(LevelPlaces, EnteringACorpsePlaceConsumesItWhenTheLevelIsReady) {
    PlayIn(forest, wilds);
    auto corpse = std::make_shared<game::Location>();
    corpse->Consumable = true;
    auto kept = std::make_shared<game::Location>();
    // Only the place the level was entered through may go. The second one is not the current
    // location, so it shows that the list is not simply emptied.
    places() = {corpse, kept};
    level->Location = corpse;
    level->ResetState();
    EXPECT_THAT(places(), ElementsAre(kept));
}

// Under a difficulty that drops the inventory, the corpse's place holds the belongings; entering it gives
// them back instead of consuming them with the place.
TEST_F(LevelPlaces, EnteringTheCorpseGivesTheBelongingsBackAndKeepsWhatCannotBeGiven) {
    constexpr const char* kKnife = "0b7c3c38-4a0e-4a57-9d43-1f4f7c2b5a10";
    manager->ItemData = std::make_shared<game::TemplateDataBase>();
    auto knife = std::make_shared<game::Item>();
    knife->id = kKnife;
    manager->ItemData->Templates.push_back(knife);
    // The knife is added before Build and the database is in place before play starts, so its id
    // can be resolved when the corpse is entered. The other id below belongs to no template.
    manager->ItemData->Build();
    test::RecordingCharacter& player = PlayIn(forest, wilds);
    auto corpse = std::make_shared<game::Location>();
    corpse->LocationType = LocationType::Corpse;
    corpse->Consumable = true;
    for (const char* id : {kKnife, "ffffffff-0000-0000-0000-000000000000"}) {
        auto entry = std::make_shared<game::InventoryItem>();
        entry->Id = id;
        entry->Count = 1;
        corpse->Inventory.push_back(entry);
    }
    places() = {corpse};
    level->Location = corpse;
    // Drops what starting the level logged, so the exact match on errors below covers
    // ConsumeLocation alone.
    world.log().Clear();
    level->ConsumeLocation();
    game::InventoryItemRef taken;
    EXPECT_TRUE(player.Inventory->TryGetItem(kKnife, taken));
    ASSERT_THAT(places(), ElementsAre(corpse));  // the unknown item is not lost with the place
    // The entry that was handed over leaves the corpse, otherwise entering it again would give the
    // knife a second time. The one that could not be given stays, and keeps the consumable place
    // alive.
    ASSERT_EQ(corpse->Inventory.size(), 1u);
    EXPECT_EQ(corpse->Inventory.front()->Id, "ffffffff-0000-0000-0000-000000000000");
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("ffffffff-0000-0000-0000-000000000000")));
}

// Although the place is consumable, a city level does not remove it. The list starts with one
// entry, ClearZone adds the city's own place, and RestoreLocation finds that one by name and
// leaves both.
TEST_F(LevelPlaces, ACityLevelLeavesItsPlaceAndNamesItWhenSaved) {
    PlayIn(camp, city);
    auto place = std::make_shared<game::Location>();
    place->Consumable = true;
    level->Location = place;
    places() = {place};
    level->RestoreLocation();
    EXPECT_THAT(world.log().Warnings(), IsEmpty());  // a city without a saved place logs nothing
    level->ClearZone();
    world.log().Clear();
    level->RestoreLocation();
    EXPECT_EQ(places().size(), 2u);
    EXPECT_THAT(world.log().Warnings(), ElementsAre("Resored location Survivor camp"));
}

TEST_F(LevelPlaces, ACorpsePlaceTakesTheLevelsZoneAreaSeedsAndScene) {
    PlayIn(camp, city);
    game::Location corpse;
    level->FillCorpsePlace(corpse);
    EXPECT_EQ(corpse.ParentId, game::ZoneTemplate::SurvivorCamp);
    EXPECT_EQ(corpse.ZoneId, game::LevelController::ZoneIdentity(*camp));
    EXPECT_EQ(corpse.AreaId, game::LevelController::AreaIdentity(*city));
    EXPECT_EQ(corpse.Seed, level->CurrentSeed());
    EXPECT_EQ(corpse.Scene, "Survivor campScene");
    // The same object is filled twice on purpose: outside a city there is no parent, and the one
    // left from the first call has to be overwritten, not kept.
    level->CurrentArea = wilds;
    level->FillCorpsePlace(corpse);
    EXPECT_EQ(corpse.ParentId, "");
}

// The flag picks the graveyard when true and the camp when false, and the requested position comes
// back through the last argument. If the chosen zone is not in the table, the call returns false
// and the current zone stays as it was.
TEST_F(LevelPlaces, ADeadPlayerComesBackInTheCampOrTheGraveyard) {
    PlayIn(forest, wilds);
    engine::Vector3 at;
    ASSERT_TRUE(level->MoveToRespawnArea(true, {7.0f, 0.0f, 8.0f}, at));
    EXPECT_EQ(level->CurrentZone(), graveyard.get());
    EXPECT_EQ(character->CurrentZone, game::ZoneTemplate::Graveyard);
    EXPECT_EQ(at, (engine::Vector3{7.0f, 0.0f, 8.0f}));
    ASSERT_TRUE(level->MoveToRespawnArea(false, {7.0f, 0.0f, 8.0f}, at));
    EXPECT_EQ(level->CurrentZone(), camp.get());
    level->ZoneIdMap.erase(game::ZoneTemplate::SurvivorCamp);
    EXPECT_FALSE(level->MoveToRespawnArea(false, {0.0f, 0.0f, 0.0f}, at));
    EXPECT_EQ(level->CurrentZone(), camp.get());
}

TEST_F(LevelPlaces, ThePlacesEncounterIsDrawnWithTheLevelsOwnGeneratorAndHandsOverItsLayout) {
    engine::GameObject& object = world.Spawn("LevelGenerator");
    platform::DungeonGenerator* dungeon = object.AddComponent<platform::DungeonGenerator>();
    // Both generators sit on the same object, and the level is given only the game's one; the flow
    // still has to reach the platform's generator.
    level->Generator = object.AddComponent<game::LevelGenerator>();
    const auto flow = platform::DungeonFlow::FromText(
        R"({"tiles": [{"name": "Yard", "bounds": {"center": {"x": 0, "y": 0, "z": 0},
            "size": {"x": 4, "y": 1, "z": 4}}}], "mainPathTiles": ["Yard"]})",
        "the test flow");
    ASSERT_NE(flow, nullptr);
    wilds->Maps.push_back({flow, 1.0f});
    level->GenerateEncounter(wilds, 42);
    EXPECT_EQ(dungeon->flow, flow);
    EXPECT_EQ(level->ZoneEncounter.Random, level->Rnd);
    // An encounter is remembered by area and seed together: the wilds with 42 match, while the
    // wilds with 43 and the city with 42 do not.
    EXPECT_TRUE(level->HasEncounterFor(wilds.get(), 42));
    EXPECT_FALSE(level->HasEncounterFor(wilds.get(), 43));
    EXPECT_FALSE(level->HasEncounterFor(city.get(), 42));

    level->GenerateEncounter(city, 42);  // an area without maps hands over no layout
    // The earlier flow must be cleared, or the city would be built from the layout of the wilds.
    EXPECT_EQ(dungeon->flow, nullptr);
}

// A flow that cannot be built fails for every seed; the level gives up after a bounded number of tries
// instead of keeping the loading screen up for ever.
TEST_F(LevelPlaces, GenerationThatKeepsFailingStopsAfterABoundedNumberOfSeeds) {
    platform::DungeonGenerator& generator = world.Spawn<platform::DungeonGenerator>("Generator");
    generator.seed = 100;
    level->SetGameStatus(game::GameStatus::Loading);
    // Runs one time fewer than the limit. Each of these failures raises the seed by one and tries
    // again; starting at 100 with 119 as the last seed tried, that is nineteen retries, and the
    // twentieth failure gives up.
    for (int attempt = 1; attempt < game::LevelController::kMaxGenerationAttempts; ++attempt)
        level->Generator_OnGenerationStatusChanged(generator, platform::GenerationStatus::Failed);
    EXPECT_EQ(level->GameStatus(), game::GameStatus::Loading);
    EXPECT_EQ(generator.seed, 100 + game::LevelController::kMaxGenerationAttempts - 1);
    EXPECT_THAT(world.log().Errors(), IsEmpty());

    level->Generator_OnGenerationStatusChanged(generator, platform::GenerationStatus::Failed);
    // Giving up returns to the menu, stops the generator and logs a single error; the retries
    // before it logged none.
    EXPECT_EQ(level->GameStatus(), game::GameStatus::Menu);
    EXPECT_FALSE(generator.isGenerating());
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("up to seed 119")));

    // The count starts again for the next place.
    level->SetGameStatus(game::GameStatus::Loading);
    level->Generator_OnGenerationStatusChanged(generator, platform::GenerationStatus::Failed);
    EXPECT_EQ(level->GameStatus(), game::GameStatus::Loading);
}

}  // namespace
