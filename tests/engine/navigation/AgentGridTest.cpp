#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/math/SeededRandom.h"
#include "engine/navigation/detail/AgentGrid.h"

namespace engine::detail {
namespace {

struct GridCase {
    std::string name;
    float centreX, centreZ;  // m
    float spread;            // m, the points lie in a square this wide round the centre
    int count;
    float cellSize;  // m
};

class AgentGridNeighbours : public ::testing::TestWithParam<GridCase> {};

// Every point within a cell size of another along both axes is handed back for it, whatever the grid did to
// fit the points: crowded into a few cells, on both sides of zero, or so far apart that the cells grow.
TEST_P(AgentGridNeighbours, HandsBackEveryPointWithinACellSize) {
    const GridCase& c = GetParam();
    SeededRandom random(17);
    std::vector<GridPoint> points;
    for (int i = 0; i < c.count; ++i) {
        const auto at = [&](float centre) {
            return centre + (static_cast<float>(random.NextDouble()) - 0.5f) * c.spread;
        };
        points.push_back({at(c.centreX), at(c.centreZ), 100 + i});
    }
    AgentGrid grid;
    grid.Fill(points, c.cellSize);
    ASSERT_GE(grid.cellSize(), c.cellSize);
    for (const GridPoint& self : points) {
        std::vector<int> near, visited;
        for (const GridPoint& other : points) {
            if (std::abs(other.x - self.x) <= c.cellSize && std::abs(other.z - self.z) <= c.cellSize)
                near.push_back(other.index);
        }
        grid.ForEachNear(self.x, self.z, [&](int index) { visited.push_back(index); });
        std::sort(visited.begin(), visited.end());
        EXPECT_TRUE(std::includes(visited.begin(), visited.end(), near.begin(), near.end())) << self.index;
        EXPECT_EQ(std::adjacent_find(visited.begin(), visited.end()), visited.end()) << "a point came twice";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, AgentGridNeighbours,
                         ::testing::Values(GridCase{"Crowded", 3.0f, 4.0f, 6.0f, 200, 6.0f},
                                           GridCase{"AcrossZero", 0.0f, 0.0f, 60.0f, 150, 6.0f},
                                           GridCase{"FarApart", -5000.0f, 20000.0f, 40000.0f, 60, 6.0f},
                                           GridCase{"Alone", 10.0f, 10.0f, 0.0f, 1, 1.0f}),
                         [](const auto& info) { return info.param.name; });

TEST(AgentGrid, AnEmptyGridHandsBackNothing) {
    AgentGrid grid;
    grid.Fill({}, 6.0f);
    int visited = 0;
    grid.ForEachNear(0.0f, 0.0f, [&](int) { ++visited; });
    EXPECT_EQ(visited, 0);
}

}  // namespace
}  // namespace engine::detail
