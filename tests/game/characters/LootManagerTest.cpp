/*
 * Rolls small loot tables through LootManager::GetItems and compares the ids and counts that come
 * out, in order. Roll hands the table and a newly seeded generator to the manager and flattens the
 * entries into Rolled values, so that a test can match whole lists. Chance has two sources that
 * the tests pin down: the generator passed in, which they replay with an equal seed, and the
 * global engine::Random, which some of them seed themselves. Where the loot scale matters, a
 * DifficultyStub is spawned before the roll.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "game/characters/ICharacterLevel.h"
#include "game/characters/LootManager.h"
#include "game/core/GameDifficultySetting.h"
#include "game/core/MathExtensions.h"
#include "tests/game/characters/InventoryFixture.h"

namespace test {
namespace {

// The level's difficulty, for the loot scale.
class DifficultyStub final : public engine::Behaviour, public game::ICharacterLevel {
public:
    game::GameDifficultySetting difficulty;

    void Awake() override { game::Provider<game::ICharacterLevel>::Set(*this); }
    engine::Transform* CharacterParent(bool) override { return nullptr; }
    // Gives out the address of the field, so a LootScale written after Spawn has registered the
    // stub is still seen by whoever reads through the pointer.
    const game::GameDifficultySetting* LevelDifficulty() const override { return &difficulty; }
    void AddUnparentedObject(engine::GameObject&) override {}
};

// An entry cut down to what the tests compare; the defaulted equality makes a vector match only
// when length, order, ids and counts all agree.
struct Rolled {
    std::string id;
    int count;
    bool operator==(const Rolled&) const = default;
};

class LootManagerTest : public InventoryFixture {
protected:
    LootManagerTest() : manager(world.Spawn<game::LootManager>("Loot")) {}

    // Passes min and max on unchecked, so a test can also build an upside-down range such as 6 to
    // 2.
    game::LootItem Row(const std::shared_ptr<game::Item>& item, float chance, int min, int max) {
        game::LootItem row;
        row.Item = item;
        row.Chance = chance;
        row.Count = {min, max};
        return row;
    }
    // Equal seeds give equal draws, as each call starts its own generator. The entry list also
    // starts empty, so the result is this roll alone.
    std::vector<Rolled> Roll(const game::LootTemplate& loot, int seed = 1) {
        engine::SeededRandom rnd(seed);
        std::vector<game::InventoryItemRef> entries;
        manager.GetItems(loot, entries, rnd);
        std::vector<Rolled> rolled;
        for (const auto& entry : entries)
            rolled.push_back({entry->Id, entry->Count});
        return rolled;
    }

    game::LootManager& manager;
};

// Of the five rows only ammo and money give: the bandage has chance 0, the quest item is not
// lootable and the jacket's count is 0. Money is expected although its chance is only 0.5.
TEST_F(LootManagerTest, AConstantTableRollsEveryGivingRowOnceInOrderAndIgnoresTotalItems) {
    auto quest = items.Add("a0000000-0000-0000-0000-0000000000e1", game::EquipmentSlot::None,
                           game::ItemClass::Consumable);
    quest->Lootable = false;
    game::LootTemplate loot;
    loot.Constant = true;
    loot.TotalItems = {0, 0};
    loot.LootList = {Row(ammo, 1.0f, 10, 20), Row(bandage, 0.0f, 1, 1), Row(quest, 1.0f, 1, 1),
                     Row(money, 0.5f, 1, 1), Row(jacket, 1.0f, 0, 0)};
    const std::vector<Rolled> rolled = Roll(loot, 9);

    // The ammo count is the first number drawn from the generator passed in, so a second one with
    // seed 9 and the same Range call yields it too. A draw put ahead of it in GetItems would break
    // the match.
    engine::SeededRandom replay(9);
    const int cartridges = replay.Range(10, 20);
    EXPECT_EQ(rolled, (std::vector<Rolled>{{ammo->id, cartridges}, {money->id, 1}}));
    EXPECT_GE(cartridges, 10);
    EXPECT_LE(cartridges, 20);
}

TEST_F(LootManagerTest, AWeightedTableGivesARowOnceHoweverOftenItIsDrawn) {
    game::LootTemplate loot;
    loot.TotalItems = {4, 4};
    loot.LootList = {Row(ammo, 1.0f, 3, 3)};
    // All four draws land on the only row. The first gives 3 and the others add nothing, so one
    // entry of 3 comes out, not 12.
    EXPECT_EQ(Roll(loot), (std::vector<Rolled>{{ammo->id, 3}}));
}

TEST_F(LootManagerTest, TheRowsComeFromTheGivenGeneratorOneDrawEach) {
    game::LootTemplate loot;
    loot.TotalItems = {3, 3};
    loot.LootList = {Row(ammo, 1.0f, 2, 2), Row(bandage, 2.0f, 2, 2), Row(money, 3.0f, 2, 2),
                     Row(jacket, 1.0f, 2, 2)};
    engine::SeededRandom replay(21);
    std::vector<Rolled> expected;
    std::set<int> given;
    // Mirrors the roll: three draws by weight, of which only the first of each index gives. The
    // expected list may thus be shorter than three. Counts are fixed at 2, so they don't depend on
    // a draw.
    for (int i = 0; i < 3; ++i) {
        const int row = game::MathExtensions::Sample(loot.LootList, replay);
        if (given.insert(row).second) expected.push_back({loot.LootList[row].Item->id, 2});
    }
    EXPECT_EQ(Roll(loot, 21), expected);
}

TEST_F(LootManagerTest, TheSameSeedsGiveTheSameRoll) {
    game::LootTemplate loot;
    loot.TotalItems = {1, 4};
    loot.LootList = {Row(ammo, 1.0f, 5, 30), Row(bandage, 2.0f, 1, 4), Row(money, 3.0f, 10, 100)};
    std::vector<Rolled> rolls[2];
    for (auto& roll : rolls) {
        // The global generator must be reset for each pass, just as Roll makes a new seeded one.
        // Otherwise the second pass would go on from where the first left it, and numbers taken
        // from it could differ.
        engine::Random::InitState(5);
        for (int seed = 0; seed < 5; ++seed) {
            const auto one = Roll(loot, seed);
            roll.insert(roll.end(), one.begin(), one.end());
        }
    }
    EXPECT_EQ(rolls[0], rolls[1]);
    // Two empty lists would be equal too, so this proves that something was rolled.
    EXPECT_FALSE(rolls[0].empty());
}

struct WeightedCase {
    const char* name;
    game::IntRange total;
    game::IntRange count;
    float lootScale;
    int expected;  // items given; 0 for none
};

class WeightedRoll : public LootManagerTest, public testing::WithParamInterface<WeightedCase> {};

// The scale acts on the drawn count, followed by rounding: 3 x 0.5 = 1.5 gives 2, and 1 x 0.5 =
// 0.5 gives 0. DoubledFive draws its row twice but gives 5 x 2 = 10 once, not 20.
TEST_P(WeightedRoll, GivesTheScaledCount) {
    const WeightedCase& c = GetParam();
    world.Spawn<DifficultyStub>("Difficulty").difficulty.LootScale = c.lootScale;
    game::LootTemplate loot;
    loot.TotalItems = c.total;
    loot.LootList = {Row(ammo, 1.0f, c.count.Min, c.count.Max)};
    const std::vector<Rolled> rolled = Roll(loot);
    // A count of 0 must leave no entry at all, rather than an entry with a count of 0.
    if (c.expected == 0)
        EXPECT_TRUE(rolled.empty());
    else
        EXPECT_EQ(rolled, (std::vector<Rolled>{{ammo->id, c.expected}}));
}

// The count's upper end is excluded, but a range of one value gives that value; halves round to even.
INSTANTIATE_TEST_SUITE_P(LootManager, WeightedRoll,
                         testing::Values(WeightedCase{"NoDraws", {0, 0}, {5, 5}, 1.0f, 0},
                                         WeightedCase{"OneItemRow", {1, 1}, {1, 1}, 1.0f, 1},
                                         WeightedCase{"UpperEndExcluded", {1, 1}, {4, 5}, 1.0f, 4},
                                         WeightedCase{"RangeUpsideDown", {1, 1}, {6, 2}, 1.0f, 6},
                                         WeightedCase{"HalfOfThreeIsTwo", {1, 1}, {3, 3}, 0.5f, 2},
                                         WeightedCase{"HalfOfOneIsNothing", {1, 1}, {1, 1}, 0.5f, 0},
                                         WeightedCase{"DoubledFive", {2, 2}, {5, 5}, 2.0f, 10}),
                         [](const testing::TestParamInfo<WeightedCase>& info) {
                             // GoogleTest makes this text part of the test's name, so case names
                             // must be unique and hold only letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(LootManagerTest, AnEmptyListGivesNothingAndARowScaledAwayIsNotSpent) {
    game::LootTemplate loot;
    loot.TotalItems = {3, 3};
    EXPECT_TRUE(Roll(loot).empty());

    // Scaled to nothing, the row stays free: a later draw of it in the same roll may still give.
    world.Spawn<DifficultyStub>("Difficulty").difficulty.LootScale = 0.5f;
    loot.LootList = {Row(ammo, 1.0f, 1, 3)};  // draws 1 (gives 0) or 2 (gives 1)
    // Twenty draws leave ample chance for a 2 to turn up. Once it has given 1 the row is spent, so
    // the total stays 1 however many draws follow.
    loot.TotalItems = {20, 20};
    engine::Random::InitState(3);
    EXPECT_EQ(Roll(loot), (std::vector<Rolled>{{ammo->id, 1}}));
}

}  // namespace
}  // namespace test
