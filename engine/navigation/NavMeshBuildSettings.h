#pragma once

namespace engine {

// How a bake fits the mesh to the agents that walk it.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;    // m, > 0: the mesh keeps this far from walls and edges
    float agentHeight = 2.0f;    // m: clear space needed above the floor
    float stepHeight = 0.4f;     // m: the highest step walked up or down
    float maxSlope = 45.0f;      // degrees from horizontal, 0..90: steeper ground is not walkable
    float voxelSize = 0.0f;      // m: sampling grid; 0 picks agentRadius / 2 (rounded to fit a 32 m tile)
    float minRegionArea = 2.0f;  // m²: walkable islands smaller than this are dropped
};

}  // namespace engine
