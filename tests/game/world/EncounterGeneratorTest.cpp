/*
 * Tests how an encounter is drawn from an area's weighted maps, encounters and unit options, how
 * the result is described in words, and how areas load from content. The drawing tests rest on
 * seeded generators: two that start from the same seed and are asked the same things stay in step,
 * so a replay or a second run exposes a draw that is added, dropped or moved. Summary flattens an
 * encounter into a comparable value for this. The fixture's area is rebuilt for each test, so a
 * test may alter it freely.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "game/core/MathExtensions.h"
#include "game/world/AreaTemplate.h"
#include "game/world/EncounterGenerator.h"
#include "game/world/ZoneEncounter.h"
#include "tests/game/world/WorldContent.h"
#include "tests/support/TestWorld.h"

namespace test {
namespace {

using game::UnitTeams;

// Makes a new template on each call, so two calls with the same name give distinct objects. Tests
// that need the same kind twice must reuse one pointer.
std::shared_ptr<game::CharacterTemplate> Kind(const std::string& name) {
    auto kind = std::make_shared<game::CharacterTemplate>();
    kind->DisplayName = name;
    return kind;
}

game::UnitSpawnOption Option(std::shared_ptr<game::CharacterTemplate> kind, float weight, int min, int max,
                             std::vector<game::UnitSpawnOption> members = {}) {
    game::UnitSpawnOption option;
    option.CharacterTemplate = std::move(kind);
    option.Weight = weight;
    option.Limit = {min, max};
    option.TeamMembers = std::move(members);
    return option;
}

// Returns a fresh generator at the start of its sequence. Comparing two runs needs one call per
// run, since a shared generator would have moved on after the first.
std::shared_ptr<engine::SeededRandom> Seeded(int seed) {
    return std::make_shared<engine::SeededRandom>(seed);
}

class EncounterGeneratorTest : public testing::Test {
protected:
    // The templates have in-class initializers, so they exist before this body uses them.
    // MiscUnits stays empty on purpose of the replay test, which expects an empty state for that
    // team.
    EncounterGeneratorTest() {
        for (int i = 0; i < 3; ++i)
            flows.push_back(std::make_shared<platform::DungeonFlow>());
        for (int i = 0; i < 2; ++i) {
            auto encounter = std::make_shared<game::Encounter>();
            // The bandit option has members and the wolf option has none, so the number of draws
            // depends on the pick: one limit for the wolf, three for the bandit. Members are not
            // picked by weight, which is why theirs can be 0.
            encounter->PrimaryUnits = {
                Option(wolf, 1, 1, 4),
                Option(bandit, 3, 2, 9, {Option(raider, 0, 1, 3), Option(wolf, 0, 0, 2)})};
            encounter->SecondaryUnits = {Option(raider, 1, 0, 6), Option(wolf, 1, 5, 5)};
            encounter->Bosses = {Option(raider, 1, 1, 2)};
            encounters.push_back(encounter);
        }
        area.Maps = {{flows[0], 1}, {flows[1], 2}, {flows[2], 1}};
        area.Encounters = {{encounters[0], 1}, {encounters[1], 1}};
    }

    TestWorld world;
    game::EncounterGenerator generator;
    std::shared_ptr<game::CharacterTemplate> wolf = Kind("Wolf"), bandit = Kind("Bandit"),
                                             raider = Kind("Raider");
    std::vector<std::shared_ptr<platform::DungeonFlow>> flows;
    std::vector<std::shared_ptr<game::Encounter>> encounters;
    game::AreaTemplate area;
};

// Everything an encounter decides, to compare two of them.
struct Drawn {
    // Flow and encounter are compared by address. The fixture's flows are default-made and its two
    // encounters have the same options, so their contents could not tell which was picked.
    const void* flow;
    const void* encounter;
    std::vector<std::string> teams;
    bool operator==(const Drawn&) const = default;
};

// Writes one line per team as key:kind/limit, followed by the members, for example "1:Bandit/7
// Raider/2 Wolf/1", with "-" for a team without a template. It dereferences Teams and each
// member's Template, so it does not suit an encounter generated without an area. It draws nothing
// from the generator.
Drawn Summary(const game::ZoneEncounter& encounter) {
    Drawn drawn{encounter.DungeonFlow.get(), encounter.Encounter.get(), {}};
    for (const auto& [team, state] : *encounter.Teams) {
        std::string line = std::to_string(static_cast<int>(team)) + ":" +
                           (state.Template ? state.Template->DisplayName : "-") + "/" +
                           std::to_string(state.Limit);
        for (const game::UnitTeamState& member : state.Members)
            line += " " + member.Template->DisplayName + "/" + std::to_string(member.Limit);
        drawn.teams.push_back(line);
    }
    return drawn;
}

TEST_F(EncounterGeneratorTest, TheSameAreaAndSeedGiveTheSameEncounter) {
    std::vector<Drawn> seen;
    for (int seed : {1, 2, 3, 77, -5}) {
        const Drawn first = Summary(generator.GenerateRandom(&area, Seeded(seed)));
        EXPECT_EQ(Summary(generator.GenerateRandom(&area, Seeded(seed))), first) << "seed " << seed;
        seen.push_back(first);
    }
    // Fails only if all five summaries are equal. Two seeds that happen to give the same encounter
    // are allowed.
    EXPECT_THAT(seen, testing::Not(testing::Each(seen.front()))) << "the seed changes the draws";
}

// The documented order: map, encounter, then per team (primary, secondary, boss, misc) one pick and one
// limit, and one limit per member of the picked option.
TEST_F(EncounterGeneratorTest, DrawsComeInTheDocumentedOrderAndNoneMore) {
    // A single seed follows one path through the options, so many are tried to reach picks with
    // and without members.
    for (int seed = 0; seed < 40; ++seed) {
        auto random = Seeded(seed);
        const game::ZoneEncounter encounter = generator.GenerateRandom(&area, random);

        // A second generator with the same seed repeats the draws in the documented order. A call
        // added, removed or swapped here puts it out of step with the one under test.
        engine::SeededRandom replay(seed);
        const auto& map = area.Maps[game::MathExtensions::Sample(area.Maps, replay)];
        const auto& chosen = area.Encounters[game::MathExtensions::Sample(area.Encounters, replay)];
        std::vector<std::string> expected;
        auto team = [&](int key, const std::vector<game::UnitSpawnOption>& options) {
            // Returns before touching the generator, because a team without options must cost no
            // draw.
            if (options.empty()) return;
            // The pick has to come before the limit: both take from the same sequence, and the
            // option picked decides which range is asked for and how many member limits follow.
            const auto& option = options[game::MathExtensions::Sample(options, replay)];
            std::string line = std::to_string(key) + ":" + option.CharacterTemplate->DisplayName + "/" +
                               std::to_string(replay.Range(option.Limit.Min, option.Limit.Max));
            for (const auto& member : option.TeamMembers)
                line += " " + member.CharacterTemplate->DisplayName + "/" +
                        std::to_string(replay.Range(member.Limit.Min, member.Limit.Max));
            expected.push_back(line);
        };
        // The keys are the numeric values of the teams as Summary prints them, and the order of
        // these calls is the order of the draws.
        team(1, chosen.Encounter->PrimaryUnits);
        team(2, chosen.Encounter->SecondaryUnits);
        team(3, chosen.Encounter->Bosses);

        const Drawn drawn = Summary(encounter);
        EXPECT_EQ(drawn.flow, map.Flow.get()) << "seed " << seed;
        EXPECT_EQ(drawn.encounter, chosen.Encounter.get()) << "seed " << seed;
        // Misc has no options: an empty state, drawn without a draw.
        expected.push_back("4:-/0");
        EXPECT_EQ(drawn.teams, expected) << "seed " << seed;
        // The next value agrees if both generators stand at the same point, which catches an extra
        // draw made after the last team that the summaries would not show.
        EXPECT_EQ(random->NextDouble(), replay.NextDouble()) << "as many draws as documented, seed " << seed;
        // Compares pointers: the encounter keeps the caller's own generator, so later draws go on
        // from where the generation stopped.
        EXPECT_EQ(encounter.Random, random);
    }
}

TEST_F(EncounterGeneratorTest, AnAreaWithoutMapsGivesNoFlowAndOneWithoutEncountersAnEmptyTeamMap) {
    area.Maps.clear();
    area.Encounters.clear();
    auto random = Seeded(9);
    const game::ZoneEncounter encounter = generator.GenerateRandom(&area, random);
    EXPECT_EQ(encounter.DungeonFlow, nullptr);
    EXPECT_EQ(encounter.Encounter, nullptr);
    ASSERT_NE(encounter.Teams, nullptr);
    // The map exists but is empty here, whereas generating without an area leaves the pointer
    // itself null. Code that reads Teams has to tell the two apart.
    EXPECT_TRUE(encounter.Teams->empty());
    EXPECT_EQ(random->NextDouble(), engine::SeededRandom(9).NextDouble()) << "nothing was drawn";
}

TEST_F(EncounterGeneratorTest, NoAreaGivesOnlyTheGeneratorAndNoTeamMap) {
    auto random = Seeded(9);
    const game::ZoneEncounter encounter = generator.GenerateRandom(nullptr, random);
    EXPECT_EQ(encounter.Random, random);
    EXPECT_EQ(encounter.Teams, nullptr);
    EXPECT_EQ(encounter.DungeonFlow, nullptr);
    EXPECT_EQ(encounter.GetDescription(), "");
}

TEST_F(EncounterGeneratorTest, ASecondaryTeamOfThePrimarysKindIsDrawnButNotKept) {
    // Primary and secondary share one template. Boss and misc get limits up to 1000 so that a
    // shift in the sequence would very likely change them.
    auto sameKinds = [&](std::shared_ptr<game::CharacterTemplate> kind) {
        auto encounter = std::make_shared<game::Encounter>();
        encounter->PrimaryUnits = {Option(kind, 1, 1, 4)};
        encounter->SecondaryUnits = {Option(kind, 1, 1, 4)};
        encounter->Bosses = {Option(raider, 1, 1, 1000)};
        encounter->MiscUnits = {Option(wolf, 1, 1, 1000)};
        return encounter;
    };
    // The null pointer covers two options without a template, which count as the same kind.
    for (const auto& kind : {wolf, std::shared_ptr<game::CharacterTemplate>()}) {
        const auto kept = sameKinds(kind);
        const auto dropped = sameKinds(kind);
        dropped->OnlyOpposiveTemplates = true;
        const auto withSecondary = generator.GenerateConstant(nullptr, kept, Seeded(4));
        const auto withoutSecondary = generator.GenerateConstant(nullptr, dropped, Seeded(4));
        EXPECT_TRUE(withSecondary.Teams->contains(UnitTeams::Secondary));
        EXPECT_FALSE(withoutSecondary.Teams->contains(UnitTeams::Secondary));
        // Boss and misc are drawn after the secondary team. Equal limits with and without it show
        // that its draws are still made before it is dropped, so the flag does not alter the later
        // teams.
        EXPECT_EQ(withoutSecondary.Teams->at(UnitTeams::Boss).Limit,
                  withSecondary.Teams->at(UnitTeams::Boss).Limit);
        EXPECT_EQ(withoutSecondary.Teams->at(UnitTeams::Misc).Limit,
                  withSecondary.Teams->at(UnitTeams::Misc).Limit);
    }
    // Different kinds keep both teams.
    const auto mixed = sameKinds(wolf);
    // With the flag set but a bandit against a wolf, the kinds differ and the secondary team has
    // to survive.
    mixed->OnlyOpposiveTemplates = true;
    mixed->SecondaryUnits = {Option(bandit, 1, 1, 4)};
    EXPECT_TRUE(generator.GenerateConstant(nullptr, mixed, Seeded(4)).Teams->contains(UnitTeams::Secondary));
}

TEST_F(EncounterGeneratorTest, ALimitWhoseMaxIsBelowItsMinIsItsMin) {
    // Both ranges are reversed: 4..2 has to give 4 for the team, and 3..-1 has to give 3 for its
    // member.
    const std::vector<game::UnitSpawnOption> options{Option(wolf, 1, 4, 2, {Option(bandit, 1, 3, -1)})};
    game::ZoneEncounter encounter;
    encounter.Random = Seeded(1);
    // The encounter keeps one generator throughout, so the rounds use successive points of its
    // sequence rather than repeating one draw.
    for (int i = 0; i < 20; ++i) {
        const game::UnitTeamState state = generator.SampleTeam(options, encounter);
        EXPECT_EQ(state.Limit, 4);
        ASSERT_EQ(state.Members.size(), 1u);
        EXPECT_EQ(state.Members[0].Limit, 3);
        EXPECT_EQ(state.Members[0].Count, 0);
        EXPECT_TRUE(state.Members[0].Members.empty());
    }
}

TEST_F(EncounterGeneratorTest, CopiesOfAnEncounterShareItsTeamMapAndGenerator) {
    const game::ZoneEncounter original = generator.GenerateRandom(&area, Seeded(3));
    game::ZoneEncounter copy = original;
    copy.Teams->at(UnitTeams::Primary).Count = 2;
    EXPECT_EQ(original.Teams->at(UnitTeams::Primary).Count, 2);
    // A copy by value, taken before the draw below, which stays at the present point. The original
    // then gives its second value from here while this one gives the first, so they differ if the
    // generator is shared.
    engine::SeededRandom alone = *original.Random;
    copy.Random->NextDouble();
    EXPECT_NE(original.Random->NextDouble(), alone.NextDouble()) << "the copy's draw moved the original on";
}

struct DescriptionCase {
    const char* primary;  // nullptr: no primary team
    int primaryLimit;
    const char* secondary;
    int secondaryLimit;
    const char* text;
};

class EncounterDescription : public testing::TestWithParam<DescriptionCase> {};

TEST_P(EncounterDescription, CountsTheTeamsInWords) {
    const DescriptionCase& c = GetParam();
    game::ZoneEncounter encounter;
    encounter.Teams = std::make_shared<game::UnitTeamMap>();
    // A null name adds no team at all, while a name without characters adds a team whose Template
    // is null. The description has to cope with both.
    auto add = [&](UnitTeams team, const char* name, int limit) {
        if (name == nullptr) return;
        game::UnitTeamState state;
        if (*name != '\0') state.Template = Kind(name);
        state.Limit = limit;
        (*encounter.Teams)[team] = state;
    };
    add(UnitTeams::Primary, c.primary, c.primaryLimit);
    add(UnitTeams::Secondary, c.secondary, c.secondaryLimit);
    // Present in each case but in none of the expected texts, so the boss must not be mentioned,
    // even when it is the sole team.
    add(UnitTeams::Boss, "Boss", 1);
    EXPECT_EQ(encounter.GetDescription(), c.text);
}

// The rows sit on the edges of the wording: 1 gives the bare name, 2 to 4 "some", 5 to 9 "a group
// of", and 10 or more "a horde of". A limit of 0 gives a plural without a quantity. Names are put
// in lower case and the plural just adds an s. A team without a template is left out, along with
// the "and".
INSTANTIATE_TEST_SUITE_P(Table, EncounterDescription,
                         testing::Values(DescriptionCase{"Wolf", 12, "Bandit", 1,
                                                         "a horde of wolfs and bandit"},
                                         DescriptionCase{"Wolf", 10, nullptr, 0, "a horde of wolfs"},
                                         DescriptionCase{"Wolf", 9, nullptr, 0, "a group of wolfs"},
                                         DescriptionCase{"Wolf", 5, nullptr, 0, "a group of wolfs"},
                                         DescriptionCase{"Wolf", 4, nullptr, 0, "some wolfs"},
                                         DescriptionCase{"Wolf", 2, nullptr, 0, "some wolfs"},
                                         DescriptionCase{"Wolf", 1, nullptr, 0, "wolf"},
                                         DescriptionCase{"Big Wolf", 0, nullptr, 0, "big wolfs"},
                                         DescriptionCase{nullptr, 0, "Bandit", 3, "some bandits"},
                                         DescriptionCase{"", 5, "Bandit", 1, "bandit"},
                                         DescriptionCase{"Wolf", 3, "", 3, "some wolfs"},
                                         DescriptionCase{nullptr, 0, nullptr, 0, ""}));

class WorldAssets : public testing::Test {
protected:
    // Declared before the world, so it is constructed first and destroyed last.
    WorldContent content;
    TestWorld world;
};

TEST_F(WorldAssets, AnAreaLoadsItsMapsEncountersAndTheirUnitsByPath) {
    const auto area = engine::Resources::Load<game::AreaTemplate>("Areas/Woods");
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->HasFlag(game::AreaFlags::InteriorBuildings));
    EXPECT_FALSE(area->HasFlag(game::AreaFlags::Reserved_2));
    // Asking for None succeeds even though this area has another flag set, so it cannot serve as a
    // test for an area without flags.
    EXPECT_TRUE(area->HasFlag(game::AreaFlags::None));
    ASSERT_EQ(area->Maps.size(), 1u);
    // Compares pointers, so loading the same path again has to return the object that the area
    // already refers to.
    EXPECT_EQ(area->Maps[0].Flow, engine::Resources::Load<platform::DungeonFlow>("Flows/Yard"));
    ASSERT_EQ(area->Encounters.size(), 1u);
    const auto& encounter = *area->Encounters[0].Encounter;
    EXPECT_TRUE(encounter.OnlyOpposiveTemplates);
    EXPECT_TRUE(encounter.CanBeSkipped);
    ASSERT_EQ(encounter.PrimaryUnits.size(), 1u);
    const game::UnitSpawnOption& wolves = encounter.PrimaryUnits[0];
    EXPECT_EQ(wolves.ToString(), "Wolf - 2%");
    EXPECT_EQ(wolves.Limit.Min, 3);
    EXPECT_EQ(wolves.Limit.Max, 5);
    ASSERT_EQ(wolves.TeamMembers.size(), 1u);
    EXPECT_EQ(wolves.TeamMembers[0].CharacterTemplate->DisplayName, "Bandit");
    EXPECT_EQ(encounter.Bosses.at(0).Limit.Max, 0) << "a new option's limit is 0..0";
    EXPECT_THAT(world.log().Errors(), testing::IsEmpty());

    const game::ZoneEncounter drawn = game::EncounterGenerator().GenerateRandom(area.get(), Seeded(5));
    // The area has one map and one encounter, so the draw has no other choice whatever the seed.
    EXPECT_EQ(drawn.DungeonFlow, area->Maps[0].Flow);
    EXPECT_EQ(drawn.Teams->at(UnitTeams::Primary).Template, wolves.CharacterTemplate);
    EXPECT_EQ(drawn.Teams->at(UnitTeams::Primary).Members.at(0).Limit, 1);
    // The limit lies in 3..5, which spans two wordings: 3 and 4 read as "some", 5 as "a group of".
    // Accepting both keeps the test independent of the value drawn.
    EXPECT_THAT(drawn.GetDescription(), testing::AnyOf("some wolfs", "a group of wolfs"));
}

}  // namespace
}  // namespace test
