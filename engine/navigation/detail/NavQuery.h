#pragma once

#include <recastnavigation/DetourNavMeshQuery.h>

#include <vector>

#include "engine/navigation/detail/NavWorld.h"

// Queries over a NavWorld, in Detour's terms. Included only by .cpp files.

namespace engine::detail {

inline constexpr int kMaxPathPolys = 1024;           // a longer route ends as a partial path
inline constexpr float kPathEndSearchRadius = 2.0f;  // m: how far off the mesh a path's ends may lie

// Areas whose bit is set in the mask, at the world's area costs.
dtQueryFilter MakeFilter(const NavWorld& world, int areaMask);

// The area bit (1 << area) of a polygon; 0 for a reference no longer in the mesh.
int AreaMaskOf(const NavWorld& world, dtPolyRef ref);

struct NearestPoly {
    dtPolyRef ref = 0;
    float point[3] = {};
};
// The ground polygon point nearest `position` in straight-line distance, no farther than maxDistance (m).
bool FindNearest(const NavWorld& world, const float* position, float maxDistance, const dtQueryFilter& filter,
                 NearestPoly& out);

enum class PathResult { Complete, Partial, Invalid };

struct PolyPath {
    std::vector<dtPolyRef> polys;
    float start[3] = {};
    float end[3] = {};  // on the mesh; for a partial path the reachable point nearest the goal
};
// Both ends are taken onto the mesh within searchRadius (m); Invalid when either is not near it.
PathResult PlanPath(const NavWorld& world, const float* from, const float* to, const dtQueryFilter& filter,
                    float searchRadius, PolyPath& out);
// Replans from a known start polygon and point.
PathResult PlanPathFrom(const NavWorld& world, dtPolyRef startRef, const float* start, const float* to,
                        const dtQueryFilter& filter, float searchRadius, PolyPath& out);

struct Corners {
    std::vector<float> points;         // x, y, z per corner, start and end included
    std::vector<unsigned char> flags;  // DT_STRAIGHTPATH_* per corner
    std::vector<dtPolyRef> refs;
    int Count() const { return static_cast<int>(flags.size()); }
};
// maxCorners 0: all of them; otherwise the first maxCorners (the last of which need not be the end).
void StraightPath(const NavWorld& world, const float* start, const float* end, const dtPolyRef* polys,
                  int polyCount, Corners& out, int maxCorners = 0);
inline void StraightPath(const NavWorld& world, const PolyPath& path, Corners& out) {
    StraightPath(world, path.start, path.end, path.polys.data(), static_cast<int>(path.polys.size()), out);
}

struct RayResult {
    bool blocked = false;
    dtPolyRef ref = 0;  // the polygon under `point`; 0 for a start off the mesh
    float point[3] = {};
    float normal[3] = {};
};
// A walkability ray over the mesh surface from the mesh point nearest `from` (within searchRadius) toward
// `to`. A start off the mesh is blocked at `from`.
RayResult CastRay(const NavWorld& world, const float* from, const float* to, const dtQueryFilter& filter,
                  float searchRadius);

struct Triangulation {
    std::vector<float> vertices;  // x, y, z; welded, so triangles that touch share indices
    std::vector<int> indices;
    std::vector<int> areas;  // per triangle
};
void Triangulate(const NavWorld& world, Triangulation& out);

}  // namespace engine::detail
