/*
 * Makes live copies of a GameObject at its own world pose, under a parent or at a given pose. Each
 * variant first checks that the copy is possible, lets detail::LiveCopy build it, then places and
 * parents the root. Awaken comes last, so the components wake with their final transform and
 * parent.
 */
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/detail/Access.h"
#include "engine/core/detail/LiveCopy.h"

// Object::Instantiate: live copies (detail::LiveCopy does the copying).
namespace engine {

namespace {

// Logs and returns false when the copy cannot be made: the original or the parent is being destroyed.
bool CanCopy(const GameObject& original, const Transform* parent) {
    if (original.IsDestroyed()) {
        Log::Error("Instantiate: '{}' is destroyed", original.name());
        return false;
    }
    if (parent != nullptr && parent->gameObject().IsDestroyed()) {
        Log::Error("Instantiate: the parent '{}' of the copy of '{}' is being destroyed",
                   parent->gameObject().name(), original.name());
        return false;
    }
    return true;
}

void PlaceAtWorldPose(Transform& transform, const Vector3& position, const Quaternion& rotation) {
    transform.SetPositionAndRotation(position, rotation);
}

}  // namespace

GameObject* Object::Instantiate(const GameObject& original) {
    if (!CanCopy(original, nullptr)) return nullptr;
    detail::LiveCopy copy(original);
    Transform& transform = copy.root().transform();
    PlaceAtWorldPose(transform, original.transform().position(), original.transform().rotation());
    // The copy does not take over the original's parent, so the world scale becomes its local
    // scale: local 2 under a parent scaled by 3 gives 6.
    transform.SetLocalScale(original.transform().lossyScale());
    copy.Awaken();
    return &copy.root();
}

GameObject* Object::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    if (!CanCopy(original, parent)) return nullptr;
    detail::LiveCopy copy(original);
    Transform& transform = copy.root().transform();
    // Skipped just for a parent with worldPositionStays false: the copied local values then apply
    // relative to the new parent. Otherwise the world pose must be set before SetParent, which is
    // told to keep it.
    if (worldPositionStays || parent == nullptr) {
        PlaceAtWorldPose(transform, original.transform().position(), original.transform().rotation());
        transform.SetLocalScale(original.transform().lossyScale());
    }
    if (parent != nullptr) transform.SetParent(parent, worldPositionStays);
    copy.Awaken();
    return &copy.root();
}

GameObject* Object::Instantiate(const GameObject& original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    if (!CanCopy(original, parent)) return nullptr;
    detail::LiveCopy copy(original);
    Transform& transform = copy.root().transform();
    // Parenting comes first because position and rotation are world values; attaching afterwards
    // with false would let the parent shift them.
    if (parent != nullptr) transform.SetParent(parent, false);
    PlaceAtWorldPose(transform, position, rotation);
    copy.Awaken();
    return &copy.root();
}

Component* Object::MatchingComponent(const Component& original, GameObject* copy) {
    if (copy == nullptr) return nullptr;
    const GameObject& source = original.gameObject();
    // Counts the components before the original that are not destroyed, as the copy is expected to
    // lack the destroyed ones. With Transform, a destroyed A and then B, B has index 2 in the
    // source but 1 in the copy.
    int index = 0;
    for (int i = 0; i < source.componentCount(); ++i) {
        const Component& c = source.GetComponentAt(i);
        if (&c == &original) break;
        if (!c.IsDestroyed()) ++index;
    }
    return index < copy->componentCount() ? &copy->GetComponentAt(index) : nullptr;
}

}  // namespace engine
