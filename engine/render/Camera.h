#pragma once
// Cameras: a view of the world from the object's pose, looking along its +Z with +Y up.
//
// The main camera is the first enabled camera on an active object tagged "MainCamera" (in
// lookup order). Cameras draw in order of their depth (lower first; equal depths in the order
// they were enabled, which for a loaded scene is lookup order). The pixel size is the render
// target's, set by the render system every frame.
//
// A camera registers with the world's render system while it is enabled on an active object,
// also while a scene is edited (it runs in the editor).

#include "engine/core/Math.h"
#include "engine/render/RenderRegistration.h"
#include "engine/scene/Component.h"

#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

template <class T>
class TypeBuilder;
enum class CameraClearFlags { SolidColor, Depth, Nothing };
// The names of the flags in stored scenes.
std::vector<std::pair<CameraClearFlags, std::string_view>> ReflectEnum(CameraClearFlags);

class Camera : public Component {
public:
    ~Camera() override;

    float fieldOfView = 60.0f;   // vertical, degrees
    float nearClipPlane = 0.3f;  // scene units
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0.0f;
    int cullingMask = -1;  // layers drawn: bit n for layer n

    // The main camera of the current world; none when there is none.
    static Camera* Main();

    int PixelWidth() const { return pixelWidth; }
    int PixelHeight() const { return pixelHeight; }
    void SetPixelSize(int width, int height);
    float Aspect() const;

    // World to camera space: left-handed, +Z forward, scale of the object ignored.
    Matrix4x4 WorldToCameraMatrix() const;
    // Camera space to clip space (OpenGL depth range -1..1).
    Matrix4x4 ProjectionMatrix() const;
    // Pixel coordinates from the bottom-left corner, z the distance along the view axis.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // 0..1 across the view from the bottom-left corner, z the distance along the view axis.
    Vector3 WorldToViewportPoint(const Vector3& world) const;

    bool RunsInEditor() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Camera>& type);

private:
    friend class RenderSystem;
    RenderRegistration registration;
    int pixelWidth = 1280;
    int pixelHeight = 720;
};

}  // namespace Engine
