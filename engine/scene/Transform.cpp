/*
 * Computes world poses from local ones along the parent chain and maintains the tree links. A
 * change of local pose or parent is followed by Touch, which stamps the transform from a shared
 * counter; a cached world value stays usable while no stamp on its chain is newer than its own.
 * World-space setters convert into the parent's space and store a local value, so children follow
 * without being visited.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

Vector3 Transform::localEulerAngles() const {
    return m_LocalRotation.eulerAngles();
}
void Transform::SetLocalEulerAngles(const Vector3& d) {
    m_LocalRotation = Quaternion::Euler(d);
    Touch();
}

Vector3 Transform::position() const {
    if (!m_Parent) return m_LocalPosition;
    // The chain starts at this transform, so its own local changes count too. A value worked out
    // at tick 10 holds until something on the chain is stamped 11 or later; changes elsewhere
    // don't void it.
    if (!m_WorldPositionKnown || !ChainUnchangedSince(m_WorldPositionAt)) {
        m_WorldPosition = m_Parent->TransformPoint(m_LocalPosition);
        m_WorldPositionAt = s_Clock;
        m_WorldPositionKnown = true;
    }
    return m_WorldPosition;
}

void Transform::SetPosition(const Vector3& world) {
    m_LocalPosition = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
    Touch();
}

Quaternion Transform::rotation() const {
    if (!m_Parent) return m_LocalRotation;
    if (!m_WorldRotationKnown || !ChainUnchangedSince(m_WorldRotationAt)) {
        m_WorldRotation = m_Parent->rotation() * m_LocalRotation;
        m_WorldRotationAt = s_Clock;
        m_WorldRotationKnown = true;
    }
    return m_WorldRotation;
}

// Reuses the last conversion when the same bits are set again and nothing from the parent upward
// has changed. Only the parent's chain is checked, because this transform's own Touch at the end
// would otherwise void the entry every time.
void Transform::SetRotation(const Quaternion& world) {
    if (!m_Parent) {
        m_LocalRotation = world;
    } else if (m_SetRotationKnown && std::memcmp(&world, &m_SetRotationWorld, sizeof world) == 0 &&
               m_Parent->ChainUnchangedSince(m_SetRotationAt)) {
        m_LocalRotation = m_SetRotationLocal;
    } else {
        if (!m_Parent->m_Parent) // a top-level parent's world rotation is its local one
            m_LocalRotation = m_Parent->InverseLocalRotation() * world;
        else
            m_LocalRotation = Quaternion::Inverse(m_Parent->rotation()) * world;
        m_SetRotationKnown = true;
        m_SetRotationWorld = world;
        m_SetRotationLocal = m_LocalRotation;
        m_SetRotationAt = s_Clock;
    }
    Touch();
}

Vector3 Transform::eulerAngles() const {
    return rotation().eulerAngles();
}
void Transform::SetEulerAngles(const Vector3& d) {
    SetRotation(Quaternion::Euler(d));
}

Vector3 Transform::lossyScale() const {
    Vector3 s = m_LocalScale;
    for (const Transform* p = m_Parent; p; p = p->m_Parent)
        s = Vector3::Scale(s, p->m_LocalScale);
    return s;
}

Vector3 Transform::forward() const {
    return rotation() * Vector3::forward;
}
Vector3 Transform::right() const {
    return rotation() * Vector3::right;
}
Vector3 Transform::up() const {
    return rotation() * Vector3::up;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    return m_Parent ? m_Parent->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    return localToWorldMatrix().Inverse();
}

// Each level applies scale, then rotation, then offset. Without rotation, scale 2 and position (5,
// 0, 0) take (1, 0, 0) to (7, 0, 0).
Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = local;
    for (const Transform* t = this; t; t = t->m_Parent)
        p = t->m_LocalRotation * Vector3::Scale(p, t->m_LocalScale) + t->m_LocalPosition;
    return p;
}

// The recursion undoes the topmost ancestor first, and each level reverses TransformPoint: x = 7
// gives (7 - 5) / 2 = 1. An axis with zero scale can't be undone and yields 0.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Vector3 p = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
    Vector3 unrotated = InverseLocalRotation() * (p - m_LocalPosition);
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, m_LocalScale.x), safeDiv(unrotated.y, m_LocalScale.y),
            safeDiv(unrotated.z, m_LocalScale.z)};
}

Vector3 Transform::TransformDirection(const Vector3& local) const {
    return rotation() * local;
}
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Quaternion::Inverse(rotation()) * world;
}
// Subtracting the image of the origin cancels the offsets but keeps scale, which
// TransformDirection leaves out.
Vector3 Transform::TransformVector(const Vector3& local) const {
    return TransformPoint(local) - TransformPoint(Vector3::zero);
}

void Transform::Translate(const Vector3& delta, Space space) {
    if (space == Space::World)
        SetPosition(position() + delta);
    else
        SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (space == Space::Self)
        SetLocalRotation(m_LocalRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 dir = worldTarget - position();
    // This is a squared length: a target closer than about 1e-6 gives no usable direction, so the
    // rotation is kept.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == m_Parent) return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
        Log::Error("Transform '" + name() + "' can't become a child of itself or of its own child");
        return;
    }
    // Read before the link changes, while the old parent chain still defines them.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    if (m_Parent) std::erase(m_Parent->m_Children, this);
    m_Parent = newParent;
    // The remembered local rotation belongs to the old parent. A new parent unchanged since that
    // tick would pass the check in SetRotation and bring back the wrong value.
    m_SetRotationKnown = false;
    Touch();
    if (m_Parent) m_Parent->m_Children.push_back(this);
    sceneObject().RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = m_Parent ? m_Parent->lossyScale() : Vector3::one;
        // Where the parent's scale is zero on an axis, the world scale is used as the local one.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)});
    }
    World::Get().OnReparented(sceneObject());
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_Parent)
        t = t->m_Parent;
    return *t;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    // Each pass consumes one segment: a/b first matches a and leaves b, then matches b and leaves
    // nothing. Among children of equal name the first sibling wins, and an empty path gives null.
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->m_Children)
            if (c->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    if (!m_Parent) return 0;
    auto& s = m_Parent->m_Children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_Parent) return;
    auto& s = m_Parent->m_Children;
    // Removed before the clamp, so the index is the final position: in A, B, C, moving A to 1
    // gives B, A, C.
    std::erase(s, this);
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The clamp in SetSiblingIndex turns this large index into the end of the list.
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == &other) return true;
    return false;
}

void Transform::DetachFromParentForFree() {
    if (m_Parent) std::erase(m_Parent->m_Children, this);
    m_Parent = nullptr;
    m_SetRotationKnown = false;
    Touch();
    sceneObject().RefreshActiveInHierarchy();
}

// Unlike DetachFromParentForFree, this leaves the old parent's child list alone, and the children
// keep their parent pointers. Clearing m_Children before the refresh keeps it from walking into
// them.
void Transform::ForgetLinksForFree() {
    m_Parent = nullptr;
    m_SetRotationKnown = false;
    Touch();
    m_Children.clear();
    sceneObject().RefreshActiveInHierarchy();
}

} // namespace engine
