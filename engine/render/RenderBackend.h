#pragma once
// The interface between the render system and a back end (the null back end for tests,
// OpenGL 3.3 for pictures and the window).
//
// Conventions every back end follows:
//   - camera space is left-handed, +Z forward, +Y up; clip space is OpenGL's (depth -1..1)
//   - a triangle's front face is counter-clockwise as seen on screen
//   - vertex channels reach the programs as attributes 0 position, 1 normal, 2 tangent,
//     3 uv, 4 colour; a missing channel reads (0,0,0), (0,0,0), (0,0,0,1), (0,0), white
//   - uniforms: _ObjectToWorld, _WorldToCamera, _Projection (mat4), _ScreenSize (vec4: width,
//     height, 1/width, 1/height in pixels), _WorldSpaceCameraPos (vec4), _Time (float: the
//     world's game time since start, seconds, set by the render system each frame like a
//     global value), then the global values, the material's values and the property
//     block's, by property name

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/ShaderProperties.h"

#include <span>
#include <string>

namespace Engine {

class Camera;
class Material;
class MaterialPropertyBlock;
class Mesh;

struct DrawItem {
    const Mesh* mesh = nullptr;
    size_t subMesh = 0;
    Matrix4x4 objectToWorld{1.0f};
    const Material* material = nullptr;
    const MaterialPropertyBlock* properties = nullptr;  // none: no per-draw values
    int layer = 0;
    int queue = 2000;
    const Camera* camera = nullptr;  // drawn by this camera only; none: by every camera
};

struct CameraView {
    const Camera* camera = nullptr;
    Matrix4x4 worldToCamera{1.0f};
    Matrix4x4 projection{1.0f};
    Vector3 position{0.0f};
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool clearColorBuffer = true;
    bool clearDepthBuffer = true;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // The size of the picture being drawn, in pixels.
    virtual void BeginFrame(int width, int height, const ShaderProperties& globals) = 0;
    // Items in draw order (opaque queues first).
    virtual void DrawCamera(const CameraView& view, std::span<const DrawItem> items) = 0;
    virtual void EndFrame() = 0;
    // The last finished frame as a picture; false when the back end keeps no pixels.
    virtual bool ReadPixels(Image& out) {
        out = {};
        return false;
    }
    virtual std::string Describe() const = 0;
    // Waits until every drawing command so far has finished (for timing).
    virtual void Finish() {}
};

}  // namespace Engine
