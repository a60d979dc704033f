#pragma once

#include <cstddef>
#include <unordered_set>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshTriangulation.h"

namespace game {

// One boundary edge of the navigation mesh: an edge used by exactly one triangle.
struct NavEdge {
    engine::Vector3 m_StartPos;
    engine::Vector3 m_EndPos;
    float m_Length = 0.0f;      // m
    engine::Vector3 m_Normal;   // horizontal, unit, pointing away from the walkable side; zero for a point
    engine::Quaternion m_Away;  // looks along m_Normal

    // Length, normal and away rotation. Samples the navigation mesh in the world to tell the walkable side.
    void ComputeDerivedData();
    engine::Vector3 GetMidpoint() const;
    // `point` lies on the edge's infinite line (squared distance below 0.001 m²).
    bool IsPointOnEdge(const engine::Vector3& point) const;

    // Either order of the end points names the same edge. Points are compared exactly: the triangulation
    // shares its vertices, so the corners of touching triangles carry the same bits, and the hash below
    // (which must agree with equality) reads those bits.
    bool operator==(const NavEdge& other) const;

    // The edge from vertex `a` to vertex `b` of `triangulation`; the derived data is not computed.
    static NavEdge TriangleToEdge(const engine::NavMeshTriangulation& triangulation, int a, int b);
    // Squared distance (m²) from `point` to the infinite line through `a` and `b`; to `a` when they meet.
    static float DistanceSqToPointOnLine(const engine::Vector3& a, const engine::Vector3& b,
                                         const engine::Vector3& point);
    // The boundary of a triangulation: each triangle's three edges toggle in a set, so an edge shared by two
    // triangles (in either direction) leaves it, and what stays is used by an odd number of triangles. A
    // trailing index that does not make a whole triangle, or an index outside the vertices, is left out.
    static std::unordered_set<NavEdge, struct NavEdgeHash> CreateEdges(
        const engine::NavMeshTriangulation& triangulation);
};

struct NavEdgeHash {
    // The XOR of both end points' 3-vector hashes, so both orders hash alike.
    std::size_t operator()(const NavEdge& edge) const;
};

using NavEdgeSet = std::unordered_set<NavEdge, NavEdgeHash>;

}  // namespace game
