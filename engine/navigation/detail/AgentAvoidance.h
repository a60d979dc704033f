#pragma once

#include <span>
#include <vector>

#include "engine/math/Vector3.h"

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
// move looks at its nearest neighbours (at most six, nearest first, ties by order in the list) and picks
// the sampled velocity least likely to collide. Deterministic for the same list.
class AgentAvoidance {
public:
    AgentAvoidance();
    ~AgentAvoidance();
    AgentAvoidance(const AgentAvoidance&) = delete;
    AgentAvoidance& operator=(const AgentAvoidance&) = delete;

    // wanted[i] becomes agent i's velocity to steer by: its desired velocity unless it avoids and moves.
    void Choose(std::span<const AvoidingAgent> agents, std::span<Vector3> wanted);

private:
    dtObstacleAvoidanceQuery* m_query;
    std::vector<std::pair<float, int>> m_neighbours;
};

}  // namespace engine::detail
