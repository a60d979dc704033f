#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Position (m), rotation and scale of an object, local to its parent, and the hierarchy. Every object has
// exactly one, created with it; it cannot be destroyed on its own. Angles in degrees. Main thread only, reads
// included: reading a world pose may refresh the pose it keeps.
class Transform final : public Component {
public:
    Vector3 position() const {
        EnsureMatrix();
        return m_worldPosition;
    }
    void SetPosition(const Vector3& position);
    const Vector3& localPosition() const { return m_localPosition; }
    void SetLocalPosition(const Vector3& localPosition);
    Quaternion rotation() const {
        EnsureWorld();
        return m_worldRotation;
    }
    void SetRotation(const Quaternion& rotation);
    const Quaternion& localRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quaternion& localRotation);
    const Vector3& localScale() const { return m_localScale; }
    void SetLocalScale(const Vector3& localScale);
    // The world scale as far as a scale can say it (exact without rotated, non-uniformly scaled parents).
    Vector3 lossyScale() const {
        EnsureWorld();
        return m_lossyScale;
    }
    // Each in [0, 360).
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& eulerAngles) { SetRotation(Quaternion::Euler(eulerAngles)); }
    Vector3 localEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& eulerAngles) { SetLocalRotation(Quaternion::Euler(eulerAngles)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    void SetLocalPositionAndRotation(const Vector3& localPosition, const Quaternion& localRotation);

    // World axes of the object (unit length).
    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }
    // Turns the object so that forward() points along `forward` (identity for zero).
    void SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward)); }
    void SetRight(const Vector3& right) { SetRotation(Quaternion::FromToRotation(Vector3::Right(), right)); }
    void SetUp(const Vector3& up) { SetRotation(Quaternion::FromToRotation(Vector3::Up(), up)); }

    // nullptr for a root.
    Transform* parent() const { return m_parent; }
    // worldPositionStays keeps the world pose, else the local values are kept. nullptr makes a root (in the
    // parent's scene). Refused with an error when `parent` is this transform or one of its children, or is
    // being destroyed (inside its destroy's callbacks).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    const Transform& root() const;
    int childCount() const { return static_cast<int>(m_children.size()); }
    // 0..childCount()-1 (asserted).
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    // Clamped to the sibling range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by path of child names ("A/B/C"), first match at each step; nullptr if none.
    Transform* Find(std::string_view path) const;
    // True for this transform itself and for any descendant of `ancestor`.
    bool IsChildOf(const Transform& ancestor) const;
    // Makes every child a root, keeping its world pose.
    void DetachChildren();

    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;
    // Rotation only.
    Vector3 TransformDirection(const Vector3& localDirection) const;
    Vector3 InverseTransformDirection(const Vector3& worldDirection) const;
    // Rotation and scale.
    Vector3 TransformVector(const Vector3& localVector) const;
    Vector3 InverseTransformVector(const Vector3& worldVector) const;

    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::Up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::Up());
    enum class Space { Self, World };
    // Euler angles in degrees, applied z, then x, then y.
    void Rotate(const Vector3& eulerAngles, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);

    Matrix4x4 localToWorldMatrix() const {
        EnsureMatrix();
        return m_localToWorld;
    }
    Matrix4x4 worldToLocalMatrix() const;

    // Grows whenever this transform or one of its parents is written or re-parented; engine systems
    // compare it with the value they saw last.
    std::uint64_t changeVersion() const {
        EnsureWorld();
        return m_worldVersion;
    }
    // The newest version any transform has taken: unchanged since a system last looked means no transform
    // anywhere was written or re-parented.
    static std::uint64_t LastChangeVersion();
    // Every transform whose changeVersion() grew since the previous call (written, re-parented, or below one
    // that was), each once, in no particular order; transforms freed meanwhile are left out. `out` is
    // cleared first. It has one reader, the physics world sync, which then looks at these alone.
    static void TakeChanged(std::vector<Transform*>& out);

    ~Transform() override;

private:
    friend class GameObjectAccess;
    // After a write to this transform's local pose or parent: a new version, and the world pose of this
    // transform and everything below it to be recomputed when next read.
    void MarkChanged();
    void InvalidateWorld();
    // The cached world rotation, scale and version, recomputed from the parent's first when stale.
    void RefreshWorld() const;
    void EnsureWorld() const {
        if (m_worldStale) RefreshWorld();
    }
    // The cached world matrix and position, which rotation-only reads (a chain of bones turned one by one)
    // do not need.
    void RefreshMatrix() const;
    void EnsureMatrix() const {
        EnsureWorld();
        if (m_matrixStale) RefreshMatrix();
    }
    void RemoveChild(Transform& child);

    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::One();
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    std::uint64_t m_version = 0;

    // The world pose, cached while neither this transform nor a parent changes. Stale here means stale for
    // every transform below too (a child is only refreshed after its parent), so an invalidation stops at a
    // transform already stale and listed. The same holds for the matrix on its own: a refreshed rotation
    // leaves the matrix stale until a position or matrix is read.
    mutable Matrix4x4 m_localToWorld;
    mutable Matrix4x4 m_worldToLocal;
    mutable Quaternion m_worldRotation;
    mutable Vector3 m_worldPosition;
    mutable Vector3 m_lossyScale = Vector3::One();
    mutable std::uint64_t m_worldVersion = 0;
    mutable bool m_worldStale = true;
    mutable bool m_matrixStale = true;
    mutable bool m_inverseStale = true;
    // This transform's place in the list TakeChanged hands out, or -1 when it is not in it. Listed means
    // listed for every transform below too, as with staleness.
    int m_changedIndex = -1;
};

}  // namespace engine
