#pragma once

#include <vector>

#include "engine/navigation/NavMeshBuildSource.h"

namespace engine {

// A component that gives geometry to the NavMeshSurface above it. The surface asks every enabled provider
// on its active subtree when it bakes.
class INavMeshSourceProvider {
public:
    virtual ~INavMeshSourceProvider() = default;
    // Appends the geometry as it is now, in world space. Spans put in the sources must stay valid until the
    // bake that asked returns (the provider's own members are).
    virtual void CollectNavMeshSources(std::vector<NavMeshBuildSource>& out) const = 0;
};

}  // namespace engine
