#pragma once

#include <span>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

namespace detail {
struct NavMeshPathWriter;
}

// Complete: the corners reach the goal. Partial: the goal cannot be reached with the areas allowed; the
// corners end at the reachable point nearest it. Invalid: no path (an end off the mesh); no corners.
enum class PathStatus { Complete, Partial, Invalid };

// The corners of a path over the navigation mesh, world space, metres: the start, each turn, the end.
// An off-mesh link shows as two corners, its start and its end.
class NavMeshPath {
public:
    PathStatus status() const { return m_status; }
    std::span<const Vector3> corners() const { return m_corners; }
    // Copies the first out.size() corners (a short buffer keeps the ones nearest the start) and returns how
    // many were written.
    int GetCornersNonAlloc(std::span<Vector3> out) const;
    // No corners, status Invalid.
    void ClearCorners();

private:
    friend struct detail::NavMeshPathWriter;
    PathStatus m_status = PathStatus::Invalid;
    std::vector<Vector3> m_corners;
};

}  // namespace engine
