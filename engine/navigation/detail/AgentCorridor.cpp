/*
 * Keeps an agent's position together with the polygons ahead of it, so that a small move edits the
 * front of the list instead of planning again. SetPath lays down a planned path, MoveTo and
 * CrossLink use it up from the front, and FindCorners turns what is left into points. The first
 * polygon has to be the one holding m_position, since moves and corner searches start there.
 */
#include "engine/navigation/detail/AgentCorridor.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourPathCorridor.h>

#include <algorithm>

namespace engine::detail {
namespace {
constexpr int kMaxVisited = 16;  // polygons one move may cross
}

void AgentCorridor::Reset(dtPolyRef ref, const float* position) {
    m_path.assign(1, ref);
    dtVcopy(m_position, position);
    dtVcopy(m_target, position);
    m_hasPath = false;
    m_offPath = false;
}

void AgentCorridor::SetPath(const PolyPath& path) {
    m_path = path.polys;
    dtVcopy(m_target, path.end);
    m_hasPath = true;
    m_offPath = false;
}

void AgentCorridor::ClearPath() {
    // The first polygon stays, so the agent keeps its footing; the size test also covers an empty
    // list.
    if (m_path.size() > 1) m_path.erase(m_path.begin() + 1, m_path.end());
    dtVcopy(m_target, m_position);
    m_hasPath = false;
    m_offPath = false;
}

bool AgentCorridor::MoveTo(const NavWorld& world, const dtQueryFilter& filter, const float* wanted) {
    if (m_path.empty()) return false;
    float result[3];
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    if (dtStatusFailed(world.query().moveAlongSurface(m_path.front(), m_position, wanted, &filter, result,
                                                      visited, &visitedCount, kMaxVisited)) ||
        visitedCount == 0)
        return false;
    const dtPolyRef now = visited[visitedCount - 1];
    const int before = polyCount();
    // The merge can lengthen the path, so it gets room for the visited polygons. Path A B C with
    // visited A B becomes B C, while a step aside with visited A E gives E A B C.
    const int capacity = std::min(before + visitedCount, kMaxPathPolys);
    m_path.resize(static_cast<size_t>(capacity));
    const int count = dtMergeCorridorStartMoved(m_path.data(), before, capacity, visited, visitedCount);
    m_path.resize(static_cast<size_t>(count));
    if (m_path.empty() || m_path.front() != now) {
        // The move went round the path rather than along it.
        m_path.assign(1, now);
        m_offPath = m_hasPath;
        m_hasPath = false;
    }
    // moveAlongSurface does not fit its result to the surface height, so y is looked up
    // afterwards; if that fails, the result's own y remains.
    float height = result[1];
    world.query().getPolyHeight(now, result, &height);
    result[1] = height;
    dtVcopy(m_position, result);
    if (!m_hasPath) dtVcopy(m_target, m_position);
    return true;
}

bool AgentCorridor::CrossLink(const NavWorld& world, dtPolyRef linkRef, float* start, float* end) {
    const auto it = std::find(m_path.begin(), m_path.end(), linkRef);
    // The polygon before the link tells Detour which way it is crossed, and the one after it
    // becomes the first, so both must exist: A L C becomes C.
    if (it == m_path.end() || it == m_path.begin() || it + 1 == m_path.end()) return false;
    if (dtStatusFailed(world.mesh().getOffMeshConnectionPolyEndPoints(*(it - 1), linkRef, start, end)))
        return false;
    m_path.erase(m_path.begin(), it + 1);
    dtVcopy(m_position, end);
    return true;
}

void AgentCorridor::FindCorners(const NavWorld& world, Corners& out, int maxCorners) const {
    StraightPath(world, m_position, m_target, m_path.data(),
                 m_hasPath ? polyCount() : std::min(polyCount(), 1), out, maxCorners);
}

bool AgentCorridor::IsValid(const NavWorld& world, const dtQueryFilter& filter) const {
    return !m_path.empty() && std::all_of(m_path.begin(), m_path.end(), [&](dtPolyRef ref) {
        return world.query().isValidPolyRef(ref, &filter);
    });
}

}  // namespace engine::detail
