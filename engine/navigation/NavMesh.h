#pragma once

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshLinkData.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/NavMeshTriangulation.h"

namespace engine {

// The world's navigation mesh: every data set added and every off-mesh link, queried as one. Areas are
// 0..15; an area mask has bit 1 << area set for each area allowed (1: walkable only, 5: walkable and jump,
// -1: all). Main thread only. Runtime::Reset removes every data set and link.
class NavMesh {
public:
    static constexpr int AllAreas = -1;
    static constexpr int WalkableArea = 0;
    static constexpr int NotWalkableArea = 1;
    static constexpr int JumpArea = 2;
    // m: how far off the mesh CalculatePath's ends and an agent's destination may lie.
    static constexpr float PathEndSearchRadius = 2.0f;

    // Adds a data set; an invalid instance, with an error naming why, when it is empty or does not fit
    // (at most 1024 tiles in all and 32 data sets over one 32 m grid tile).
    static NavMeshDataInstance AddNavMeshData(const NavMeshData& data);
    // Removing an instance that is not in the world does nothing.
    static void RemoveNavMeshData(NavMeshDataInstance instance);
    // Every data set and every link.
    static void RemoveAllNavMeshData();

    static NavMeshLinkInstance AddLink(const NavMeshLinkData& link);
    static void RemoveLink(NavMeshLinkInstance instance);

    // The mesh point nearest `sourcePosition` (straight-line distance, at most maxDistance m) on an area in
    // the mask. False, with `hit` cleared, when there is none.
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask);
    // A path from `from` to `to`, both taken onto the mesh within PathEndSearchRadius; see PathStatus.
    static PathStatus CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path);
    // Walks a straight line over the surface from the mesh point nearest `from` toward `to`. True when it
    // stops short (a wall, an edge, an area outside the mask): hit.position is the stop point. False when the
    // way is free: hit.position is the mesh point under `to`. A start off the mesh stops at `from`.
    static bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit, int areaMask);
    static NavMeshTriangulation CalculateTriangulation();

    // Cost per metre of travel in an area (1 by default, 2 for jump); values below 1 are raised to 1.
    static void SetAreaCost(int area, float cost);
    static float GetAreaCost(int area);
};

}  // namespace engine
