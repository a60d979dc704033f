/*
 * Turns the colliders under a root object into sources for a navigation mesh bake.
 * CollectColliderSources walks the hierarchy, lets Baked reject what should not count as fixed
 * ground, and picks a shape by the collider's concrete type. Box, sphere and capsule all go
 * through BoxAt, while a mesh hands over its own vertices and indices. Results are appended, so
 * whatever is already in the output stays.
 */
#include "engine/navigation/detail/ColliderSources.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::detail {
namespace {

// Center and size are in the collider's local space: the offset is applied first, then the
// object's own rotation, scale and position.
NavMeshBuildSource BoxAt(const Collider& collider, const Vector3& center, const Vector3& size) {
    NavMeshBuildSource box;
    box.transform = collider.transform().localToWorldMatrix() * Matrix4x4::Translate(center);
    box.size = size;
    return box;
}

// The layer mask holds one bit per layer, so layer 3 needs bit 8. A collider with no body counts
// as fixed.
bool Baked(const Collider& collider, int layerMask) {
    if (!collider.isActiveAndEnabled() || collider.isTrigger()) return false;
    if (!(layerMask & (1 << collider.gameObject().layer()))) return false;
    const Rigidbody* body = collider.attachedRigidbody();
    return body == nullptr || body->isKinematic();
}

}  // namespace

void CollectColliderSources(const GameObject& root, int layerMask, std::vector<NavMeshBuildSource>& out) {
    std::vector<Collider*> colliders;
    root.GetComponentsInChildren(colliders);
    for (const Collider* collider : colliders) {
        if (!Baked(*collider, layerMask)) continue;
        if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
            out.push_back(BoxAt(*box, box->center(), box->size()));
        } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(collider)) {
            const float d = 2.0f * sphere->radius();
            out.push_back(BoxAt(*sphere, sphere->center(), {d, d, d}));
        } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(collider)) {
            const float d = 2.0f * capsule->radius();
            Vector3 size{d, d, d};
            // A capsule is never shorter than its two round ends: radius 0.5 with height 0.4 still
            // gives a length of 1.
            size[capsule->direction()] = std::max(capsule->height(), d);
            // A mesh collider without a mesh adds no source.
            out.push_back(BoxAt(*capsule, capsule->center(), size));
        } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(collider); mesh && mesh->mesh()) {
            NavMeshBuildSource source;
            source.shape = NavMeshBuildSourceShape::Mesh;
            source.transform = mesh->transform().localToWorldMatrix();
            source.vertices = mesh->mesh()->vertices;
            source.indices = mesh->mesh()->triangles;
            out.push_back(source);
        }
    }
}

}  // namespace engine::detail
