#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// The off-mesh link an agent is on.
struct OffMeshLinkData {
    bool valid = false;      // the agent is on a link
    bool activated = false;  // the link is still in the world (not removed since the agent stepped on)
    Vector3 startPos;        // mesh points, m, world space: where the agent stepped on and where it lands
    Vector3 endPos;
};

}  // namespace engine
