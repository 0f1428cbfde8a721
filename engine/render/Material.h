#pragma once
// Materials: a shader and the values of its named properties (floats, colours, vectors,
// textures). A material starts with its shader's default values.
//
// Per-instance copies: copying a material makes an independent material with the same
// shader and values (a renderer's GetMaterial makes one for that renderer alone).
// Per-renderer property blocks (MaterialPropertyBlock) override a material's values for one
// renderer without copying the material.
//
// A material is an asset (type "Engine.Material"): {"shader": "Lit", "properties": {...},
// "queue": 2000}, the properties in the forms of a shader description (Shader.h); a texture
// property may also name a texture file under the asset root ("textures/Earth.png").

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/ShaderProperties.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class AssetStore;
class Shader;
class Texture2D;

// The property setters and getters that materials and property blocks share. Getters give
// 0, a zero vector, black or none for a property that is not set.
class PropertySet {
public:
    void SetFloat(int id, float value) { values.SetFloat(id, value); Touch(); }
    void SetFloat(std::string_view name, float value);
    void SetVector(int id, const Vector4& value) { values.SetVector(id, value); Touch(); }
    void SetVector(std::string_view name, const Vector4& value);
    void SetColor(int id, const Color& value) { SetVector(id, value.ToVector4()); }
    void SetColor(std::string_view name, const Color& value);
    void SetTexture(int id, std::shared_ptr<Texture2D> value) { values.SetTexture(id, std::move(value)); Touch(); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> value);

    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const;
    Vector4 GetVector(int id) const;
    Vector4 GetVector(std::string_view name) const;
    Color GetColor(int id) const { return Color::FromVector4(GetVector(id)); }
    Color GetColor(std::string_view name) const;
    std::shared_ptr<Texture2D> GetTexture(int id) const;
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    bool HasProperty(int id) const { return values.Has(id); }
    bool HasProperty(std::string_view name) const;

    const ShaderProperties& Properties() const { return values; }
    // Grows with every change.
    uint64_t Version() const { return version; }

protected:
    void Touch() { ++version; }
    ShaderProperties values;
    uint64_t version = 1;
};

class Material : public Asset, public PropertySet {
public:
    // A material without a shader: it draws nothing.
    Material();
    // A material of the shader, with the shader's default values, named after the shader
    // unless a name is given.
    explicit Material(std::shared_ptr<Shader> shader, std::string_view name = {});
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    uint64_t Id() const { return id; }
    const std::shared_ptr<Shader>& GetShader() const { return shader; }
    // Changes the shader and starts again from its default values.
    void SetShader(std::shared_ptr<Shader> value);
    // Draw order: opaque ("Geometry", 2000) before transparent ("Transparent", 3000);
    // the shader's queue unless set.
    int RenderQueue() const;
    void SetRenderQueue(int queue) { renderQueue = queue; }

    // Reads a material file (see Resources.h). On failure returns none and sets error to a
    // text naming the file and what is wrong.
    static std::shared_ptr<Material> LoadFile(const std::string& path, std::string& error);

    void ReadJson(const Json& fields, ReadContext& context) override;
    Json WriteJson(WriteContext& context) const override;

private:
    // Reads "shader", "properties" and "queue"; false with error set (naming the field).
    bool ReadFields(const Json& fields, AssetStore* store, std::string& error);

    uint64_t id;
    std::shared_ptr<Shader> shader;
    int renderQueue = -1;
};

// Values that one renderer lays over its material's.
class MaterialPropertyBlock : public PropertySet {
public:
    bool IsEmpty() const { return values.Empty(); }
    void Clear() {
        values.Clear();
        Touch();
    }
};

}  // namespace Engine
