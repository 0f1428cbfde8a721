#pragma once
// The pose of a scene object and its place in the hierarchy.
//
// Local values are relative to the parent; world values are composed through the parents
// (the same products, in the same order, as a walk up to the root) and kept until a local
// value of this transform or of one above it changes, or a parent changes. Frame: Y up,
// left-handed (see engine/core/Math.h). Euler angles are degrees applied about z, then x,
// then y.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <string_view>
#include <vector>

namespace Engine {

class Transform : public Component {
public:
    Transform();
    ~Transform() override;

    // Setting a value with the same bits as the current one changes nothing (the world
    // values stay kept).
    const Vector3& LocalPosition() const { return localPosition; }
    void SetLocalPosition(const Vector3& value) {
        if (SameBits(localPosition, value)) return;
        localPosition = value;
        PoseChanged();
    }
    const Quaternion& LocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quaternion& value) {
        if (SameBits(localRotation, value)) return;
        localRotation = value;
        PoseChanged();
    }
    const Vector3& LocalScale() const { return localScale; }
    void SetLocalScale(const Vector3& value) {
        if (SameBits(localScale, value)) return;
        localScale = value;
        PoseChanged();
    }
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 Position() const;
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    // The world scale, ignoring any shear that rotated, non-uniformly scaled parents make.
    Vector3 LossyScale() const;

    Vector3 Forward() const;  // world +Z of this object
    Vector3 Right() const;    // world +X
    Vector3 Up() const;       // world +Y

    Matrix4x4 LocalMatrix() const;
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;

    Transform* Parent() const { return parent; }
    // worldPositionStays: keep the world pose (true) or the local values (false).
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& Root();
    size_t ChildCount() const { return children.size(); }
    Transform& GetChild(size_t index) const { return *children.at(index); }
    const std::vector<Transform*>& Children() const { return children; }
    // Room for count children (a loader that knows how many come).
    void ReserveChildren(size_t count) { children.reserve(count); }
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    bool IsChildOf(const Transform& ancestor) const;
    // A descendant by a "/"-separated path of names relative to this transform, active or
    // not; none when a step is missing.
    Transform* Find(std::string_view path) const;

private:
    friend class SceneObject;
    friend class World;

    // The world values of this transform and of everything under it are stale. Rule: a
    // transform with kept world values has a parent with kept world values, so the walk
    // down stops where the values are stale already.
    void PoseChanged() {
        if (worldKept) ForgetWorldValues();
    }
    void ForgetWorldValues();
    // Composes the world values from the parent's (kept or composed first).
    void KeepWorldValues() const;
    // The inverse of the world matrix, kept with the world values once asked for.
    const Matrix4x4& KeptInverse() const;

    Vector3 localPosition{0.0f};
    Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale{1.0f};
    Transform* parent = nullptr;
    // Beside the links, so that a walk down the hierarchy reads one line per transform.
    mutable bool worldKept = false;
    mutable bool inverseKept = false;  // only while worldKept
    std::vector<Transform*> children;
    mutable Matrix4x4 keptMatrix{1.0f};
    mutable Quaternion keptRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vector3 keptScale{1.0f};
    mutable Matrix4x4 keptInverse{1.0f};
};

}  // namespace Engine
