#pragma once

#include <span>
#include <string_view>

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshBuildSource.h"
#include "engine/navigation/NavMeshData.h"

namespace engine {

class NavMeshBuilder {
public:
    // Bakes the sources as they are now, synchronously. `owner` names the caller in log lines. A setting out
    // of range is logged and its default used; a broken source (an index out of range, a coordinate that is
    // not a number) is logged and left out. Empty data when nothing walkable results.
    static NavMeshData BuildNavMeshData(const NavMeshBuildSettings& settings,
                                        std::span<const NavMeshBuildSource> sources, std::string_view owner);
};

}  // namespace engine
