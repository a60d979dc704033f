#pragma once

#include <memory>

#include "engine/assets/Blueprint.h"
#include "engine/assets/JsonRecord.h"
#include "engine/core/Asset.h"

namespace game {

// How the navmesh baker looks for jump and drop links along the mesh's boundary edges (an authored asset,
// class tag "NavLinkGeneratorSettings"). Each edge is probed at `steps` points straight out from its
// midpoint, up to maxHorizontalJump away; each probe looks down for ground within maxVerticalFall.
class NavLinkGeneratorSettings final : public engine::Asset {
public:
    int steps = 4;                   // probes per edge; 0 or fewer: no link
    float maxHorizontalJump = 2.0f;  // m
    float maxVerticalFall = 4.0f;    // m
    int raycastLayerMask = -1;       // physics layers the probes and the clearance casts hit
    int navMeshAreaMask = -1;        // navigation areas a landing may lie on
    float minAngleFromEdgeNormal =
        0.0f;  // degrees between the edge normal and the ground-plane way to a landing
    float maxAngleFromEdgeNormal = 45.0f;
    float agentHeight = 1.8f;      // m: the clearance casts run this high above both ends
    float minVerticalJump = 0.5f;  // m: lower drops make no link
    float maxVerticalJump = 1.5f;  // m: higher drops make a fall link, the others a jump link
    std::shared_ptr<engine::Blueprint> jumpLinkBlueprint;  // its root carries a NavMeshLink
    std::shared_ptr<engine::Blueprint> fallLinkBlueprint;

    static void Fields(engine::RecordFields<NavLinkGeneratorSettings>& f);
};

}  // namespace game
