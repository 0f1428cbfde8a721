#include "engine/xr/XRInteractorLineVisual.h"

#include "engine/assets/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/xr/XRController.h"

#include <array>
#include <vector>

namespace Engine {

void XRInteractorLineVisual::Reflect(TypeBuilder<XRInteractorLineVisual>& type) {
    type.Field("lineWidth", &XRInteractorLineVisual::lineWidth).Field("lineLength", &XRInteractorLineVisual::lineLength);
}

ENGINE_REGISTER_COMPONENT(Engine::XRInteractorLineVisual);

void XRInteractorLineVisual::Awake() {
    // A line that starts disabled gets no enable step: its renderer must not draw either.
    if (!IsEnabled()) {
        if (auto* renderer = GetComponent<MeshRenderer>()) renderer->SetEnabled(false);
    }
}

void XRInteractorLineVisual::OnEnable() {
    if (!mesh || builtWidth != lineWidth || builtLength != lineLength) BuildMesh();
    if (auto* filter = GetComponent<MeshFilter>()) filter->sharedMesh = mesh;
    if (auto* renderer = GetComponent<MeshRenderer>()) renderer->SetEnabled(true);
}

void XRInteractorLineVisual::OnDisable() {
    if (auto* renderer = GetComponent<MeshRenderer>()) renderer->SetEnabled(false);
}

void XRInteractorLineVisual::LateUpdate() {
    const auto* controller = GetComponent<XRController>();
    const bool shown = controller == nullptr || controller->IsTracked();
    if (auto* renderer = GetComponent<MeshRenderer>(); renderer != nullptr && renderer->IsEnabled() != shown) {
        renderer->SetEnabled(shown);
    }
}

void XRInteractorLineVisual::BuildMesh() {
    if (!mesh) mesh = std::make_shared<Mesh>("Interactor Line");
    const float h = lineWidth * 0.5f;
    const float length = lineLength;
    // Four faces along the bar and its two ends; each face its own four corners, so that
    // every face keeps a flat normal. A face is front-facing (counter-clockwise on screen)
    // from outside when its corners run c - u - v, c + u - v, c + u + v, c - u + v with
    // u x v pointing into the bar (left-handed frame).
    struct Face {
        Vector3 center;
        Vector3 u;
        Vector3 v;
    };
    const std::array<Face, 6> faces = {{
        {{h, 0.0f, length * 0.5f}, {0.0f, 0.0f, length * 0.5f}, {0.0f, h, 0.0f}},    // +x
        {{-h, 0.0f, length * 0.5f}, {0.0f, h, 0.0f}, {0.0f, 0.0f, length * 0.5f}},   // -x
        {{0.0f, h, length * 0.5f}, {0.0f, 0.0f, -length * 0.5f}, {h, 0.0f, 0.0f}},   // +y
        {{0.0f, -h, length * 0.5f}, {h, 0.0f, 0.0f}, {0.0f, 0.0f, -length * 0.5f}},  // -y
        {{0.0f, 0.0f, length}, {0.0f, h, 0.0f}, {h, 0.0f, 0.0f}},                    // +z
        {{0.0f, 0.0f, 0.0f}, {h, 0.0f, 0.0f}, {0.0f, h, 0.0f}},                      // -z
    }};
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (const Face& f : faces) {
        const int base = static_cast<int>(vertices.size());
        vertices.push_back(f.center - f.u - f.v);
        vertices.push_back(f.center + f.u - f.v);
        vertices.push_back(f.center + f.u + f.v);
        vertices.push_back(f.center - f.u + f.v);
        for (int i : {0, 1, 2, 0, 2, 3}) triangles.push_back(base + i);
    }
    mesh->Clear();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(triangles);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    builtWidth = lineWidth;
    builtLength = lineLength;
}

}  // namespace Engine
