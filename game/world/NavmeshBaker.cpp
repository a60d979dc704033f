/*
 * Rebuilds the navigation surfaces under Root and places links where an agent can jump or drop off
 * the mesh's boundary. Clear, Bake and GenerateLinks are separate steps that work on Root, which
 * has to be set first. GenerateLinks reads the mesh now in the world, so it belongs after Bake: it
 * derives the boundary edges, measures them, removes the old links and asks CreateNavLink for at
 * most one link per edge. The link objects are children of Root; m_CreatedLinks only refers to
 * them by handle.
 */
#include "game/world/NavmeshBaker.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Physics.h"
#include "game/world/NavLinkDebugRecord.h"

namespace game {
namespace {

constexpr float kLinkEndInset = 0.05f;  // m: each link end moves this far onto its own side

}  // namespace

void NavmeshBaker::Fields(engine::FieldTable<NavmeshBaker>& t) {
    t.Add("navLinkGenerator", &NavmeshBaker::navLinkGenerator);
    t.Add("m_AttachDebugToLinks", &NavmeshBaker::m_AttachDebugToLinks);
    t.Add("m_ShowCreatedLinks", &NavmeshBaker::m_ShowCreatedLinks);
    t.Method("Clear", &NavmeshBaker::Clear);
    t.Method("RemoveLinks", &NavmeshBaker::RemoveLinks);
}

void NavmeshBaker::Clear() {
    const engine::GameObject* root = Root.Get();
    if (root == nullptr) return;
    std::vector<engine::NavMeshSurface*> surfaces;
    root->GetComponentsInChildren(surfaces, true);
    for (engine::NavMeshSurface* surface : surfaces)
        surface->RemoveData();
}

int NavmeshBaker::Bake() {
    const engine::GameObject* root = Root.Get();
    if (root == nullptr) {
        engine::Log::Error("NavmeshBaker on '{}': no root to bake under; the level has no navigation mesh",
                           gameObject().name());
        return 0;
    }
    std::vector<engine::NavMeshSurface*> surfaces;
    root->GetComponentsInChildren(surfaces, true);
    int built = 0;
    int enabled = 0;
    for (engine::NavMeshSurface* surface : surfaces) {
        if (!surface->isActiveAndEnabled()) continue;
        ++enabled;
        if (surface->BuildNavMesh()) ++built;
    }
    // Tells a level without usable surfaces from one whose surfaces failed to build; the second
    // case shows only in the returned count.
    if (enabled == 0)
        engine::Log::Warning("NavmeshBaker on '{}': no enabled navigation surface under '{}'; nothing baked",
                             gameObject().name(), root->name());
    return built;
}

void NavmeshBaker::GenerateLinks(const NavLinkGeneratorSettings& settings) {
    engine::GameObject* root = Root.Get();
    if (root == nullptr) {
        engine::Log::Error("NavmeshBaker on '{}': no root to put navigation links under",
                           gameObject().name());
        return;
    }
    // Covers the whole navigation mesh in the world, not just the surfaces under Root, so links
    // can also arise along other meshes' edges.
    const engine::NavMeshTriangulation triangulation = engine::NavMesh::CalculateTriangulation();
    NavEdgeSet edges = NavEdge::CreateEdges(triangulation);
    if (edges.empty()) {
        engine::Log::Warning("NavmeshBaker on '{}': the navigation mesh has no boundary edge; links kept",
                             gameObject().name());
        return;
    }
    // Elements of an unordered set are const, so the edges are copied to be measured. Their order
    // is the set's and carries no meaning.
    std::vector<NavEdge> measured(edges.begin(), edges.end());
    for (NavEdge& edge : measured)
        edge.ComputeDerivedData();

    // RemoveLinks finds links by searching under Root and leaves m_CreatedLinks alone, so the list
    // is emptied separately; otherwise it would keep handles to destroyed links.
    RemoveLinks();
    m_CreatedLinks.clear();
    for (const NavEdge& edge : measured) {
        if (engine::NavMeshLink* link =
                CreateNavLink(root->transform(), settings, edge, edge.GetMidpoint(), edge.m_Normal))
            m_CreatedLinks.emplace_back(link);
    }
}

void NavmeshBaker::RemoveLinks() {
    const engine::GameObject* root = Root.Get();
    if (root == nullptr) return;
    std::vector<engine::NavMeshLink*> links;
    root->GetComponentsInChildren(links, true);
    // Handles rather than pointers, because destroying one owner can take away another still ahead
    // in the list; its handle then gives null and is skipped. Root itself is spared even if it
    // carries a link.
    std::vector<engine::Handle<engine::GameObject>> owners;
    for (const engine::NavMeshLink* link : links)
        owners.emplace_back(&link->gameObject());
    // A link below another link's object goes with that one.
    for (const engine::Handle<engine::GameObject>& owner : owners)
        if (engine::GameObject* object = owner.Get(); object != nullptr && object != root)
            engine::Object::DestroyImmediate(object);
}

// Walks outward from the edge and returns at the first probe that passes. A failed geometric test
// moves on to the next probe, while a missing or unusable blueprint ends the search for this edge
// at once.
engine::NavMeshLink* NavmeshBaker::CreateNavLink(engine::Transform& parent,
                                                 const NavLinkGeneratorSettings& settings,
                                                 const NavEdge& edge, const engine::Vector3& midpoint,
                                                 const engine::Vector3& normal) {
    using engine::Vector3;
    const Vector3 up = Vector3::Up();
    for (int i = 0; i < settings.steps; ++i) {
        // With 4 steps and a 2 m jump the probes start 0, 0.5, 1 and 1.5 m out: the first is at
        // the midpoint itself and the full distance is not reached.
        const float reach =
            static_cast<float>(i) / static_cast<float>(settings.steps) * settings.maxHorizontalJump;
        const Vector3 top = midpoint + normal * reach;
        const Vector3 bottom = top - up * settings.maxVerticalFall;
        engine::RaycastHit ground;
        if (!engine::Physics::Linecast(top, bottom, ground, settings.raycastLayerMask,
                                       engine::QueryTriggerInteraction::Ignore))
            continue;
        engine::NavMeshHit landingHit;
        // The search radius is the fall left over: ground 1.5 m down with a 4 m limit leaves 2.5
        // m. The landing can therefore lie well aside from or above the point hit, which is why
        // the tests below look at the landing and not at the probe.
        if (!engine::NavMesh::SamplePosition(ground.point, landingHit,
                                             settings.maxVerticalFall - ground.distance,
                                             settings.navMeshAreaMask))
            continue;
        const Vector3 landing = landingHit.position;
        if (landing.y > midpoint.y) continue;
        const Vector3 way = landing - midpoint;
        // Height is dropped so that only the sideways deviation counts. With normal (1,0,0), a way
        // of (2,-1,1) is about 27 degrees off and passes the default limit of 45; (1,-1,2) is
        // about 63 degrees off and fails.
        const float angle = Vector3::Angle(Vector3{way.x, 0.0f, way.z}, normal);
        if (angle < settings.minAngleFromEdgeNormal || angle > settings.maxAngleFromEdgeNormal) continue;
        // Rejects a landing that snapped back to the edge it started from. The test uses the
        // infinite line, so points beyond the edge's ends but in line with it are rejected too.
        if (edge.IsPointOnEdge(landing)) continue;
        const Vector3 raisedStart = midpoint + up * settings.agentHeight;
        const Vector3 raisedEnd = landing + up * settings.agentHeight;
        // Cast in both directions, since a collider around one ray's start, or a surface met from
        // behind, may be reported only from the other end.
        if (engine::Physics::Linecast(raisedStart, raisedEnd, settings.raycastLayerMask,
                                      engine::QueryTriggerInteraction::Ignore) ||
            engine::Physics::Linecast(raisedEnd, raisedStart, settings.raycastLayerMask,
                                      engine::QueryTriggerInteraction::Ignore))
            continue;
        const float drop = midpoint.y - landing.y;
        if (drop < settings.minVerticalJump) continue;

        // With the default limits a drop of 0.4 m is skipped, 0.5 to 1.5 m inclusive makes a jump
        // link, and 1.6 m makes a fall link.
        const bool fall = drop > settings.maxVerticalJump;
        const std::shared_ptr<engine::Blueprint>& blueprint =
            fall ? settings.fallLinkBlueprint : settings.jumpLinkBlueprint;
        if (!blueprint) {
            engine::Log::Error(
                "NavmeshBaker on '{}': the link settings have no {} link blueprint; no link made",
                gameObject().name(), fall ? "fall" : "jump");
            return nullptr;
        }
        engine::GameObject* object = blueprint->Instantiate(midpoint, edge.m_Away, &parent);
        if (object == nullptr) return nullptr;
        auto* link = object->GetComponent<engine::NavMeshLink>();
        if (link == nullptr) {
            engine::Log::Error("NavmeshBaker on '{}': the {} link blueprint has no NavMeshLink on its root",
                               gameObject().name(), fall ? "fall" : "jump");
            // The object is already parented under the level, so it has to be destroyed here or it
            // would stay behind without a link.
            engine::Object::DestroyImmediate(object);
            return nullptr;
        }
        const engine::Transform& pose = object->transform();
        // Link ends are local to the link's object, which stands at the midpoint looking along the
        // normal. Unscaled, the start becomes (0,0,-0.05), just inside the walkable side, and a
        // landing 1 m out and 1 m down becomes (0,-1,1.05), slightly farther from the edge.
        link->startPoint = pose.InverseTransformPoint(midpoint - normal * kLinkEndInset);
        link->endPoint = pose.InverseTransformPoint(landing) + Vector3::Forward() * kLinkEndInset;
        // The link spans the whole edge, although the probes and clearance casts ran only from its
        // midpoint.
        link->width = edge.m_Length;
        // Comes after both end points and the width are set, so that the update works with the new
        // values.
        link->UpdateLink();
        if (m_AttachDebugToLinks) {
            auto* record = object->AddComponent<NavLinkDebugRecord>();
            record->midpoint = midpoint;
            record->normal = normal;
            record->top = top;
            record->bottom = bottom;
            record->raisedStart = raisedStart;
            record->raisedEnd = raisedEnd;
            record->landing = landing;
            record->physicsHit = ground.point;
        }
        return link;
    }
    return nullptr;
}

}  // namespace game
