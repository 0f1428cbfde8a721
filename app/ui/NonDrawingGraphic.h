#pragma once
// A user-interface graphic that draws nothing: it fills no geometry and ignores the marks
// for rebuilding, but like any graphic it receives pointer events (an invisible click area).

#include "engine/ui/Graphic.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

class NonDrawingGraphic : public Engine::Graphic {
public:
    void SetVerticesDirty() override {}
    void SetMaterialDirty() override {}

    // Stored: the graphic's fields.
    static void Reflect(Engine::TypeBuilder<NonDrawingGraphic>& type) { type.Base<Engine::Graphic>(); }

protected:
    void OnPopulateMesh(Engine::VertexHelper& helper) override { helper.Clear(); }
};
