#pragma once
// Position, rotation and scale in a parent hierarchy. World values are computed from
// the parent chain on demand. World position and rotation are kept with the clock tick they
// were worked out at and reused while no transform up the chain has changed since, which
// gives the very same values: a bullet's position is read by its own update and again by its
// trail every frame.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override = default;

    Vector3 localPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const Vector3& p) {
        m_LocalPosition = p;
        Touch();
    }
    Quaternion localRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const Quaternion& q) {
        m_LocalRotation = q;
        Touch();
    }
    Vector3 localScale() const { return m_LocalScale; }
    void SetLocalScale(const Vector3& s) {
        m_LocalScale = s;
        Touch();
    }
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    Vector3 lossyScale() const;

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;
    Vector3 TransformVector(const Vector3& local) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::up);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Transform* parent() const { return m_Parent; }
    // Keeps the world pose by default, as editors do when objects are dragged around.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(m_Children.size()); }
    // Null outside 0..childCount()-1. Inline: the tree walks ask for every child of every node.
    Transform* GetChild(int index) const {
        return index < 0 || index >= childCount() ? nullptr : m_Children[static_cast<std::size_t>(index)];
    }
    Transform* Find(std::string_view name) const; // direct children; "a/b" walks down
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& other) const;

    // A clock that ticks on every change of any transform's local pose or parent, and the
    // tick of this one's last change: a world pose worked out at tick T still stands while
    // no transform on the chain up from it has changed after T.
    static std::uint64_t clock() { return s_Clock; }
    std::uint64_t changedAt() const { return m_ChangedAt; }

private:
    void Touch() { m_ChangedAt = ++s_Clock; }
    // Parents invert their own rotation for every world-space set on a child.
    const Quaternion& InverseLocalRotation() const {
        if (!m_InverseLocalRotationKnown || m_InverseLocalRotationAt != m_ChangedAt) {
            m_InverseLocalRotation = Quaternion::Inverse(m_LocalRotation);
            m_InverseLocalRotationAt = m_ChangedAt;
            m_InverseLocalRotationKnown = true;
        }
        return m_InverseLocalRotation;
    }
    bool ChainUnchangedSince(std::uint64_t tick) const {
        for (const Transform* t = this; t; t = t->m_Parent)
            if (t->m_ChangedAt > tick) return false;
        return true;
    }
    inline static std::uint64_t s_Clock = 0;

    friend class World;
    void DetachFromParentForFree();
    void ForgetLinksForFree();

    Vector3 m_LocalPosition = Vector3::zero;
    Quaternion m_LocalRotation = Quaternion::identity;
    Vector3 m_LocalScale = Vector3::one;
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    std::uint64_t m_ChangedAt = 0;
    mutable Vector3 m_WorldPosition;
    mutable Quaternion m_WorldRotation;
    mutable std::uint64_t m_WorldPositionAt = 0;
    mutable std::uint64_t m_WorldRotationAt = 0;
    mutable bool m_WorldPositionKnown = false;
    mutable bool m_WorldRotationKnown = false;
    mutable Quaternion m_InverseLocalRotation;
    mutable std::uint64_t m_InverseLocalRotationAt = 0;
    mutable bool m_InverseLocalRotationKnown = false;
    // The last world-space rotation set and the local one it gave, forgotten with the parent:
    // a flight that keeps its facing sets the same rotation every frame under a still parent.
    bool m_SetRotationKnown = false;
    Quaternion m_SetRotationWorld;
    Quaternion m_SetRotationLocal;
    std::uint64_t m_SetRotationAt = 0;
};

} // namespace engine
