#pragma once
// The base of every drawn user-interface element: a colour, an optional material of its
// own, a rectangle transform, and the geometry it fills.
//
// The three virtual operations, in this order: mark the geometry for rebuild, mark the
// material for rebuild, fill the geometry. A graphic that fills nothing still takes part in
// pointer hits (raycastTarget), which makes an invisible click area.

#include "engine/assets/Reflect.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/VertexHelper.h"

#include <memory>

namespace Engine {

class Material;
class RectTransform;

class Graphic : public Component {
public:
    // Whether a pointer over the element hits it (see EventSystem).
    bool raycastTarget = true;

    const Color& GetColor() const { return color; }
    void SetColor(const Color& value);

    // The graphic's own material (a per-instance copy or a shared one); none means the
    // toolkit's default user-interface material.
    const std::shared_ptr<Material>& GetMaterial() const { return material; }
    void SetMaterial(std::shared_ptr<Material> value);
    // The material the graphic is drawn with.
    virtual std::shared_ptr<Material> MaterialForRendering() const { return material; }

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

    void Awake() override;

    // The material is not stored yet: materials are not asset types.
    static void Reflect(TypeBuilder<Graphic>& type) {
        type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    }

protected:
    // The default fills the element's rectangle with its colour, as one quad.
    virtual void OnPopulateMesh(VertexHelper& helper);

    bool verticesDirty = true;
    bool materialDirty = true;

private:
    Color color = Color::White();
    std::shared_ptr<Material> material;
};

}  // namespace Engine
