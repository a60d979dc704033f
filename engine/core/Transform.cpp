/*
 * Derives world poses from local ones on demand and keeps the parent and child links in step. A
 * write stores local values, then MarkChanged takes a new version and flags and lists the
 * transforms below. A later read climbs to the nearest ancestor that is still fresh and recomputes
 * from there: rotation and scale first, matrix and position only when asked for, the inverse last.
 * World setters convert through the parent's pose, so the local pose stays the one source. The
 * version counter and the change list are shared by all transforms.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/Access.h"
#include "engine/core/detail/World.h"

namespace engine {

namespace {
std::uint64_t g_lastVersion = 0;
// Transforms changed since the last TakeChanged; nullptr where one was freed.
std::vector<Transform*> g_changed;

// Keeps the dividend when the divisor is 0, so a parent flattened on one axis gives a finite local
// scale: 2 under 0 stays 2, while 6 under 2 gives 3.
float SafeDivide(float a, float b) {
    return b == 0.0f ? a : a / b;
}

// `parent` times `local`, both affine (bottom row 0 0 0 1), whose translation is already known as
// `position`: the rotation and scale columns are the parent's turn of the local ones.
Matrix4x4 AffineProduct(const Matrix4x4& parent, const Matrix4x4& local, const Vector3& position) {
    // Columns lie one after another in m, so column c starts at m[4 * c]; its fourth element is 0
    // for an axis.
    const auto column = [&](int c) {
        return Vector4(parent.MultiplyVector({local.m[4 * c], local.m[4 * c + 1], local.m[4 * c + 2]}), 0.0f);
    };
    return {column(0), column(1), column(2), Vector4(position, 1.0f)};
}
}  // namespace

Transform::~Transform() {
    // The slot is emptied, not erased, because erasing would shift the entries behind it and make
    // their m_changedIndex wrong.
    if (m_changedIndex >= 0) g_changed[static_cast<std::size_t>(m_changedIndex)] = nullptr;
}

void Transform::MarkChanged() {
    // The counter is raised before it is taken, so a new version is above every earlier one, and
    // the first is 1, above the 0 a transform starts with.
    m_version = ++g_lastVersion;
    InvalidateWorld();
}

void Transform::InvalidateWorld() {
    // Both conditions are needed. A transform read since the last write is listed but fresh, and
    // must be flagged again; one handed out by TakeChanged and not read since is stale but
    // unlisted, and must be listed again.
    if (m_worldStale && m_changedIndex >= 0) return;
    m_worldStale = true;
    if (m_changedIndex < 0) {
        m_changedIndex = static_cast<int>(g_changed.size());
        g_changed.push_back(this);
    }
    for (Transform* child : m_children)
        child->InvalidateWorld();
}

void Transform::RefreshWorld() const {
    if (m_parent == nullptr) {
        m_worldRotation = m_localRotation;
        m_lossyScale = m_localScale;
        m_worldVersion = m_version;
    } else {
        const Transform& parent = *m_parent;
        parent.EnsureWorld();
        m_worldRotation = parent.m_worldRotation * m_localRotation;
        m_lossyScale = Vector3::Scale(parent.m_lossyScale, m_localScale);
        // Taking the larger version lets a parent's write show in its children: own version 5
        // under a parent at 9 reads as 9.
        m_worldVersion = std::max(m_version, parent.m_worldVersion);
    }
    m_worldStale = false;
    // The matrix was built from the old pose, so it is flagged here and rebuilt only if a position
    // or matrix is read.
    m_matrixStale = true;
}

void Transform::RefreshMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    if (m_parent == nullptr) {
        m_localToWorld = local;
        m_worldPosition = m_localPosition;
    } else {
        const Transform& parent = *m_parent;
        parent.EnsureMatrix();
        m_worldPosition = parent.m_localToWorld.MultiplyPoint3x4(m_localPosition);
        m_localToWorld = AffineProduct(parent.m_localToWorld, local, m_worldPosition);
    }
    m_matrixStale = false;
    // The inverse is only flagged; worldToLocalMatrix computes it at the first request and then
    // reuses it.
    m_inverseStale = true;
}

std::uint64_t Transform::LastChangeVersion() {
    return g_lastVersion;
}

void Transform::TakeChanged(std::vector<Transform*>& out) {
    out.clear();
    for (Transform* t : g_changed) {
        if (t == nullptr) continue;
        // Leaving the list must reset the index, or the next write would take this transform for
        // listed and not add it. The stale flags are left as they are.
        t->m_changedIndex = -1;
        out.push_back(t);
    }
    g_changed.clear();
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    EnsureMatrix();
    if (m_inverseStale) {
        m_worldToLocal = m_localToWorld.Inverse();
        m_inverseStale = false;
    }
    return m_worldToLocal;
}

void Transform::SetPosition(const Vector3& position) {
    m_localPosition =
        m_parent != nullptr ? m_parent->worldToLocalMatrix().MultiplyPoint3x4(position) : position;
    MarkChanged();
}

void Transform::SetLocalPosition(const Vector3& localPosition) {
    m_localPosition = localPosition;
    MarkChanged();
}

void Transform::SetRotation(const Quaternion& rotation) {
    // Solves world = parent * local for the local rotation, hence the parent's inverse on the
    // left.
    m_localRotation = m_parent != nullptr ? Quaternion::Inverse(m_parent->rotation()) * rotation : rotation;
    m_localRotation = m_localRotation.Normalized();
    MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& localRotation) {
    m_localRotation = localRotation.Normalized();
    MarkChanged();
}

void Transform::SetLocalScale(const Vector3& localScale) {
    m_localScale = localScale;
    MarkChanged();
}

// Does the work of SetPosition and SetRotation with a single MarkChanged, so the subtree is
// invalidated once.
void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    if (m_parent != nullptr) {
        m_localPosition = m_parent->worldToLocalMatrix().MultiplyPoint3x4(position);
        m_localRotation = (Quaternion::Inverse(m_parent->rotation()) * rotation).Normalized();
    } else {
        m_localPosition = position;
        m_localRotation = rotation.Normalized();
    }
    MarkChanged();
}

void Transform::SetLocalPositionAndRotation(const Vector3& localPosition, const Quaternion& localRotation) {
    m_localPosition = localPosition;
    m_localRotation = localRotation.Normalized();
    MarkChanged();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    if (parent != nullptr && parent->gameObject().IsDestroyed()) {
        Log::Error("SetParent: '{}' cannot become a child of '{}', which is being destroyed",
                   gameObject().name(), parent->gameObject().name());
        return;
    }
    // IsChildOf also holds for the transform itself. Letting such a parent through would close a
    // loop in the parent chain, and walks such as root() would not end.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("SetParent: '{}' cannot become a child of '{}', which is itself or below it",
                   gameObject().name(), parent->gameObject().name());
        return;
    }
    // The world pose and scene are read before any link changes, since the pose is computed
    // through m_parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    Scene& formerScene = gameObject().scene();

    if (m_parent != nullptr) m_parent->RemoveChild(*this);
    m_parent = parent;
    if (parent != nullptr) {
        // A new child goes to the end of the sibling order.
        parent->m_children.push_back(this);
    } else {
        detail::World::Get().MoveToScene(gameObject(), formerScene);
    }
    if (worldPositionStays) {
        // m_parent is already the new one here, so both setters convert the old world pose into
        // the new parent's space.
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = parent != nullptr ? parent->lossyScale() : Vector3::One();
        m_localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                        SafeDivide(worldScale.z, parentScale.z)};
    }
    // Needed even after the setters above: the scale was written directly, and with
    // worldPositionStays false nothing has yet marked the change of parent.
    MarkChanged();
    detail::World::Get().RefreshActive(gameObject());
}

void Transform::RemoveChild(Transform& child) {
    std::erase(m_children, &child);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent != nullptr)
        t = t->m_parent;
    return *t;
}

const Transform& Transform::root() const {
    return const_cast<Transform*>(this)->root();
}

Transform* Transform::GetChild(int index) const {
    assert(index >= 0 && index < childCount());
    return m_children[static_cast<std::size_t>(index)];
}

// The index is searched for in the parent's list on each call; a root reports 0.
int Transform::GetSiblingIndex() const {
    if (m_parent == nullptr) return 0;
    const auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (m_parent == nullptr) return;
    auto& siblings = m_parent->m_children;
    // The transform is taken out first, so index counts places among the others: moving A to 2 in
    // A, B, C leaves B, C and gives B, C, A. No version is taken, as sibling order does not affect
    // a pose.
    std::erase(siblings, this);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The count still includes this transform, so it is one too high once it is taken out; the
    // clamp brings it down to the end.
    if (m_parent != nullptr) SetSiblingIndex(m_parent->childCount());
}

Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (Transform* child : m_children) {
        if (child->gameObject().name() != first) continue;
        if (slash == std::string_view::npos) return child;
        // A failed search below one child goes on to the next of the same name: with two children
        // A, "A/B" is found even if only the second has a B. A path ending in a slash finds
        // nothing, as its last part is empty.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->m_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::DetachChildren() {
    // Works on a copy because SetParent removes each child from m_children during the loop.
    const std::vector<Transform*> children = m_children;
    for (Transform* child : children)
        child->SetParent(nullptr, true);
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    return localToWorldMatrix().MultiplyPoint3x4(localPoint);
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    return worldToLocalMatrix().MultiplyPoint3x4(worldPoint);
}

Vector3 Transform::TransformDirection(const Vector3& localDirection) const {
    return rotation() * localDirection;
}

Vector3 Transform::InverseTransformDirection(const Vector3& worldDirection) const {
    return Quaternion::Inverse(rotation()) * worldDirection;
}

Vector3 Transform::TransformVector(const Vector3& localVector) const {
    // MultiplyVector leaves the translation out, so the result does not depend on where the object
    // stands.
    return localToWorldMatrix().MultiplyVector(localVector);
}

Vector3 Transform::InverseTransformVector(const Vector3& worldVector) const {
    return worldToLocalMatrix().MultiplyVector(worldVector);
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - position();
    // Closer than about 0.00001 m there is no usable direction, so the rotation is kept.
    if (direction.SqrMagnitude() < 1e-10f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

void Transform::Rotate(const Vector3& eulerAngles, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerAngles);
    if (relativeTo == Space::Self) {
        // A turn on the right acts about the object's own axes; on the left, as below, about the
        // world's.
        SetLocalRotation(m_localRotation * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(m_localRotation * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    // The offset from the point is turned and added back: from (2, 0, 0), half a turn about the y
    // axis through (1, 0, 0) takes the offset (1, 0, 0) to (-1, 0, 0) and ends at the origin. The
    // second call then turns the object by the same amount.
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // In Self space the translation is turned but not scaled, so one unit moves the object 1 m
    // whatever its scale.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

}  // namespace engine
