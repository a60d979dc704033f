#include "engine/navigation/detail/AgentAvoidance.h"

#include <recastnavigation/DetourObstacleAvoidance.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine::detail {
namespace {

constexpr int kMaxNeighbours = 6;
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
    m_cellSize = 0.0f;
    for (const AvoidingAgent& agent : agents)
        m_cellSize = std::max(m_cellSize, agent.radius * kRangeInRadii);
    m_cellSize = std::max(m_cellSize, kMinCell);
    m_cells.clear();
    for (size_t j = 0; j < agents.size(); ++j) {
        if (agents[j].present) m_cells.emplace_back(CellOf(agents[j].position), static_cast<int>(j));
    }
    std::sort(m_cells.begin(), m_cells.end());
}

std::uint64_t AgentAvoidance::CellKey(std::int32_t x, std::int32_t z) {
    // Offset so that keys grow with z within a row of x, negative coordinates included.
    const auto biased = [](std::int32_t v) { return static_cast<std::uint32_t>(v) ^ 0x80000000u; };
    return (static_cast<std::uint64_t>(biased(x)) << 32) | biased(z);
}

std::int32_t AgentAvoidance::CellCoordinate(float metres) const {
    return static_cast<std::int32_t>(std::floor(metres / m_cellSize));
}

std::uint64_t AgentAvoidance::CellOf(const Vector3& position) const {
    return CellKey(CellCoordinate(position.x), CellCoordinate(position.z));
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
        const float range = self.radius * kRangeInRadii;
        m_neighbours.clear();
        // A range is at most one cell wide, so the 3 x 3 cells round the agent's own hold every neighbour in
        // it; each row of three is one run of the sorted cells.
        const std::int32_t cx = CellCoordinate(self.position.x), cz = CellCoordinate(self.position.z);
        for (std::int32_t x = cx - 1; x <= cx + 1; ++x) {
            const std::uint64_t last = CellKey(x, cz + 1);
            auto at = std::lower_bound(m_cells.begin(), m_cells.end(),
                                       std::pair<std::uint64_t, int>(CellKey(x, cz - 1), -1));
            for (; at != m_cells.end() && at->first <= last; ++at) {
                const auto j = static_cast<size_t>(at->second);
                if (j == i) continue;
                const Vector3 d = agents[j].position - self.position;
                // Agents on other floors do not meet.
                if (std::abs(d.y) > 2.0f * std::max(self.radius, agents[j].radius) + 1.0f) continue;
                const float distance = d.x * d.x + d.z * d.z;
                if (distance < range * range) m_neighbours.emplace_back(distance, static_cast<int>(j));
            }
        }
        if (m_neighbours.empty()) continue;
        const size_t nearest = std::min(m_neighbours.size(), static_cast<size_t>(kMaxNeighbours));
        std::partial_sort(m_neighbours.begin(), m_neighbours.begin() + static_cast<std::ptrdiff_t>(nearest),
                          m_neighbours.end());
        // The sampling costs the same however clear the way is; an agent whose own way is clear of every
        // neighbour over the horizon keeps it, so that only those about to meet pay for it.
        const bool clear =
            std::none_of(m_neighbours.begin(), m_neighbours.begin() + static_cast<std::ptrdiff_t>(nearest),
                         [&](const std::pair<float, int>& n) {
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
        for (size_t n = 0; n < nearest; ++n) {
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
    // The next frame begins after the last agent that sampled, so that every agent gets its turn.
    m_start = count > 0 && samplings == kMaxSamplingsPerFrame ? resumeAt % count : 0;
}

}  // namespace engine::detail
