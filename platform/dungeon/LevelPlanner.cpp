/*
 * Grows a level tile by tile from one random stream: the main path first, then the branches, both
 * through Attach, which turns and shifts a candidate until its doorway meets a free one and Fits
 * finds no overlap. PlanMainPath has to succeed before PlanBranches, which takes its roots from
 * the first mainPathLength tiles of the shared plan. Adding, dropping or reordering a draw changes
 * the level that a seed gives.
 */
#include "platform/dungeon/LevelPlanner.h"

#include <cmath>
#include <utility>

namespace platform {

namespace {

// Placement bounds closer than this on an axis count as touching, not overlapping (metres).
constexpr float kTouch = 0.01f;

// Only an empty pool falls back to the main-path tiles; one whose weights are all zero is returned
// as it is.
const std::vector<DungeonFlow::Choice>& OrMainPath(const std::vector<DungeonFlow::Choice>& pool,
                                                   const DungeonFlow& flow) {
    return pool.empty() ? flow.mainPathTiles() : pool;
}

}  // namespace

engine::Vector3 RotateYaw(const engine::Vector3& v, int steps) {
    // The double modulo brings negative steps into 0..3: -1 gives 3. One step takes (0, 0, 1) to
    // (1, 0, 0).
    switch (((steps % 4) + 4) % 4) {
        case 1:
            return {v.z, v.y, -v.x};
        case 2:
            return {-v.x, v.y, -v.z};
        case 3:
            return {-v.z, v.y, v.x};
        default:
            return v;
    }
}

LevelPlanner::LevelPlanner(const DungeonFlow& flow, int seed) : m_flow(flow), m_random(seed) {}

// The count is not reset between calls, so maxAttempts limits the planner's whole life.
bool LevelPlanner::PlanMainPath() {
    while (m_attempts < m_flow.maxAttempts()) {
        ++m_attempts;
        if (TryMainPath()) return true;
    }
    m_plan = LevelPlan{};
    return false;
}

// There is no stepping back: one tile that cannot be attached ends the attempt, and the next one
// starts from an empty plan.
bool LevelPlanner::TryMainPath() {
    m_plan = LevelPlan{};
    const int length = m_flow.mainPathLength().Draw(m_random);
    const std::vector<int> starts = WeightedOrder(OrMainPath(m_flow.startTiles(), m_flow));
    if (starts.empty()) return false;
    Place(starts.front(), 0, engine::Vector3::Zero(), -1, 0);
    for (int i = 1; i < length; ++i) {
        const bool last = i == length - 1;
        // With a length of 1 this loop does not run, so the start tile is the whole path and no
        // goal tile is used.
        const auto& pool = last && !m_flow.goalTiles().empty() ? m_flow.goalTiles() : m_flow.mainPathTiles();
        // Each Attach appends one tile, so on the main path a tile's index equals its depth and i
        // - 1 is the newest.
        if (!Attach(i - 1, pool, -1, i)) return false;
    }
    m_plan.mainPathLength = length;
    return true;
}

void LevelPlanner::PlanBranches() {
    const int count = m_flow.branchCount().Draw(m_random);
    const auto& pool = OrMainPath(m_flow.branchTiles(), m_flow);
    for (int branch = 0; branch < count; ++branch) {
        // Main-path tiles with a free doorway, tried in a random order until one has room for the branch.
        std::vector<int> roots;
        for (int i = 0; i < m_plan.mainPathLength; ++i) {
            for (const PlannedConnection& connection :
                 m_plan.tiles[static_cast<std::size_t>(i)].connections) {
                if (connection.tile < 0) {
                    roots.push_back(i);
                    break;
                }
            }
        }
        Shuffle(roots);
        const int length = m_flow.branchLength().Draw(m_random);
        std::vector<int> grown;
        for (const int root : roots) {
            if (Attach(root, pool, branch, 1)) {
                grown.push_back(static_cast<int>(m_plan.tiles.size()) - 1);
                break;
            }
        }
        // Attach tries every free doorway, tile and turn, and the plan only gets fuller, so later
        // branches would fail as well.
        if (grown.empty()) return;
        // The branch grows from its newest tile; when that one is boxed in, from the newest one that is not.
        while (static_cast<int>(grown.size()) < length) {
            bool attached = false;
            for (auto from = grown.rbegin(); from != grown.rend() && !attached; ++from) {
                attached =
                    Attach(*from, pool, branch, m_plan.tiles[static_cast<std::size_t>(*from)].depth + 1);
            }
            if (!attached) break;
            grown.push_back(static_cast<int>(m_plan.tiles.size()) - 1);
        }
    }
}

bool LevelPlanner::Attach(int from, const std::vector<DungeonFlow::Choice>& pool, int branch, int depth) {
    const PlannedTile& base = m_plan.tiles[static_cast<std::size_t>(from)];
    const DungeonFlow::Tile& baseTile = m_flow.tiles()[static_cast<std::size_t>(base.flowTile)];
    std::vector<int> free;
    for (std::size_t i = 0; i < base.connections.size(); ++i) {
        if (base.connections[i].tile < 0) free.push_back(static_cast<int>(i));
    }
    Shuffle(free);
    for (const int d : free) {
        const DungeonFlow::Doorway& door = baseTile.doorways[static_cast<std::size_t>(d)];
        const engine::Vector3 at = base.position + RotateYaw(door.position, base.yawSteps);
        // Facings count quarter turns, so the tile's own turn is simply added.
        const int facing = (door.facing + base.yawSteps) % 4;
        // The order is drawn again for each doorway, so one doorway's favourite need not be the
        // next one's.
        for (const int t : WeightedOrder(pool)) {
            const DungeonFlow::Tile& tile = m_flow.tiles()[static_cast<std::size_t>(t)];
            std::vector<int> matching;
            for (std::size_t e = 0; e < tile.doorways.size(); ++e) {
                if (tile.doorways[e].socket == door.socket) matching.push_back(static_cast<int>(e));
            }
            Shuffle(matching);
            for (const int e : matching) {
                const DungeonFlow::Doorway& other = tile.doorways[static_cast<std::size_t>(e)];
                // The new doorway must face the opposite way, two quarter turns on. With facing 1
                // and other.facing 0 the yaw is 7 % 4 = 3, which turns the doorway to 3, opposite
                // 1. The added 4 keeps the sum from going negative.
                const int yaw = (facing + 2 - other.facing + 4) % 4;
                const engine::Vector3 position = at - RotateYaw(other.position, yaw);
                const engine::Vector3 size = RotateYaw(tile.bounds.size(), yaw);
                // Turning a size can negate it: (10, 4, 6) turned once is (6, 4, -10), so the
                // absolute values are taken.
                const engine::Bounds bounds(position + RotateYaw(tile.bounds.center, yaw),
                                            {std::fabs(size.x), size.y, std::fabs(size.z)});
                if (!Fits(bounds)) continue;
                Place(t, yaw, position, branch, depth);
                const int placed = static_cast<int>(m_plan.tiles.size()) - 1;
                // Indexed afresh because Place appends to the vector and may move its tiles, which
                // leaves `base` dangling. Both ends are linked, so neither doorway counts as free
                // again.
                m_plan.tiles[static_cast<std::size_t>(from)].connections[static_cast<std::size_t>(d)] = {
                    placed, e};
                m_plan.tiles.back().connections[static_cast<std::size_t>(e)] = {from, d};
                return true;
            }
        }
    }
    return false;
}

void LevelPlanner::Place(int flowTile, int yawSteps, const engine::Vector3& position, int branch, int depth) {
    const DungeonFlow::Tile& tile = m_flow.tiles()[static_cast<std::size_t>(flowTile)];
    const engine::Vector3 size = RotateYaw(tile.bounds.size(), yawSteps);
    PlannedTile planned;
    planned.flowTile = flowTile;
    planned.yawSteps = yawSteps;
    planned.position = position;
    planned.bounds = engine::Bounds(position + RotateYaw(tile.bounds.center, yawSteps),
                                    {std::fabs(size.x), size.y, std::fabs(size.z)});
    planned.connections.resize(tile.doorways.size());
    planned.branch = branch;
    planned.depth = depth;
    m_plan.tiles.push_back(std::move(planned));
}

bool LevelPlanner::Fits(const engine::Bounds& bounds) const {
    for (const PlannedTile& tile : m_plan.tiles) {
        const engine::Vector3 gap = bounds.center - tile.bounds.center;
        const engine::Vector3 reach = bounds.extents + tile.bounds.extents;
        // Boxes overlap only when they do so on all three axes. With extents of 5 each, centres 10
        // apart give 10 < 9.99, which is false, so they merely touch.
        if (std::fabs(gap.x) < reach.x - kTouch && std::fabs(gap.y) < reach.y - kTouch &&
            std::fabs(gap.z) < reach.z - kTouch) {
            return false;
        }
    }
    return true;
}

// Draws without replacement, each pick in proportion to the weights left. With weights 3 and 1, a
// draw of 0.8 gives 3.2; taking off 3 leaves 0.2, below 1, so the second is picked.
std::vector<int> LevelPlanner::WeightedOrder(const std::vector<DungeonFlow::Choice>& pool) {
    std::vector<DungeonFlow::Choice> left;
    for (const DungeonFlow::Choice& choice : pool) {
        if (choice.weight > 0.0f) left.push_back(choice);
    }
    std::vector<int> order;
    while (!left.empty()) {
        double total = 0.0;
        for (const DungeonFlow::Choice& choice : left)
            total += choice.weight;
        double remainder = m_random.NextDouble() * total;
        // The last entry is the fallback for when rounding leaves a remainder that no weight
        // covers.
        std::size_t pick = left.size() - 1;
        for (std::size_t i = 0; i < left.size(); ++i) {
            if (remainder < left[i].weight) {
                pick = i;
                break;
            }
            remainder -= left[i].weight;
        }
        order.push_back(left[pick].tile);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return order;
}

void LevelPlanner::Shuffle(std::vector<int>& items) {
    // Fisher-Yates from the back: the item at i - 1 may swap with itself. Lists of one item or
    // none use no draw.
    for (std::size_t i = items.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(m_random.Next(0, static_cast<int>(i)));
        std::swap(items[i - 1], items[j]);
    }
}

}  // namespace platform
