#pragma once

namespace engine {
class NavMeshAgent;
}

namespace engine::detail {

// Moves every enabled agent once a frame in Runtime's Navigation phase, in creation order: each agent
// works out where it wants to go, avoiding agents then choose velocities against one another, and all of
// them move.
class AgentSystem {
public:
    static void Add(NavMeshAgent& agent);
    static void Remove(NavMeshAgent& agent);
    // One frame of movement over Time::DeltaTime(); the Navigation hook.
    static void Step();
};

}  // namespace engine::detail
