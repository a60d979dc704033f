#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// An off-mesh link: a way between two mesh points that walking does not join (a jump, a drop, a gap).
// Each end joins the mesh polygon nearest it within max(width / 2, 0.5 m) across and the step height up
// or down; the link's start and end must lie in the same or neighbouring 32 m grid tiles.
struct NavMeshLinkData {
    Vector3 startPosition;  // world space, m
    Vector3 endPosition;
    float width = 0.0f;  // m, >= 0
    bool bidirectional = true;
    int area = 0;  // the link's area, 0..15: masks without its bit cannot use it
};

// Names one added link; ids are never reused.
struct NavMeshLinkInstance {
    int id = 0;
    bool valid() const;
    bool operator==(const NavMeshLinkInstance&) const = default;
};

}  // namespace engine
