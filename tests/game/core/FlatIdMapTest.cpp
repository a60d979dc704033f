/*
 * Tests an integer-keyed map that iterates in the order of adding, whatever the ids are. Entries
 * copies the contents out, so order and values can be compared at once, after growth and after
 * clearing.
 */
#include <stdexcept>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/core/FlatIdMap.h"

namespace {

using Map = game::FlatIdMap<int>;

std::vector<std::pair<int, int>> Entries(const Map& map) {
    return {map.begin(), map.end()};
}

// Instance ids count down from -1, in steps as wide as the components an object brings; the ids here
// also cross several growths of the table.
TEST(FlatIdMap, KeepsTheOrderOfAddingAndRefusesAnIdItHolds) {
    Map map;
    std::vector<std::pair<int, int>> added;
    for (int i = 0; i < 300; ++i) {
        const int id = -1 - 256 * i;
        ASSERT_TRUE(map.emplace(id, i));
        added.emplace_back(id, i);
    }
    // Id -1793 was added with the value 7. The refused call must not overwrite it, which the
    // comparisons below would show.
    EXPECT_FALSE(map.emplace(-1 - 256 * 7, 1000));
    EXPECT_EQ(map.size(), 300u);
    EXPECT_EQ(Entries(map), added);
    for (const auto& [id, value] : added)
        EXPECT_EQ(map.at(id), value) << id;
    EXPECT_FALSE(map.contains(-2));
    EXPECT_FALSE(map.contains(0));
    EXPECT_THROW((void)map.at(-2), std::out_of_range);
}

TEST(FlatIdMap, AClearedMapHoldsNothingAndFillsAgain) {
    Map map;
    // 60 ids follow a reservation of 50, so the reserved size is not a limit.
    map.reserve(50);
    for (int id = -1; id >= -60; --id)
        map.emplace(id, -id);
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(map.contains(-5));
    EXPECT_EQ(Map().find(-5), nullptr) << "a map never filled answers too";
    // Accepted again, because clearing forgets the ids too.
    EXPECT_TRUE(map.emplace(-5, 9));
    EXPECT_TRUE(map.emplace(1, 2)) << "any id, positive ones too";
    EXPECT_THAT(Entries(map), testing::ElementsAre(std::pair(-5, 9), std::pair(1, 2)));
}

}  // namespace
