/*
 * Finds the main camera, keeps cameras registered with the render system while enabled, and
 * computes the matrices that take world points to the screen. Main goes through a candidate list
 * held by the render system, rebuilt when the hierarchy version changes, and falls back to a
 * direct search when there is no such system or too many candidates. A world point passes through
 * the view matrix, the projection and the divide by w to become viewport and then pixel
 * coordinates.
 */
#include "engine/render/Camera.h"

#include "engine/assets/Reflect.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cstddef>
#include <cstdint>

namespace Engine {

namespace {

// The first enabled camera on an active object tagged "MainCamera", the objects in lookup
// order: read from the world's tag index, so the cost does not grow with the world.
Camera* FindMain(const World& world) {
    Camera* found = nullptr;
    const SceneObject* foundObject = nullptr;
    world.ForEachObjectWithTag("MainCamera", [&found, &foundObject](SceneObject* object) {
        if (!object->ActiveInHierarchy()) return;
        // Objects are compared rather than taken as they come: one replaces the find only if it
        // precedes it in lookup order.
        if (foundObject != nullptr && !World::PreOrderLess(*object, *foundObject)) return;
        for (const auto& component : object->Components()) {
            auto* c = dynamic_cast<Camera*>(component.get());
            if (c != nullptr && c->IsEnabled()) {
                found = c;
                foundObject = object;
                return;
            }
        }
    });
    return found;
}

// Fills the list with disabled cameras as well, since Main checks IsEnabled at each call and
// enabling one then needs no rebuild.
void FindCandidates(const World& world, MainCameraCandidates& out) {
    out.made = true;
    out.version = world.HierarchyVersion();
    out.tooMany = false;
    out.count = 0;
    world.ForEachObjectWithTag("MainCamera", [&out](SceneObject* object) {
        if (out.tooMany || !object->ActiveInHierarchy()) return;
        size_t own = 0;
        for (const auto& component : object->Components()) {
            if (dynamic_cast<Camera*>(component.get()) != nullptr) ++own;
        }
        if (own == 0) return;
        // An object's cameras go in together or not at all: with 7 held and 2 more, 9 > 8 sets
        // tooMany and the rest is skipped.
        if (out.count + own > MainCameraCandidates::kHeld) {
            out.tooMany = true;
            return;
        }
        size_t at = 0;
        while (at < out.count && !World::PreOrderLess(*object, *out.owners[at])) ++at;
        // Moves later entries up by own, from the back so that none is overwritten before it is
        // copied: with count 2, at 0 and own 1, slot 1 goes to 2, then 0 to 1.
        for (size_t i = out.count; i > at; --i) {
            out.cameras[i + own - 1] = out.cameras[i - 1];
            out.owners[i + own - 1] = out.owners[i - 1];
        }
        for (const auto& component : object->Components()) {
            if (auto* c = dynamic_cast<Camera*>(component.get())) {
                out.cameras[at] = c;
                out.owners[at++] = object;
            }
        }
        out.count += own;
    });
}

}  // namespace

Camera* Camera::Main() {
    if (!World::HasCurrent()) return nullptr;
    // Labels and badges ask for the main camera many times a frame: the world's render
    // system keeps the candidates, worked out once per hierarchy change, and the first
    // enabled one wins. A world without a render system looks them up at every call.
    const World& world = World::Current();
    RenderSystem* system = world.FindSystem<RenderSystem>();
    if (system == nullptr) return FindMain(world);
    MainCameraCandidates& candidates = system->mainCandidates;
    if (!candidates.made || candidates.version != world.HierarchyVersion()) FindCandidates(world, candidates);
    if (candidates.tooMany) return FindMain(world);
    for (size_t i = 0; i < candidates.count; ++i) {
        if (candidates.cameras[i]->IsEnabled()) return candidates.cameras[i];
    }
    return nullptr;
}

Camera::~Camera() {
    // Unregisters here too, so that the render system is not left with a destroyed camera.
    if (registration.system != nullptr) registration.system->Unregister(*this);
}

void Camera::OnEnable() {
    if (RenderSystem* system = GetSceneObject().GetWorld().FindSystem<RenderSystem>()) system->Register(*this);
}

void Camera::OnDisable() {
    if (registration.system != nullptr) registration.system->Unregister(*this);
}

void Camera::SetPixelSize(int width, int height) {
    // At least 1 each way, so Aspect never divides by zero.
    pixelWidth = width > 0 ? width : 1;
    pixelHeight = height > 0 ? height : 1;
}

float Camera::Aspect() const { return static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight); }

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    Matrix4x4 pose = glm::translate(Matrix4x4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(pose);
}

Matrix4x4 Camera::ProjectionMatrix() const {
    const float nearPlane = nearClipPlane > 1e-6f ? nearClipPlane : 1e-6f;
    // Keeps the planes apart: near 0.3 with far 0.1 gives a far plane of 0.6.
    const float farPlane = farClipPlane > nearPlane ? farClipPlane : nearPlane * 2.0f;
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearPlane, farPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = WorldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix() * view;
    // With this projection w equals the depth along the view axis, so it is zero for a point level
    // with the camera. Behind the camera w is negative and x and y come out mirrored, so callers
    // should check z.
    const float w = clip.w != 0.0f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth), v.y * static_cast<float>(pixelHeight), v.z};
}

EnumNames<CameraClearFlags> ReflectEnum(CameraClearFlags) {
    return {{CameraClearFlags::SolidColor, "SolidColor"},
            {CameraClearFlags::Depth, "Depth"},
            {CameraClearFlags::Nothing, "Nothing"}};
}

void Camera::Reflect(TypeBuilder<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask);
}

}  // namespace Engine

ENGINE_REGISTER_COMPONENT(Engine::Camera);
