/*
 * Puts navigation data and links into one shared NavWorld and answers position, path, ray and
 * triangulation queries from it. The world is made on first use and emptied at each world reset,
 * which leaves older instances invalid. Adding returns an instance whose id is 0 on failure; the
 * same instance is passed back for removal. Point queries reject non-finite input, build a filter
 * from the area mask, and convert the detail results into engine types.
 */
#include "engine/navigation/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/detail/NavMeshWorld.h"

namespace engine {
namespace detail {

NavWorld& NavMeshWorld() {
    // Never destroyed: surfaces and links still call in from OnDisable while the program ends.
    static NavWorld* world = [] {
        auto* made = new NavWorld;
        made->onError = [](const std::string& message) { Log::Error("NavMesh: {}", message); };
        // Runs once, because the static's initialiser does, so the handler is not subscribed
        // twice. It captures the pointer, as the static itself is still being initialised here.
        Runtime::Get().WorldReset().Subscribe([made] {
            made->RemoveAllDataSets();
            made->RemoveAllLinks();
        });
        return made;
    }();
    return *world;
}

}  // namespace detail

namespace {

// Links narrower than 1 m are widened to this radius.
constexpr float kMinLinkRadius = 0.5f;

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

int CheckedArea(int area, const char* what) {
    if (area >= 0 && area < detail::kAreaCount) return area;
    Log::Warning("NavMesh: {} area {} is outside 0..{}; using 0 (walkable)", what, area,
                 detail::kAreaCount - 1);
    return 0;
}

}  // namespace

bool NavMeshDataInstance::valid() const {
    // Id 0 marks a failed add and needs no lookup. Other ids are looked up on each call, since the
    // data may have been removed since.
    return id != 0 && detail::NavMeshWorld().HasDataSet(id);
}

bool NavMeshLinkInstance::valid() const {
    return id != 0 && detail::NavMeshWorld().FindLink(id) != nullptr;
}

NavMeshDataInstance NavMesh::AddNavMeshData(const NavMeshData& data) {
    if (data.empty()) {
        Log::Error("NavMesh: AddNavMeshData was given an empty data set; nothing added");
        return {};
    }
    std::string why;
    const int id = detail::NavMeshWorld().AddDataSet(data.baked(), why);
    // The failure also reaches the caller, as an instance with id 0.
    if (id == 0) Log::Error("NavMesh: a data set of {} tiles was not added: {}", data.tileCount(), why);
    return {id};
}

void NavMesh::RemoveNavMeshData(NavMeshDataInstance instance) {
    detail::NavMeshWorld().RemoveDataSet(instance.id);
}

void NavMesh::RemoveAllNavMeshData() {
    detail::NavMeshWorld().RemoveAllDataSets();
    // Links go as well, so a caller that reloads the data must add its links again.
    detail::NavMeshWorld().RemoveAllLinks();
}

NavMeshLinkInstance NavMesh::AddLink(const NavMeshLinkData& link) {
    // Must come before the tile check below, where converting NaN or infinity to int would be
    // undefined.
    if (!Finite(link.startPosition) || !Finite(link.endPosition) || !std::isfinite(link.width)) {
        Log::Error("NavMesh: a link with a position or width that is not a number was not added");
        return {};
    }
    detail::LinkDef def;
    def.start[0] = link.startPosition.x, def.start[1] = link.startPosition.y,
    def.start[2] = link.startPosition.z;
    def.end[0] = link.endPosition.x, def.end[1] = link.endPosition.y, def.end[2] = link.endPosition.z;
    // A width of 3 gives a radius of 1.5; a width of 0.4 gives 0.5, not 0.2.
    def.radius = std::max(link.width * 0.5f, kMinLinkRadius);
    def.bidirectional = link.bidirectional;
    // Checked while still an int, because the cast alone would turn 260 into 4 without a warning.
    def.area = static_cast<uint8_t>(CheckedArea(link.area, "a link's"));
    // Rounds down rather than towards zero, which would put points just either side of the origin
    // in the same tile.
    const auto cell = [](float v) { return static_cast<int>(std::floor(v / detail::kTileWidth)); };
    // Tiles are compared in x and z, so height plays no part. A link that reaches too far is still
    // added after the warning.
    if (std::abs(cell(def.start[0]) - cell(def.end[0])) > 1 ||
        std::abs(cell(def.start[2]) - cell(def.end[2])) > 1)
        Log::Warning(
            "NavMesh: the link from ({}, {}, {}) to ({}, {}, {}) spans more than neighbouring {} m tiles; "
            "its end will not join the mesh",
            def.start[0], def.start[1], def.start[2], def.end[0], def.end[1], def.end[2], detail::kTileWidth);
    return {detail::NavMeshWorld().AddLink(def)};
}

void NavMesh::RemoveLink(NavMeshLinkInstance instance) {
    detail::NavMeshWorld().RemoveLink(instance.id);
}

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    // Cleared first, so a failed search leaves no earlier result behind.
    hit = {};
    if (!Finite(sourcePosition)) return false;
    const detail::NavWorld& world = detail::NavMeshWorld();
    const float point[3] = {sourcePosition.x, sourcePosition.y, sourcePosition.z};
    detail::NearestPoly nearest;
    if (!detail::FindNearest(world, point, maxDistance, detail::MakeFilter(world, areaMask), nearest))
        return false;
    hit.position = {nearest.point[0], nearest.point[1], nearest.point[2]};
    // Reports straight up whatever the slope of the polygon found.
    hit.normal = Vector3::Up();
    // Measured in three dimensions, so a height difference counts as well.
    hit.distance = Vector3::Distance(sourcePosition, hit.position);
    hit.mask = detail::AreaMaskOf(world, nearest.ref);
    hit.hit = true;
    return true;
}

PathStatus NavMesh::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) {
    // Emptied before the early returns, so an invalid request does not keep the corners of the
    // previous path.
    path.ClearCorners();
    if (!Finite(from) || !Finite(to)) return PathStatus::Invalid;
    const detail::NavWorld& world = detail::NavMeshWorld();
    const float start[3] = {from.x, from.y, from.z};
    const float end[3] = {to.x, to.y, to.z};
    detail::PolyPath polys;
    const detail::PathResult result =
        detail::PlanPath(world, start, end, detail::MakeFilter(world, areaMask), PathEndSearchRadius, polys);
    if (result == detail::PathResult::Invalid) return PathStatus::Invalid;
    detail::Corners corners;
    detail::StraightPath(world, polys, corners);
    // Corners come as a flat array of three floats each: corner 2 is read from elements 6, 7 and
    // 8.
    std::vector<Vector3> points(static_cast<size_t>(corners.Count()));
    for (int i = 0; i < corners.Count(); ++i)
        points[i] = {corners.points[3 * i], corners.points[3 * i + 1], corners.points[3 * i + 2]};
    // Each result other than Invalid gets its corners written, with the status stored beside them.
    detail::NavMeshPathWriter::Write(path, detail::ToStatus(result), points);
    return path.status();
}

bool NavMesh::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit, int areaMask) {
    hit = {};
    if (!Finite(from) || !Finite(to)) {
        // Unusable input counts as blocked at the start, so the caller does not take it for a
        // clear line. True means blocked here, whereas in SamplePosition it means found.
        hit.position = from;
        hit.hit = true;
        return true;
    }
    const detail::NavWorld& world = detail::NavMeshWorld();
    const float start[3] = {from.x, from.y, from.z};
    const float end[3] = {to.x, to.y, to.z};
    const detail::RayResult ray =
        detail::CastRay(world, start, end, detail::MakeFilter(world, areaMask), PathEndSearchRadius);
    hit.position = {ray.point[0], ray.point[1], ray.point[2]};
    hit.normal = {ray.normal[0], ray.normal[1], ray.normal[2]};
    hit.distance = Vector3::Distance(from, hit.position);
    // A ref of 0 means there is no polygon to ask for an area, so the mask stays empty.
    hit.mask = ray.ref ? detail::AreaMaskOf(world, ray.ref) : 0;
    hit.hit = ray.blocked;
    return ray.blocked;
}

NavMeshTriangulation NavMesh::CalculateTriangulation() {
    detail::Triangulation triangles;
    detail::Triangulate(detail::NavMeshWorld(), triangles);
    NavMeshTriangulation out;
    out.vertices.reserve(triangles.vertices.size() / 3);
    // The bound skips an incomplete last triple: 7 floats give 2 vertices.
    for (size_t i = 0; i + 2 < triangles.vertices.size(); i += 3)
        out.vertices.push_back({triangles.vertices[i], triangles.vertices[i + 1], triangles.vertices[i + 2]});
    // The vertices kept their order, so the indices still fit and can be moved over unchanged.
    out.indices = std::move(triangles.indices);
    out.areas = std::move(triangles.areas);
    return out;
}

void NavMesh::SetAreaCost(int area, float cost) {
    // NaN has to be refused here, because std::max below would let it through.
    if (area < 0 || area >= detail::kAreaCount || !std::isfinite(cost)) {
        Log::Error("NavMesh: SetAreaCost({}, {}) ignored: the area must be 0..{} and the cost a number", area,
                   cost, detail::kAreaCount - 1);
        return;
    }
    // Costs below 1 are raised to it, so 0.25 is stored as 1.
    detail::NavMeshWorld().areaCosts[area] = std::max(cost, 1.0f);
}

float NavMesh::GetAreaCost(int area) {
    // An unknown area reports 1, the lowest cost SetAreaCost can store.
    if (area < 0 || area >= detail::kAreaCount) return 1.0f;
    return detail::NavMeshWorld().areaCosts[area];
}

}  // namespace engine
