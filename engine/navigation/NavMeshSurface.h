#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshData.h"

namespace engine {

// Bakes the geometry under its object into a navigation mesh data set, and keeps that data set in the
// world while it is enabled. Geometry comes from the active subtree (itself included), from objects whose
// layer is in layerMask: physics colliders that are enabled, not triggers and not on a body physics moves
// (boxes and meshes as they are, spheres and capsules as their boxes), and every enabled
// INavMeshSourceProvider (such as NavMeshGeometry).
class NavMeshSurface final : public Behaviour {
public:
    // See NavMeshBuildSettings for units and ranges.
    float agentRadius = NavMeshBuildSettings{}.agentRadius;
    float agentHeight = NavMeshBuildSettings{}.agentHeight;
    float stepHeight = NavMeshBuildSettings{}.stepHeight;
    float maxSlope = NavMeshBuildSettings{}.maxSlope;
    float voxelSize = NavMeshBuildSettings{}.voxelSize;
    float minRegionArea = NavMeshBuildSettings{}.minRegionArea;
    int layerMask = -1;  // physics layers whose objects give geometry

    NavMeshBuildSettings buildSettings() const;

    // Bakes now from the geometry as it is at the call; when enabled the new data replaces the old in the
    // world. False (old data kept) when nothing walkable results; the reason is logged.
    bool BuildNavMesh();
    // Takes this surface's data set out of the world; the data stays for a later AddData.
    void RemoveData();
    // Puts the data (if any) into the world; called on enable.
    void AddData();
    const NavMeshData& navMeshData() const { return m_data; }
    // Replaces the data (added at once when enabled).
    void SetNavMeshData(const NavMeshData& data);
    // The data set as added; invalid while not in the world.
    NavMeshDataInstance dataInstance() const { return m_instance; }

    static void Fields(FieldTable<NavMeshSurface>& t);

    void OnEnable() override { AddData(); }
    void OnDisable() override { RemoveData(); }

private:
    NavMeshData m_data;
    NavMeshDataInstance m_instance;
};

}  // namespace engine
