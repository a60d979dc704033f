#include "engine/navigation/detail/AgentAvoidance.h"

#include <recastnavigation/DetourObstacleAvoidance.h>

#include <algorithm>
#include <cstdlib>

namespace engine::detail {
namespace {

constexpr int kMaxNeighbours = 6;
constexpr float kRangeInRadii = 12.0f;  // neighbours farther than this many radii are ignored

dtObstacleAvoidanceParams Params() {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.4f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 2;
    return p;
}

}  // namespace

AgentAvoidance::AgentAvoidance() : m_query(dtAllocObstacleAvoidanceQuery()) {
    if (!m_query || !m_query->init(kMaxNeighbours, 0)) std::abort();  // out of memory
}

AgentAvoidance::~AgentAvoidance() {
    dtFreeObstacleAvoidanceQuery(m_query);
}

void AgentAvoidance::Choose(std::span<const AvoidingAgent> agents, std::span<Vector3> wanted) {
    static const dtObstacleAvoidanceParams params = Params();
    for (size_t i = 0; i < agents.size(); ++i) {
        const AvoidingAgent& self = agents[i];
        wanted[i] = self.desired;
        if (!self.avoids || self.desired.SqrMagnitude() == 0.0f) continue;
        const float range = self.radius * kRangeInRadii;
        m_neighbours.clear();
        for (size_t j = 0; j < agents.size(); ++j) {
            if (j == i || !agents[j].present) continue;
            const Vector3 d = agents[j].position - self.position;
            // Agents on other floors do not meet.
            if (std::abs(d.y) > 2.0f * std::max(self.radius, agents[j].radius) + 1.0f) continue;
            const float distance = d.x * d.x + d.z * d.z;
            if (distance < range * range) m_neighbours.emplace_back(distance, static_cast<int>(j));
        }
        if (m_neighbours.empty()) continue;
        std::sort(m_neighbours.begin(), m_neighbours.end());
        m_query->reset();
        for (size_t n = 0; n < m_neighbours.size() && n < static_cast<size_t>(kMaxNeighbours); ++n) {
            const AvoidingAgent& other = agents[static_cast<size_t>(m_neighbours[n].second)];
            const float pos[3] = {other.position.x, other.position.y, other.position.z};
            const float vel[3] = {other.velocity.x, other.velocity.y, other.velocity.z};
            const float des[3] = {other.desired.x, other.desired.y, other.desired.z};
            m_query->addCircle(pos, other.radius, vel, des);
        }
        const float pos[3] = {self.position.x, self.position.y, self.position.z};
        const float vel[3] = {self.velocity.x, self.velocity.y, self.velocity.z};
        const float des[3] = {self.desired.x, self.desired.y, self.desired.z};
        float chosen[3] = {};
        m_query->sampleVelocityAdaptive(pos, self.radius, self.speed, vel, des, chosen, &params, nullptr);
        // The sampling is flat; keep the desired climb along slopes.
        wanted[i] = {chosen[0], self.desired.y, chosen[2]};
    }
}

}  // namespace engine::detail
