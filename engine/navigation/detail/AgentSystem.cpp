/*
 * Keeps the registered agents in one process-wide list and moves them together. Step makes two
 * passes over the same live list: the first brings each agent up to date and records it for
 * avoidance, then Choose fills the wanted velocities, and the second pass moves the agents by
 * them. Because nobody advances until the choice is made, it rests on positions from before this
 * frame's moves.
 */
#include "engine/navigation/detail/AgentSystem.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/detail/AgentAvoidance.h"
#include "engine/navigation/detail/AgentMotor.h"

namespace engine::detail {
namespace {

struct Registry {
    // By creation order: ids count down from -1, so an older agent has the larger id.
    std::vector<std::pair<int, Handle<NavMeshAgent>>> agents;
    // Set by the first Add, so the hook and the reset handler are registered once; a second hook
    // would run Step twice a frame.
    bool hooked = false;
    std::vector<NavMeshAgent*> live;
    std::vector<AvoidingAgent> avoiding;
    std::vector<Vector3> wanted;
    AgentAvoidance avoidance;
};

Registry& Agents() {
    // Never destroyed: agents still leave it from OnDisable while the program ends.
    static Registry* registry = new Registry;
    return *registry;
}

}  // namespace

void AgentSystem::Add(NavMeshAgent& agent) {
    Registry& r = Agents();
    if (!r.hooked) {
        Runtime::Get().AddSystemHook(Phase::Navigation, 0, &AgentSystem::Step);
        // A world made again moves as the first one did: no turn of the avoidance carries over.
        Runtime::Get().WorldReset().Subscribe([&r] { r.avoidance.Reset(); });
        r.hooked = true;
    }
    const int id = agent.GetInstanceID();
    // Ids run downward, so this stops at the agent's own entry or at the first younger one. With
    // -1 and -3 listed, adding -2 stops at -3 and goes in before it.
    const auto at =
        std::find_if(r.agents.begin(), r.agents.end(), [&](const auto& entry) { return entry.first <= id; });
    // Adding an agent that is already listed changes nothing.
    if (at != r.agents.end() && at->first == id) return;
    r.agents.insert(at, {id, Handle<NavMeshAgent>(&agent)});
}

void AgentSystem::Remove(NavMeshAgent& agent) {
    Registry& r = Agents();
    const int id = agent.GetInstanceID();
    std::erase_if(r.agents, [&](const auto& entry) { return entry.first == id; });
}

void AgentSystem::Step() {
    Registry& r = Agents();
    const float dt = Time::DeltaTime();
    r.live.clear();
    for (const auto& [id, handle] : r.agents)
        if (NavMeshAgent* agent = handle.Get()) r.live.push_back(agent);

    // Index i means the same agent in live, avoiding and wanted.
    r.avoiding.resize(r.live.size());
    r.wanted.resize(r.live.size());
    for (size_t i = 0; i < r.live.size(); ++i) {
        NavMeshAgent& agent = *r.live[i];
        agent.FollowTransform();
        agent.Prepare();
        const AgentMotor& motor = *agent.m_motor;
        // An agent that is unbound or crossing a link keeps its slot, so the indices still match,
        // but is marked as not present.
        const bool present = motor.bound() && !motor.link().active;
        r.avoiding[i] = {motor.position(), motor.velocity(), motor.desiredVelocity(),           agent.radius,
                         agent.speed,      present,          present && agent.obstacleAvoidance};
    }
    r.avoidance.Choose(r.avoiding, r.wanted);
    for (size_t i = 0; i < r.live.size(); ++i) {
        NavMeshAgent& agent = *r.live[i];
        agent.Advance(dt, r.wanted[i]);
        agent.WriteTransform(dt);
        agent.RefreshPath();
    }
}

}  // namespace engine::detail
