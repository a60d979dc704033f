/*
 * Reduces a navigation triangulation to its boundary edges and measures each one. CreateEdges
 * gathers the edges in a hash set whose equality and hash ignore direction, and hands them out
 * with only the end points filled in. ComputeDerivedData is a separate, later call: it samples the
 * navigation mesh in the world, so that mesh has to be the one the edges came from, or the normals
 * may point to the wrong side.
 */
#include "game/world/NavEdge.h"

#include "engine/core/Log.h"
#include "engine/math/Hash.h"
#include "engine/navigation/NavMesh.h"

namespace game {
namespace {

constexpr float kMinNormalLength = 0.00001f;
constexpr float kSideProbeDistance = 0.3f;   // m, from the midpoint against the normal
constexpr float kSideProbeRadius = 0.2f;     // m
constexpr float kOnEdgeDistanceSq = 0.001f;  // m²

bool SamePoint(const engine::Vector3& a, const engine::Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

void NavEdge::ComputeDerivedData() {
    m_Length = engine::Vector3::Distance(m_StartPos, m_EndPos);
    // Crossing with up gives a horizontal vector square to the edge: an edge along (1,0,0) yields
    // (0,0,1). A vertical or zero-length edge has no such direction and gets a zero normal.
    engine::Vector3 normal = engine::Vector3::Cross(m_EndPos - m_StartPos, engine::Vector3::Up());
    normal = normal.Magnitude() < kMinNormalLength ? engine::Vector3::Zero() : normal.Normalized();
    engine::NavMeshHit hit;
    // Mesh found behind the normal means it already points outward; otherwise it is flipped. The
    // 0.2 m search around a point 0.3 m away stops 0.1 m short of the edge, so the mesh on the
    // other side does not answer.
    if (!engine::NavMesh::SamplePosition(GetMidpoint() - normal * kSideProbeDistance, hit, kSideProbeRadius,
                                         engine::NavMesh::AllAreas))
        normal = -normal;
    m_Normal = normal;
    m_Away = engine::Quaternion::LookRotation(m_Normal);
}

engine::Vector3 NavEdge::GetMidpoint() const {
    return (m_StartPos + m_EndPos) * 0.5f;
}

bool NavEdge::IsPointOnEdge(const engine::Vector3& point) const {
    return DistanceSqToPointOnLine(m_StartPos, m_EndPos, point) < kOnEdgeDistanceSq;
}

bool NavEdge::operator==(const NavEdge& other) const {
    return (SamePoint(m_StartPos, other.m_StartPos) && SamePoint(m_EndPos, other.m_EndPos)) ||
           (SamePoint(m_StartPos, other.m_EndPos) && SamePoint(m_EndPos, other.m_StartPos));
}

std::size_t NavEdgeHash::operator()(const NavEdge& edge) const {
    // XOR gives the same value for both directions. The step through unsigned below keeps a
    // negative hash from being sign-extended into a wider size_t.
    const int hash = engine::Hash::Vector(edge.m_StartPos) ^ engine::Hash::Vector(edge.m_EndPos);
    return static_cast<std::size_t>(static_cast<unsigned>(hash));
}

NavEdge NavEdge::TriangleToEdge(const engine::NavMeshTriangulation& triangulation, int a, int b) {
    NavEdge edge;
    edge.m_StartPos = triangulation.vertices[static_cast<std::size_t>(a)];
    edge.m_EndPos = triangulation.vertices[static_cast<std::size_t>(b)];
    return edge;
}

float NavEdge::DistanceSqToPointOnLine(const engine::Vector3& a, const engine::Vector3& b,
                                       const engine::Vector3& point) {
    const engine::Vector3 line = b - a;
    const float lengthSq = line.SqrMagnitude();
    if (lengthSq <= 0.0f) return (point - a).SqrMagnitude();
    const engine::Vector3 offset = point - a;
    // Not clamped to 0..1, so the foot may lie beyond either end. With a (0,0,0), b (2,0,0) and
    // point (5,0,1), along is 10 / 4 = 2.5, the foot is (5,0,0) and the result is 1.
    const float along = engine::Vector3::Dot(offset, line) / lengthSq;
    return (offset - line * along).SqrMagnitude();
}

NavEdgeSet NavEdge::CreateEdges(const engine::NavMeshTriangulation& triangulation) {
    NavEdgeSet edges;
    const auto& indices = triangulation.indices;
    const int vertexCount = static_cast<int>(triangulation.vertices.size());
    const auto toggle = [&](int a, int b) {
        const NavEdge edge = TriangleToEdge(triangulation, a, b);
        // Triangles 0,1,2 and 2,1,3 share edge 1-2: the first inserts it, the second erases it,
        // and the four outer edges stay.
        if (!edges.erase(edge)) edges.insert(edge);
    };
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // Tested before the first toggle, so a bad triangle adds none of its edges rather than
        // some of them.
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) {
            engine::Log::Error("NavEdge: triangle {} has an index outside the {} vertices; left out", t / 3,
                               vertexCount);
            continue;
        }
        toggle(a, b);
        toggle(b, c);
        toggle(c, a);
    }
    return edges;
}

}  // namespace game
