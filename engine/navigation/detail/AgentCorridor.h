#pragma once

#include <vector>

#include "engine/navigation/detail/NavQuery.h"

namespace engine::detail {

// An agent's place on the mesh: its position, the polygon holding it, and the polygons of its path up to
// the path's end. With no path the corridor is the one polygon the agent stands in.
class AgentCorridor {
public:
    void Reset(dtPolyRef ref, const float* position);
    // path.polys[0] must be the polygon the agent stands in.
    void SetPath(const PolyPath& path);
    void ClearPath();

    // Slides toward `wanted` over the surface, keeping the path's polygons ahead. False when the polygon the
    // agent stands in is gone (the corridor then keeps its old position).
    bool MoveTo(const NavWorld& world, const dtQueryFilter& filter, const float* wanted);
    // Advances the path over the off-mesh connection `linkRef` (which it must contain) and puts the position
    // at its far end. False, with nothing changed, when the link is not on the path or no longer in the mesh.
    bool CrossLink(const NavWorld& world, dtPolyRef linkRef, float* start, float* end);
    // Corners from the position toward the path's end (just the position without a path); maxCorners 0
    // for all of them.
    void FindCorners(const NavWorld& world, Corners& out, int maxCorners = 0) const;
    // True when every polygon of the path is still in the mesh and allowed by the filter.
    bool IsValid(const NavWorld& world, const dtQueryFilter& filter) const;
    // True after a move left the path's polygons behind; the path must be planned again.
    bool offPath() const { return m_offPath; }
    bool hasPath() const { return m_hasPath; }

    const float* position() const { return m_position; }
    const float* target() const { return m_target; }
    dtPolyRef firstPoly() const { return m_path.empty() ? 0 : m_path.front(); }
    int polyCount() const { return static_cast<int>(m_path.size()); }

private:
    std::vector<dtPolyRef> m_path;
    float m_position[3] = {};
    float m_target[3] = {};
    bool m_hasPath = false;
    bool m_offPath = false;
};

}  // namespace engine::detail
