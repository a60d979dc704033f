#pragma once

#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/SeededRandom.h"
#include "engine/math/Vector3.h"
#include "platform/dungeon/DungeonFlow.h"
#include "platform/dungeon/LevelPlan.h"

namespace platform {

// Lays out a level of a flow, without touching any object: the same flow and seed give the same plan.
// Tiles are placed so that a new tile's doorway meets a free doorway of a placed one and no two placement
// bounds overlap (touching faces are allowed). The flow must outlive the planner.
class LevelPlanner {
public:
    LevelPlanner(const DungeonFlow& flow, int seed);

    // Draws the main path's length and fits it, starting again (with the next draws) up to the flow's
    // maxAttempts times. False when no attempt fits; the plan is then empty.
    bool PlanMainPath();
    // Grows the branches, each from a main-path tile with a free doorway and room. A branch grows from its
    // newest tile, or when that one is boxed in from the newest one that is not; it ends early when none
    // finds room, and branching stops when no main-path tile has room.
    void PlanBranches();

    const LevelPlan& plan() const { return m_plan; }
    // Main-path attempts made so far.
    int attempts() const { return m_attempts; }

private:
    bool TryMainPath();
    // Adds a tile of `pool` at a free doorway of tile `from`; false when none fits.
    bool Attach(int from, const std::vector<DungeonFlow::Choice>& pool, int branch, int depth);
    void Place(int flowTile, int yawSteps, const engine::Vector3& position, int branch, int depth);
    bool Fits(const engine::Bounds& bounds) const;
    // Tile indices of `pool` in a weighted random order; zero weights left out.
    std::vector<int> WeightedOrder(const std::vector<DungeonFlow::Choice>& pool);
    void Shuffle(std::vector<int>& items);

    const DungeonFlow& m_flow;
    engine::SeededRandom m_random;
    LevelPlan m_plan;
    int m_attempts = 0;
};

// v turned about y by `steps` quarter turns (+z towards +x), exactly.
engine::Vector3 RotateYaw(const engine::Vector3& v, int steps);

}  // namespace platform
