#pragma once
// The visible line of a controller's pointing ray: a thin straight bar from the object's
// origin along its +Z, lineLength long and lineWidth thick (scene units), drawn by the
// MeshFilter and MeshRenderer on the same object with the renderer's material. It follows
// the object (the controller, XRController.h), so it lies on the ray the pointer module
// casts.
//
// The line shows while this component is enabled on an active object and, when the object
// is a controller (XRController), while that controller is tracked: a ray that no hand aims
// is not drawn. Enabling builds its mesh (again when the size changed) and enables the
// renderer, disabling disables the renderer; after every frame's steps the renderer follows
// the controller's tracking. A line visual that is disabled when its object comes up keeps
// its renderer off.

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

#include <memory>
#include <tuple>

namespace Engine {

template <class T>
class TypeBuilder;

class XRInteractorLineVisual : public Component {
public:
    using RequiredComponents = std::tuple<MeshFilter, MeshRenderer>;

    float lineWidth = 0.005f;  // scene units
    float lineLength = 10.0f;  // scene units

    // The mesh the line draws with (none before the first enable).
    const Mesh* LineMesh() const { return mesh.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    static void Reflect(TypeBuilder<XRInteractorLineVisual>& type);

private:
    void BuildMesh();

    std::shared_ptr<Mesh> mesh;
    float builtWidth = 0.0f;
    float builtLength = 0.0f;
};

}  // namespace Engine
