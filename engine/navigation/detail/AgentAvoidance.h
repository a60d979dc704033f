#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navigation/detail/AgentGrid.h"

class dtObstacleAvoidanceQuery;

namespace engine::detail {

struct AvoidingAgent {
    Vector3 position;  // feet, m
    Vector3 velocity;  // m/s
    Vector3 desired;   // m/s
    float radius = 0.5f;
    float speed = 0.0f;    // top speed, m/s
    bool present = false;  // on the mesh and not on a link: others steer round it
    bool avoids = false;   // steers round the others
};

// Velocity choice among agents on Detour's obstacle-avoidance sampling. Each avoiding agent that wants to
// move looks at its nearest neighbours (found through a grid of cells a neighbour range wide; at most six,
// nearest first, ties by order in the list). If its desired velocity meets none of them within the
// sampling horizon it keeps it; otherwise it picks the sampled velocity least likely to collide. At most
// 32 agents sample in one frame: beyond that the others hold their current velocity and sample first in
// the next frame. Deterministic for the same list and the same frames before.
class AgentAvoidance {
public:
    AgentAvoidance();
    ~AgentAvoidance();
    AgentAvoidance(const AgentAvoidance&) = delete;
    AgentAvoidance& operator=(const AgentAvoidance&) = delete;

    // wanted[i] becomes agent i's velocity to steer by: its desired velocity unless it avoids and moves.
    void Choose(std::span<const AvoidingAgent> agents, std::span<Vector3> wanted);
    // Forgets whose turn it is to sample first: the next frame starts as the first one did.
    void Reset() { m_start = 0; }

private:
    static constexpr int kMaxNeighbours = 6;

    // Sorts the present agents into square cells of the widest neighbour range.
    void FillGrid(std::span<const AvoidingAgent> agents);
    // Puts agent i's nearest neighbours in range into m_nearest, nearest first (ties by index); how many.
    int FindNeighbours(std::span<const AvoidingAgent> agents, std::size_t i);

    dtObstacleAvoidanceQuery* m_query;
    std::array<std::pair<float, int>, kMaxNeighbours> m_nearest;  // (squared distance, agent index)
    std::size_t m_start = 0;          // the agent that samples first in the next frame
    std::vector<GridPoint> m_points;  // the present agents
    AgentGrid m_grid;
};

}  // namespace engine::detail
