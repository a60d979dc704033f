/*
 * Answers spatial questions about a NavWorld through Detour: nearest point, path, corners, ray and
 * triangle list. FindNearest is the way onto the mesh for the planners and CastRay, which give up
 * when it finds nothing in reach. A plan runs from PlanPath through PlanPathFrom to Search, which
 * yields a chain of polygons, and StraightPath then pulls that chain tight into corners. The
 * functions keep no state of their own; the filter passed in decides which areas count, and should
 * be the same for one plan's steps.
 */
#include "engine/navigation/detail/NavQuery.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>

#include <cfloat>
#include <cmath>
#include <map>
#include <tuple>

namespace engine::detail {
namespace {

// The nearest ground polygon by straight-line distance (Detour's own nearest search favours polygons
// under the point, which can pick one farther away than another in reach).
class NearestQuery final : public dtPolyQuery {
public:
    NearestQuery(const dtNavMeshQuery& query, const float* position) : m_query(query), m_position(position) {}

    void process(const dtMeshTile*, dtPoly** polys, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            // Off-mesh connections are polygons to Detour as well, but have no surface to stand
            // on.
            if (polys[i]->getType() != DT_POLYTYPE_GROUND) continue;
            float closest[3];
            m_query.closestPointOnPoly(refs[i], m_position, closest, nullptr);
            // Squared distance is enough for comparing. On a tie the polygon met first stays.
            const float distance = dtVdistSqr(closest, m_position);
            if (distance < bestDistance)
                bestDistance = distance, best.ref = refs[i], dtVcopy(best.point, closest);
        }
    }

    // A ref of 0 after the query means that no ground polygon was met.
    NearestPoly best;
    float bestDistance = FLT_MAX;

private:
    // Both are borrowed, so the world's query and the position must outlive this object.
    const dtNavMeshQuery& m_query;
    const float* m_position;
};

// Gives the mesh height under a point, or the fallback when Detour finds none for that polygon.
float SurfaceHeight(const NavWorld& world, dtPolyRef ref, const float* point, float fallback) {
    float height = fallback;
    if (dtStatusFailed(world.query().getPolyHeight(ref, point, &height))) return fallback;
    return height;
}

// Reads out.start and out.end, so the caller must set both first. On a partial result out.end is
// moved to where the route really stops.
PathResult Search(const NavWorld& world, const dtQueryFilter& filter, dtPolyRef startRef, dtPolyRef endRef,
                  PolyPath& out) {
    out.polys.resize(kMaxPathPolys);
    int count = 0;
    const dtStatus status = world.query().findPath(startRef, endRef, out.start, out.end, &filter,
                                                   out.polys.data(), &count, kMaxPathPolys);
    // Trims the buffer to the polygons found, so that back() below is the last one reached.
    out.polys.resize(static_cast<size_t>(count));
    if (dtStatusFailed(status) || count == 0) {
        out.polys.clear();
        return PathResult::Invalid;
    }
    // A route cut off at kMaxPathPolys does not end in endRef either, so it also counts as
    // partial.
    if (out.polys.back() == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT)) return PathResult::Complete;
    float closest[3];
    // The goal lies outside the last polygon, so the end becomes that polygon's closest point to
    // it.
    world.query().closestPointOnPoly(out.polys.back(), out.end, closest, nullptr);
    dtVcopy(out.end, closest);
    return PathResult::Partial;
}

// Whether a point lies on the edge of ground polygon `from` that leads to `to`, seen from above.
bool OnPortal(const NavWorld& world, dtPolyRef from, dtPolyRef to, const float* point) {
    // The lookup does not check the reference, so `from` must still be in the mesh.
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    world.query().getAttachedNavMesh()->getTileAndPolyByRefUnsafe(from, &tile, &poly);
    if (poly->getType() != DT_POLYTYPE_GROUND) return false;
    for (unsigned int k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
        const dtLink& link = tile->links[k];
        // Links between a ground polygon and an off-mesh connection carry an edge number beyond
        // its vertices, and so have no portal to test.
        if (link.ref != to || link.edge >= poly->vertCount) continue;
        const float* a = &tile->verts[3 * poly->verts[link.edge]];
        const float* b = &tile->verts[3 * poly->verts[(link.edge + 1) % poly->vertCount]];
        float along = 0.0f;
        // The limit is a squared distance: 1e-8 means within 0.0001 m of the edge, with height
        // ignored.
        return dtDistancePtSegSqr2D(point, a, b, along) < 1e-8f;
    }
    return false;
}

}  // namespace

dtQueryFilter MakeFilter(const NavWorld& world, int areaMask) {
    dtQueryFilter filter;
    // Polygon flags are 16 bits wide. A mask of -1 becomes 0xffff and admits all sixteen areas; 0
    // admits none.
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned int>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
    for (int area = 0; area < kAreaCount; ++area)
        filter.setAreaCost(area, world.areaCosts[area]);
    return filter;
}

int AreaMaskOf(const NavWorld& world, dtPolyRef ref) {
    unsigned char area = 0;
    if (dtStatusFailed(world.mesh().getPolyArea(ref, &area))) return 0;
    return 1 << area;
}

bool FindNearest(const NavWorld& world, const float* position, float maxDistance, const dtQueryFilter& filter,
                 NearestPoly& out) {
    // Written as a negated comparison so that NaN is turned away along with negative distances.
    if (!(maxDistance >= 0.0f) || !std::isfinite(maxDistance)) return false;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    NearestQuery nearest(world.query(), position);
    world.query().queryPolygons(position, extents, &filter, &nearest);
    // The search volume is a cube, whose corners lie beyond the reach. With maxDistance 2, a point
    // offset by (1.9, 1.9, 0) is inside the cube, but its 7.22 exceeds 4 and it is refused.
    if (!nearest.best.ref || nearest.bestDistance > maxDistance * maxDistance) return false;
    out = nearest.best;
    return true;
}

// When an end is off the mesh only the polygon list is cleared; out.start and out.end keep their
// earlier values, so check the result before using them.
PathResult PlanPath(const NavWorld& world, const float* from, const float* to, const dtQueryFilter& filter,
                    float searchRadius, PolyPath& out) {
    NearestPoly start;
    if (!FindNearest(world, from, searchRadius, filter, start)) {
        out.polys.clear();
        return PathResult::Invalid;
    }
    return PlanPathFrom(world, start.ref, start.point, to, filter, searchRadius, out);
}

PathResult PlanPathFrom(const NavWorld& world, dtPolyRef startRef, const float* start, const float* to,
                        const dtQueryFilter& filter, float searchRadius, PolyPath& out) {
    NearestPoly end;
    if (!FindNearest(world, to, searchRadius, filter, end)) {
        out.polys.clear();
        return PathResult::Invalid;
    }
    // The start is taken as given, without a new search, so it should lie in startRef.
    dtVcopy(out.start, start);
    dtVcopy(out.end, end.point);
    return Search(world, filter, startRef, end.ref, out);
}

void StraightPath(const NavWorld& world, const float* start, const float* end, const dtPolyRef* polys,
                  int polyCount, Corners& out, int maxCorners) {
    // A start or end on the edge between the corridor's first (or last) two polygons makes that edge a
    // portal through the end point itself, which the funnel turns into a detour to the portal's far corner:
    // begin (or finish) in the second polygon instead.
    while (polyCount > 1 && OnPortal(world, polys[0], polys[1], start))
        ++polys, --polyCount;
    // Both loops leave at least one polygon, and they can drop several where the point touches
    // successive portals.
    while (polyCount > 1 && OnPortal(world, polys[polyCount - 2], polys[polyCount - 1], end))
        --polyCount;
    // Sized after the trimming above: three remaining polygons give room for 8 corners.
    const int capacity = maxCorners > 0 ? maxCorners : 2 * polyCount + 2;
    out.points.resize(static_cast<size_t>(3 * capacity));
    out.flags.resize(static_cast<size_t>(capacity));
    out.refs.resize(static_cast<size_t>(capacity));
    int count = 0;
    // An empty corridor gives empty corners rather than a call into Detour.
    if (polyCount > 0)
        world.query().findStraightPath(start, end, polys, polyCount, out.points.data(), out.flags.data(),
                                       out.refs.data(), &count, capacity, 0);
    out.points.resize(static_cast<size_t>(3 * count));
    out.flags.resize(static_cast<size_t>(count));
    out.refs.resize(static_cast<size_t>(count));
}

// Blocked means the ray met a wall or an edge of the permitted areas before reaching `to`. The
// result's point is then the place of the hit, otherwise the target with its height taken from the
// surface.
RayResult CastRay(const NavWorld& world, const float* from, const float* to, const dtQueryFilter& filter,
                  float searchRadius) {
    RayResult result;
    NearestPoly start;
    if (!FindNearest(world, from, searchRadius, filter, start)) {
        result.blocked = true;
        dtVcopy(result.point, from);
        return result;
    }
    dtPolyRef visited[kMaxPathPolys];
    int visitedCount = 0;
    float t = 0.0f;
    world.query().raycast(start.ref, start.point, to, &filter, &t, result.normal, visited, &visitedCount,
                          kMaxPathPolys);
    // The last polygon visited is the one the ray ended in.
    const dtPolyRef last = visitedCount > 0 ? visited[visitedCount - 1] : start.ref;
    result.ref = last;
    // Detour reports a huge t when the ray gets all the way, so a value up to 1 is a hit. From x =
    // 0 to x = 10, t = 0.4 puts the point at x = 4.
    result.blocked = t <= 1.0f;
    dtVlerp(result.point, start.point, to, result.blocked ? t : 1.0f);
    // The interpolated height follows the straight line between the ends, not the ground, so it is
    // replaced where the surface height is known.
    result.point[1] = SurfaceHeight(world, last, result.point, result.point[1]);
    return result;
}

// Uses the outlines of the ground polygons, not the finer detail mesh, so heights within a polygon
// are approximate.
void Triangulate(const NavWorld& world, Triangulation& out) {
    out = {};
    // Vertices of neighbouring tiles meet within rounding noise: weld on a millimetre grid.
    std::map<std::tuple<long, long, long>, int> welded;
    auto vertex = [&](const float* v) {
        // Coordinates 1.2336 and 1.2344 both round to 1234 and share an index; the first one seen
        // supplies the stored position.
        const auto key = std::make_tuple(std::lround(v[0] * 1000.0f), std::lround(v[1] * 1000.0f),
                                         std::lround(v[2] * 1000.0f));
        auto [it, added] = welded.emplace(key, static_cast<int>(out.vertices.size() / 3));
        if (added) out.vertices.insert(out.vertices.end(), v, v + 3);
        return it->second;
    };
    const dtNavMesh& mesh = world.mesh();
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // Tile slots can be empty, and such a slot has no header.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            const int first = vertex(&tile->verts[3 * poly.verts[0]]);
            // Polygons are convex, so a fan from the first vertex covers them. Five vertices give
            // the triangles 0-1-2, 0-2-3 and 0-3-4.
            for (int k = 2; k < poly.vertCount; ++k) {
                out.indices.push_back(first);
                out.indices.push_back(vertex(&tile->verts[3 * poly.verts[k - 1]]));
                out.indices.push_back(vertex(&tile->verts[3 * poly.verts[k]]));
                // Pushed once per three indices, so entry i belongs to the triangle starting at
                // index 3 * i.
                out.areas.push_back(poly.getArea());
            }
        }
    }
}

}  // namespace engine::detail
