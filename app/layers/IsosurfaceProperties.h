#pragma once
// Hands an isosurface's five appearance values to its renderer as a per-renderer property
// block, so that objects sharing one material each show their own colour and animation.
//
// Before the first frame (also in the editor) the values are pushed; afterwards they are
// pushed in the frame step after RequestUpdate, once however many requests came in between.
// The editor calls RequestUpdate whenever one of the fields changes; code that changes a
// field at run time calls it too. A push builds a new block from all five values:
// "_Color" = color, "_Power" = power, "_TailFade" = tailFade, "_Phase" = phase,
// "_Speed" = speed, and gives it to the MeshRenderer beside it for its first material
// (material index 0; any further material keeps the renderer's own block). Values are not
// clamped: the ranges below bound the editor's sliders only. Runs in the editor too.

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

#include <tuple>

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class IsosurfaceProperties : public Engine::Component {
public:
    using RequiredComponents = std::tuple<Engine::MeshRenderer>;

    Engine::Color color{0.0f, 0.0f, 0.0f, 0.0f};
    float power = 0.0f;     // editor range 0 to 10
    float tailFade = 0.0f;  // editor range 0 to 10
    float phase = 0.0f;     // editor range 0 to 100
    float speed = 0.0f;     // editor range 0 to 100

    bool RunsInEditor() const override { return true; }
    void Start() override;
    void Update() override;

    // The values are pushed in the next frame step.
    void RequestUpdate() { needUpdate = true; }

    // Stored fields: color, power, tailFade, phase, speed; editor command "RequestUpdate".
    static void Reflect(Engine::TypeBuilder<IsosurfaceProperties>& type);

private:
    void UpdateValues();
    void SetPropertyBlock(const Engine::MaterialPropertyBlock& block);

    bool needUpdate = false;
};

// A marker for the scene's light; it does nothing.
class SolarLight : public Engine::Component {
public:
    void Start() override {}
    static void Reflect(Engine::TypeBuilder<SolarLight>& type);
};
