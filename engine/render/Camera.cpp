#include "engine/render/Camera.h"

#include "engine/assets/Reflect.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

Camera* Camera::Main() {
    if (!World::HasCurrent()) return nullptr;
    // Labels and badges ask for the main camera every frame: the objects tagged "MainCamera"
    // come from the world's tag index, and the one first in lookup order wins (as a walk
    // over the active objects would find it), so the cost does not grow with the world.
    Camera* found = nullptr;
    const SceneObject* foundObject = nullptr;
    World::Current().ForEachObjectWithTag("MainCamera", [&found, &foundObject](SceneObject* object) {
        if (!object->ActiveInHierarchy()) return;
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

Camera::~Camera() {
    if (registration.system != nullptr) registration.system->Unregister(*this);
}

void Camera::OnEnable() {
    if (RenderSystem* system = GetSceneObject().GetWorld().FindSystem<RenderSystem>()) system->Register(*this);
}

void Camera::OnDisable() {
    if (registration.system != nullptr) registration.system->Unregister(*this);
}

void Camera::SetPixelSize(int width, int height) {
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
    const float farPlane = farClipPlane > nearPlane ? farClipPlane : nearPlane * 2.0f;
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearPlane, farPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 view = WorldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix() * view;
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
