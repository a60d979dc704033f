#include "engine/navigation/detail/AgentAvoidance.h"

#include <recastnavigation/DetourObstacleAvoidance.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine::detail {
namespace {

// Agents whose velocity is sampled in one frame, at most, so that a crowd costs no more than this many
// samplings a frame: when more are about to meet, they take turns and the others hold their course.
constexpr int kMaxSamplingsPerFrame = 32;

constexpr float kRangeInRadii = 12.0f;  // neighbours farther than this many radii are ignored
constexpr float kMinCell = 1.0f;        // m: the grid's cells, at least a range wide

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

// Whether `self`, going at its desired velocity, comes within touch of `other` going on at its velocity,
// within `horizon` seconds; true when they touch already.
bool Meets(const AvoidingAgent& self, const AvoidingAgent& other, float horizon) {
    const float dx = other.position.x - self.position.x, dz = other.position.z - self.position.z;
    const float vx = self.desired.x - other.velocity.x, vz = self.desired.z - other.velocity.z;
    const float touch = self.radius + other.radius;
    const float c = dx * dx + dz * dz - touch * touch;
    if (c <= 0.0f) return true;
    const float a = vx * vx + vz * vz, b = dx * vx + dz * vz;
    if (a <= 0.0f || b <= 0.0f) return false;  // not closing in
    const float discriminant = b * b - a * c;
    if (discriminant < 0.0f) return false;  // passing by
    return (b - std::sqrt(discriminant)) / a <= horizon;
}

}  // namespace

AgentAvoidance::AgentAvoidance() : m_query(dtAllocObstacleAvoidanceQuery()) {
    if (!m_query || !m_query->init(kMaxNeighbours, 0)) std::abort();  // out of memory
}

AgentAvoidance::~AgentAvoidance() {
    dtFreeObstacleAvoidanceQuery(m_query);
}

void AgentAvoidance::FillGrid(std::span<const AvoidingAgent> agents) {
    float widest = 0.0f;
    m_points.clear();
    for (size_t j = 0; j < agents.size(); ++j) {
        widest = std::max(widest, agents[j].radius * kRangeInRadii);
        if (agents[j].present)
            m_points.push_back({agents[j].position.x, agents[j].position.z, static_cast<int>(j)});
    }
    m_grid.Fill(m_points, std::max(widest, kMinCell));
}

int AgentAvoidance::FindNeighbours(std::span<const AvoidingAgent> agents, size_t i) {
    const AvoidingAgent& self = agents[i];
    const float range = self.radius * kRangeInRadii;
    int found = 0;
    // A range is at most one cell wide, so the 3 x 3 cells round the agent's own hold every neighbour in it.
    m_grid.ForEachNear(self.position.x, self.position.z, [&](int j) {
        if (static_cast<size_t>(j) == i) return;
        const AvoidingAgent& other = agents[static_cast<size_t>(j)];
        const Vector3 d = other.position - self.position;
        // Agents on other floors do not meet.
        if (std::abs(d.y) > 2.0f * std::max(self.radius, other.radius) + 1.0f) return;
        const std::pair<float, int> candidate(d.x * d.x + d.z * d.z, j);
        if (!(candidate.first < range * range)) return;
        if (found == kMaxNeighbours && !(candidate < m_nearest[kMaxNeighbours - 1])) return;
        // Insertion among the few kept, nearest first.
        int slot = found < kMaxNeighbours ? found++ : kMaxNeighbours - 1;
        for (; slot > 0 && candidate < m_nearest[static_cast<size_t>(slot - 1)]; --slot)
            m_nearest[static_cast<size_t>(slot)] = m_nearest[static_cast<size_t>(slot - 1)];
        m_nearest[static_cast<size_t>(slot)] = candidate;
    });
    return found;
}

void AgentAvoidance::Choose(std::span<const AvoidingAgent> agents, std::span<Vector3> wanted) {
    static const dtObstacleAvoidanceParams params = Params();
    FillGrid(agents);
    const size_t count = agents.size();
    int samplings = 0;
    size_t resumeAt = m_start;
    for (size_t k = 0; k < count; ++k) {
        const size_t i = (m_start + k) % count;
        const AvoidingAgent& self = agents[i];
        wanted[i] = self.desired;
        if (!self.avoids || self.desired.SqrMagnitude() == 0.0f) continue;
        const int nearest = FindNeighbours(agents, i);
        if (nearest == 0) continue;
        // The sampling costs the same however clear the way is; an agent whose own way is clear of every
        // neighbour over the horizon keeps it, so that only those about to meet pay for it.
        const bool clear =
            std::none_of(m_nearest.begin(), m_nearest.begin() + nearest, [&](const std::pair<float, int>& n) {
                return Meets(self, agents[static_cast<size_t>(n.second)], params.horizTime);
            });
        if (clear) continue;
        if (samplings == kMaxSamplingsPerFrame) {
            // Over the frame's budget: it holds its course until its turn comes round.
            wanted[i] = {self.velocity.x, self.desired.y, self.velocity.z};
            continue;
        }
        ++samplings;
        resumeAt = i + 1;
        m_query->reset();
        for (int n = 0; n < nearest; ++n) {
            const AvoidingAgent& other =
                agents[static_cast<size_t>(m_nearest[static_cast<size_t>(n)].second)];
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
    // The next frame begins after the last agent that sampled, so that every agent gets its turn.
    m_start = count > 0 && samplings == kMaxSamplingsPerFrame ? resumeAt % count : 0;
}

}  // namespace engine::detail
