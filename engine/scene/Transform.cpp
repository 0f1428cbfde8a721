/*
 * Computes world poses from local ones and moves transforms about in the hierarchy. World getters
 * compose the parent's kept values with the local ones; world setters convert to local values and
 * go through the local setters, whose PoseChanged makes the kept values below stale. SetParent
 * also keeps the world's list of roots, the object's scene and the active state in step with the
 * new parent.
 */
#include "engine/scene/Transform.h"

#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace Engine {

Transform::Transform() = default;
Transform::~Transform() = default;

Vector3 Transform::LocalEulerAngles() const { return Rotation::EulerAngles(localRotation); }

void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Rotation::Euler(degrees)); }

// The flag is cleared before the children are visited; each child goes on down only if its own
// values were kept, so repeated changes without a read in between cost no further walk.
void Transform::ForgetWorldValues() {
    worldKept = false;
    inverseKept = false;
    for (Transform* child : children) child->PoseChanged();
}

void Transform::KeepWorldValues() const {
    if (worldKept) return;
    if (parent == nullptr) {
        keptMatrix = LocalMatrix();
        keptRotation = localRotation;
        keptScale = localScale;
    } else {
        // Recursion climbs only to the nearest ancestor whose values are kept. It also keeps the
        // rule that PoseChanged depends on: no transform is marked kept before its parent is.
        parent->KeepWorldValues();
        keptMatrix = parent->keptMatrix * LocalMatrix();
        keptRotation = parent->keptRotation * localRotation;
        keptScale = parent->keptScale * localScale;
    }
    worldKept = true;
}

Vector3 Transform::Position() const {
    if (parent == nullptr) return localPosition;
    // Only the parent's matrix is needed, so moving this transform and reading its position back
    // does not compose its own matrix.
    parent->KeepWorldValues();
    return Vector3(parent->keptMatrix * Vector4(localPosition, 1.0f));
}

void Transform::SetPosition(const Vector3& world) {
    SetLocalPosition(parent == nullptr ? world : parent->InverseTransformPoint(world));
}

Quaternion Transform::Rotation() const {
    if (parent == nullptr) return localRotation;
    parent->KeepWorldValues();
    return parent->keptRotation * localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    // World rotation is parent * local, so the local one is inverse(parent) * world, in that
    // order.
    SetLocalRotation(parent == nullptr ? world : glm::inverse(parent->Rotation()) * world);
}

Vector3 Transform::EulerAngles() const { return Rotation::EulerAngles(Rotation()); }

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Rotation::Euler(degrees)); }

Vector3 Transform::LossyScale() const {
    if (parent == nullptr) return localScale;
    parent->KeepWorldValues();
    return parent->keptScale * localScale;
}

Vector3 Transform::Forward() const { return Rotation() * Vectors::forward; }
Vector3 Transform::Right() const { return Rotation() * Vectors::right; }
Vector3 Transform::Up() const { return Rotation() * Vectors::up; }

Matrix4x4 Transform::LocalMatrix() const {
    Matrix4x4 m = glm::mat4_cast(localRotation);
    // Scaling the columns of the rotation applies scale before rotation, and the position is added
    // last. Example: with no rotation, scale x 2 and position (5,0,0), the point (1,0,0) goes to
    // (7,0,0).
    m[0] *= localScale.x;
    m[1] *= localScale.y;
    m[2] *= localScale.z;
    m[3] = Vector4(localPosition, 1.0f);
    return m;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    KeepWorldValues();
    return keptMatrix;
}

const Matrix4x4& Transform::KeptInverse() const {
    KeepWorldValues();
    if (!inverseKept) {
        keptInverse = glm::inverse(keptMatrix);
        inverseKept = true;
    }
    return keptInverse;
}

Matrix4x4 Transform::WorldToLocalMatrix() const { return KeptInverse(); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(KeptInverse() * Vector4(world, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return Rotation() * local; }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // A cycle in the parents would make the upward loops in Root() and IsChildOf() endless.
    if (newParent == this || (newParent != nullptr && newParent->IsChildOf(*this))) {
        Log::Error("Cannot make " + Name() + " a child of its own descendant " + newParent->Name());
        return;
    }
    SceneObject& object = GetSceneObject();
    World& world = *object.world;
    // The world pose, scene and active state are read while the old parent is still linked; after
    // the change they would come from the new one.
    Vector3 worldPosition = Position();
    Quaternion worldRotation = Rotation();
    Vector3 worldScale = LossyScale();
    Scene* scene = object.GetScene();
    bool wasActive = object.ActiveInHierarchy();

    if (parent != nullptr) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        world.RemoveRoot(object);
    }
    parent = newParent;
    PoseChanged();
    world.HierarchyChanged();
    if (parent != nullptr) {
        parent->children.push_back(this);
        object.scene = nullptr;
    } else {
        object.scene = scene;
        world.AddRoot(object);
    }

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3(1.0f);
        // Example: world scale 6 under a parent scale of 2 gives local 3. On an axis where the
        // parent's scale is 0 no local value can restore it, so the world scale is taken over as
        // it is.
        SetLocalScale(Vector3(parentScale.x != 0.0f ? worldScale.x / parentScale.x : worldScale.x,
                              parentScale.y != 0.0f ? worldScale.y / parentScale.y : worldScale.y,
                              parentScale.z != 0.0f ? worldScale.z / parentScale.z : worldScale.z));
    }

    bool parentActive = parent == nullptr || parent->GetSceneObject().ActiveInHierarchy();
    bool nowActive = object.ActiveSelf() && parentActive;
    if (nowActive != wasActive) {
        if (nowActive) {
            // ActivateSubtree reads the active flags, so they are brought up to date first.
            world.UpdateHierarchyActive(object, parentActive);
            world.ActivateSubtree(object);
        } else {
            // DeactivateSubtree needs the old flags to see which objects were active and updates
            // them itself, so they must not be changed here beforehand.
            world.DeactivateSubtree(object);
        }
    }
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent != nullptr) t = t->parent;
    return *t;
}

size_t Transform::SiblingIndex() const {
    if (parent == nullptr) return 0;
    const auto& siblings = parent->children;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (parent == nullptr) return;
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after this transform is taken out: among 4 siblings an index of 9 becomes 3, the
    // last place.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
    GetSceneObject().GetWorld().HierarchyChanged();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty steps are passed over, so "/a//b/" finds the same as "a/b", and an empty path
        // gives this transform.
        if (step.empty()) continue;
        const Transform* next = nullptr;
        // The first child with the name is taken for good; if the rest of the path fails below it,
        // a later sibling of the same name is not tried.
        for (const Transform* child : current->children) {
            if (child->Name() == step) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

}  // namespace Engine
