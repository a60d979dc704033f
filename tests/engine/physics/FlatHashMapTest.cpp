/*
 * Drives FlatHashMap and std::map with the same random inserts and erases and compares each return
 * value and size, then the whole contents by lookup and by iteration. A second test covers pointer
 * keys, the null key and reuse after Clear.
 */
#include "engine/physics/detail/FlatHashMap.h"

#include <cstdint>
#include <map>
#include <random>

#include <gtest/gtest.h>

namespace {

using engine::detail::FlatHashMap;

// Few distinct keys in a small map make long runs of neighbours whose homes wrap round the end of the array,
// where erasing has to pull entries back across the wrap.
struct ChurnCase {
    std::uint64_t keyRange;
    int operations;
};

class FlatHashMapChurn : public ::testing::TestWithParam<ChurnCase> {};

TEST_P(FlatHashMapChurn, AgreesWithAnOrderedMapThroughInsertsAndErases) {
    const ChurnCase churn = GetParam();
    // Seeding with the key range gives each case its own sequence, the same on every run, so a
    // reported step can be reached again.
    std::mt19937_64 random(churn.keyRange);
    FlatHashMap<std::uint64_t, int> map;
    std::map<std::uint64_t, int> expected;
    for (int step = 0; step < churn.operations; ++step) {
        // The 1 + keeps zero out of the keys: a range of 12 draws 1 to 12.
        const std::uint64_t key = 1 + random() % churn.keyRange;
        if (random() % 3 == 0) {
            ASSERT_EQ(map.Erase(key), expected.erase(key) == 1) << "erase " << key << " at step " << step;
        } else {
            // Insert must act like emplace: a key already present keeps its old value. Key 5
            // inserted at steps 3 and 9 yields made == false and 3 the second time.
            const auto [value, made] = map.Insert(key, step);
            const auto [at, inserted] = expected.emplace(key, step);
            ASSERT_EQ(made, inserted) << "insert " << key << " at step " << step;
            ASSERT_EQ(*value, at->second);
        }
        ASSERT_EQ(map.size(), expected.size());
    }
    for (std::uint64_t key = 1; key <= churn.keyRange; ++key) {
        const auto found = expected.find(key);
        const int* value = map.Find(key);
        ASSERT_EQ(value != nullptr, found != expected.end()) << key;
        if (value != nullptr) {
            EXPECT_EQ(*value, found->second) << key;
        }
    }
    int visited = 0;
    // at() throws for a key the map should not hold, and the count below catches an entry visited
    // twice or skipped.
    map.ForEach([&](std::uint64_t key, int value) {
        ++visited;
        EXPECT_EQ(expected.at(key), value);
    });
    EXPECT_EQ(visited, static_cast<int>(expected.size()));
}

INSTANTIATE_TEST_SUITE_P(Table, FlatHashMapChurn,
                         ::testing::Values(ChurnCase{12, 4000}, ChurnCase{40, 4000}, ChurnCase{5000, 20000}));

TEST(FlatHashMap, PointerKeysAndTheZeroKeyAreNeverFoundAfterClear) {
    int a = 0, b = 0;
    FlatHashMap<const int*, int> map;
    EXPECT_EQ(map.Find(&a), nullptr);
    map.Insert(&a, 1);
    map.Insert(&b, 2);
    EXPECT_EQ(*map.Find(&b), 2);
    EXPECT_EQ(map.Find(nullptr), nullptr);
    EXPECT_FALSE(map.Erase(nullptr));
    map.Clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.Find(&a), nullptr);
    map.Insert(&a, 3);
    EXPECT_EQ(*map.Find(&a), 3);
}

}  // namespace
