#include "engine/physics/detail/IgnoredPairs.h"

#include <random>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::detail::IgnoredPairs;

// Sixty colliders alive at a time that ignore many of each other, pairs set back and set again, and
// colliders destroyed (forgotten, their ids never to come back) and replaced by new ones: checked pair by
// pair against a plain set of pairs.
TEST(IgnoredPairsChurn, AgreesWithASetOfPairsThroughSetsResetsAndForgets) {
    constexpr int kAlive = 60;
    std::mt19937 random(17);
    IgnoredPairs pairs;
    std::set<std::pair<int, int>> expected;
    std::vector<int> alive;
    int nextId = -1;
    for (int i = 0; i < kAlive; ++i)
        alive.push_back(nextId--);
    const auto ordered = [](int a, int b) { return a < b ? std::pair(a, b) : std::pair(b, a); };
    for (int step = 0; step < 20000; ++step) {
        int& a = alive[random() % kAlive];
        const int b = alive[random() % kAlive];
        const unsigned action = random() % 100;
        if (action == 0) {
            pairs.Forget(a);
            std::erase_if(expected,
                          [a](const std::pair<int, int>& p) { return p.first == a || p.second == a; });
            a = nextId--;
        } else {
            const bool ignore = action < 70;
            const bool changed =
                ignore ? expected.insert(ordered(a, b)).second : expected.erase(ordered(a, b)) == 1;
            ASSERT_EQ(pairs.Set(a, b, ignore), changed) << "step " << step;
        }
        ASSERT_EQ(pairs.size(), expected.size()) << "step " << step;
    }
    for (int a = -1; a > nextId; --a) {
        for (int b = -1; b > nextId; --b)
            ASSERT_EQ(pairs.Contains(a, b), expected.count(ordered(a, b)) == 1) << a << ", " << b;
    }
}

}  // namespace
