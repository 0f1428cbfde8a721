/*
 * Turns an element's rectangle and colour into a mesh and keeps that mesh until something it
 * depends on changes. The setters only raise marks; the work waits for DrawMesh, which fills the
 * caller's VertexHelper through BuildGeometry and the virtual OnPopulateMesh, then copies the
 * result into the mesh's separate arrays.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <utility>

namespace Engine {

ENGINE_REGISTER_COMPONENT(Graphic);

void VertexHelper::AddQuad(const UIVertex& lowerLeft, const UIVertex& upperLeft, const UIVertex& upperRight,
                           const UIVertex& lowerRight) {
    // Indices count from the vertices already present, so quads can be chained: a second quad
    // starts at 4 and gets the triangles 4, 5, 6 and 6, 7, 4.
    auto first = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {lowerLeft, upperLeft, upperRight, lowerRight});
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

void Graphic::SetColor(const Color& value) {
    if (color == value) return;
    color = value;
    SetVerticesDirty();
}

void Graphic::SetMaterial(std::shared_ptr<Material> value) {
    if (material.Shared() == value) return;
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
    // Cleared after the fill, so a mark raised while OnPopulateMesh runs does not cause another
    // one.
    verticesDirty = false;
}

const Mesh& Graphic::DrawMesh(VertexHelper& helper) {
    const Rect rect = GetRectTransform().GetRect();
    // The rectangle is compared here because resizing marks nothing. The material mark plays no
    // part, as the mesh does not depend on it.
    if (mesh && !verticesDirty && rect == builtRect && !GeometryStale()) return *mesh;
    if (!mesh) mesh = std::make_shared<Mesh>(GetSceneObject().Name());
    BuildGeometry(helper);
    builtRect = rect;
    ++meshBuilds;

    const auto& vertices = helper.Vertices();
    std::vector<Vector3> positions(vertices.size());
    std::vector<Color> colors(vertices.size());
    std::vector<Vector2> uv(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        positions[i] = vertices[i].position;
        colors[i] = vertices[i].color;
        uv[i] = vertices[i].uv;
    }
    std::vector<int> indices(helper.Indices().begin(), helper.Indices().end());
    mesh->Clear();
    // Up to 65535 vertices the highest index is 65534 and fits 16 bits; from 65536 on, 32-bit
    // indices are used.
    mesh->SetIndexFormat(vertices.size() > 65535 ? IndexFormat::UInt32 : IndexFormat::UInt16);
    mesh->SetVertices(std::move(positions));
    mesh->SetColors(std::move(colors));
    mesh->SetUV(std::move(uv));
    if (!indices.empty()) mesh->SetTriangles(indices);
    return *mesh;
}

void Graphic::Awake() { GetSceneObject().UseTransform<RectTransform>(); }

void Graphic::OnPopulateMesh(VertexHelper& helper) {
    helper.Clear();
    Rect r = GetRectTransform().GetRect();
    // Element space: x = -50 with width 100 gives corners at -50 and 50, while u and v run from 0
    // to 1 starting at the lower left.
    auto corner = [this](float x, float y, float u, float v) { return UIVertex{{x, y, 0.0f}, color, {u, v}}; };
    helper.AddQuad(corner(r.x, r.y, 0.0f, 0.0f), corner(r.x, r.y + r.height, 0.0f, 1.0f),
                   corner(r.x + r.width, r.y + r.height, 1.0f, 1.0f), corner(r.x + r.width, r.y, 1.0f, 0.0f));
}

}  // namespace Engine
