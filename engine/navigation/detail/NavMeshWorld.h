#pragma once

#include <span>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/detail/NavQuery.h"

namespace engine::detail {

// The one world behind NavMesh and the agents, made on first use; emptied by Runtime::Reset.
NavWorld& NavMeshWorld();

struct NavMeshPathWriter {
    static void Write(NavMeshPath& path, PathStatus status, std::span<const Vector3> corners) {
        path.m_status = status;
        path.m_corners.assign(corners.begin(), corners.end());
    }
};

inline PathStatus ToStatus(PathResult result) {
    switch (result) {
        case PathResult::Complete:
            return PathStatus::Complete;
        case PathResult::Partial:
            return PathStatus::Partial;
        case PathResult::Invalid:
            break;
    }
    return PathStatus::Invalid;
}

}  // namespace engine::detail
