#pragma once
// The base of every drawn user-interface element: a colour, an optional material of its
// own, a rectangle transform, and the geometry it fills.
//
// The three virtual operations, in this order: mark the geometry for rebuild, mark the
// material for rebuild, fill the geometry. A graphic that fills nothing still takes part in
// pointer hits (raycastTarget), which makes an invisible click area.
//
// Drawing (CanvasSystem): the geometry is filled again when it was marked, when the
// element's rectangle changed, or when the graphic says its geometry went stale (a text
// whose glyph atlas moved); otherwise the last mesh is drawn as it is. The colour goes into
// the vertices; the tint colour (button looks) and the canvas groups' alpha are applied per
// draw without refilling anything.

#include "engine/assets/Asset.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/VertexHelper.h"

#include <cstdint>
#include <memory>

namespace Engine {

class Mesh;
class RectTransform;
class Texture2D;

class Graphic : public Component {
public:
    Graphic();
    ~Graphic() override;

    // Whether a pointer over the element hits it (see EventSystem).
    bool raycastTarget = true;

    const Color& GetColor() const { return color; }
    void SetColor(const Color& value);

    // A colour multiplied into the drawn colour, alpha included (white by default); set by
    // controls to show their state. Not stored.
    const Color& TintColor() const { return tintColor; }
    void SetTintColor(const Color& value) { tintColor = value; }

    // The graphic's own material (a per-instance copy or a shared one); none means the
    // toolkit's default user-interface material (shader "UI").
    const std::shared_ptr<Material>& GetMaterial() const { return material.Shared(); }
    void SetMaterial(std::shared_ptr<Material> value);
    // The material the graphic is drawn with (none: the default one).
    virtual std::shared_ptr<Material> MaterialForRendering() const { return material.Shared(); }
    // The texture the graphic shows, handed to its material as "_MainTex" (a sprite's
    // texture, a glyph atlas); none leaves the material's own.
    virtual std::shared_ptr<Texture2D> MainTexture() const { return nullptr; }

    RectTransform& GetRectTransform() const;

    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    void SetAllDirty();
    bool VerticesDirty() const { return verticesDirty; }
    bool MaterialDirty() const { return materialDirty; }

    // Fills the geometry now (clearing the helper first) and clears the geometry mark.
    void BuildGeometry(VertexHelper& helper);
    // Clears the material mark; the drawing side calls it once it took the material.
    void MaterialRebuilt() { materialDirty = false; }

    // The mesh to draw (element space), filled again first when needed (see above), with
    // helper as scratch space. Empty when the graphic fills nothing.
    const Mesh& DrawMesh(VertexHelper& helper);
    // How many times DrawMesh filled the geometry.
    uint64_t MeshBuilds() const { return meshBuilds; }
    // The per-draw values the drawing side hands over with the mesh ("_UIColor", "_MainTex").
    MaterialPropertyBlock& DrawProperties() { return drawProperties; }

    void Awake() override;

    static void Reflect(TypeBuilder<Graphic>& type) {
        type.Field("color", &Graphic::color)
            .Field("raycastTarget", &Graphic::raycastTarget)
            .Field("material", &Graphic::material);
    }

protected:
    // The default fills the element's rectangle with its colour, as one quad.
    virtual void OnPopulateMesh(VertexHelper& helper);
    // Whether the last geometry no longer fits although nothing marked it (see above).
    virtual bool GeometryStale() const { return false; }

    bool verticesDirty = true;
    bool materialDirty = true;

private:
    Color color = Color::White();
    Color tintColor = Color::White();
    AssetRef<Material> material;

    std::shared_ptr<Mesh> mesh;
    Rect builtRect;
    uint64_t meshBuilds = 0;
    MaterialPropertyBlock drawProperties;
};

}  // namespace Engine
