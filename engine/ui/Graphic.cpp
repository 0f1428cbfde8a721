#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <utility>

namespace Engine {

ENGINE_REGISTER_COMPONENT(Graphic);

void VertexHelper::AddQuad(const UIVertex& lowerLeft, const UIVertex& upperLeft, const UIVertex& upperRight,
                           const UIVertex& lowerRight) {
    auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {lowerLeft, upperLeft, upperRight, lowerRight});
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void Graphic::SetColor(const Color& value) {
    if (color == value) return;
    color = value;
    SetVerticesDirty();
}

void Graphic::SetMaterial(std::shared_ptr<Material> value) {
    if (material == value) return;
    material = std::move(value);
    SetMaterialDirty();
}

RectTransform& Graphic::GetRectTransform() const { return GetSceneObject().UseTransform<RectTransform>(); }

void Graphic::SetVerticesDirty() { verticesDirty = true; }

void Graphic::SetMaterialDirty() { materialDirty = true; }

void Graphic::SetAllDirty() {
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::BuildGeometry(VertexHelper& helper) {
    helper.Clear();
    OnPopulateMesh(helper);
    verticesDirty = false;
}

void Graphic::Awake() { GetSceneObject().UseTransform<RectTransform>(); }

void Graphic::OnPopulateMesh(VertexHelper& helper) {
    helper.Clear();
    Rect r = GetRectTransform().GetRect();
    auto corner = [this](float x, float y, float u, float v) { return UIVertex{{x, y, 0.0f}, color, {u, v}}; };
    helper.AddQuad(corner(r.x, r.y, 0.0f, 0.0f), corner(r.x, r.y + r.height, 0.0f, 1.0f),
                   corner(r.x + r.width, r.y + r.height, 1.0f, 1.0f), corner(r.x + r.width, r.y, 1.0f, 0.0f));
}

}  // namespace Engine
