/*
 * Stores shader property values, and loads and saves materials as JSON. Names become ids through
 * Shader::PropertyToID, and the getters and setters by name pass on to those by id. A material
 * made with a shader starts from its defaults; ReadFields sets the shader first, then lays the
 * given properties over them, and WriteJson produces the same layout. ReadJson and LoadFile both
 * go through ReadFields and differ in where the JSON comes from and how errors are reported.
 */
#include "engine/render/Material.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/Serialization.h"
#include "engine/render/PropertyJson.h"
#include "engine/render/Resources.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <sstream>

namespace Engine {

namespace {
// Atomic, so materials made on several threads at once still get different ids, counted from 1.
std::atomic<uint64_t> nextMaterialId{1};
}

void PropertySet::SetFloat(std::string_view n, float value) { SetFloat(Shader::PropertyToID(n), value); }
void PropertySet::SetVector(std::string_view n, const Vector4& value) { SetVector(Shader::PropertyToID(n), value); }
void PropertySet::SetColor(std::string_view n, const Color& value) { SetColor(Shader::PropertyToID(n), value); }
void PropertySet::SetTexture(std::string_view n, std::shared_ptr<Texture2D> value) {
    SetTexture(Shader::PropertyToID(n), std::move(value));
}

// An unset property reads as 0, the same as one that was set to 0.
float PropertySet::GetFloat(int id) const {
    const float* v = values.FindFloat(id);
    return v != nullptr ? *v : 0.0f;
}
float PropertySet::GetFloat(std::string_view n) const { return GetFloat(Shader::PropertyToID(n)); }

Vector4 PropertySet::GetVector(int id) const {
    const Vector4* v = values.FindVector(id);
    return v != nullptr ? *v : Vector4(0.0f);
}
Vector4 PropertySet::GetVector(std::string_view n) const { return GetVector(Shader::PropertyToID(n)); }
Color PropertySet::GetColor(std::string_view n) const { return GetColor(Shader::PropertyToID(n)); }

std::shared_ptr<Texture2D> PropertySet::GetTexture(int id) const {
    const auto* v = values.FindTexture(id);
    return v != nullptr ? *v : nullptr;
}
std::shared_ptr<Texture2D> PropertySet::GetTexture(std::string_view n) const {
    return GetTexture(Shader::PropertyToID(n));
}
bool PropertySet::HasProperty(std::string_view n) const { return HasProperty(Shader::PropertyToID(n)); }

Material::Material() : id(nextMaterialId++) {}

Material::Material(std::shared_ptr<Shader> materialShader, std::string_view materialName)
    : id(nextMaterialId++), shader(std::move(materialShader)) {
    if (shader) values = shader->Defaults();
    // The given name wins, then the shader's, and with neither the name is empty.
    SetName(!materialName.empty() ? std::string(materialName) : shader ? shader->Name() : std::string());
}

// A copy gets an id of its own and shares the shader; the Asset base starts fresh, so the name is
// carried over by hand.
Material::Material(const Material& other)
    : Asset(), PropertySet(other), id(nextMaterialId++), shader(other.shader), renderQueue(other.renderQueue) {
    SetName(other.Name());
}

// Throws away the values set so far, even when the same shader is passed again, so set properties
// after this call.
void Material::SetShader(std::shared_ptr<Shader> value) {
    shader = std::move(value);
    values = shader ? shader->Defaults() : ShaderProperties{};
    Touch();
}

int Material::RenderQueue() const {
    // A negative renderQueue means no override: the shader's queue applies, or 2000 without a
    // shader.
    if (renderQueue >= 0) return renderQueue;
    return shader ? shader->State().queue : 2000;
}

bool Material::ReadFields(const Json& json, AssetStore* store, std::string& error) {
    if (!json.is_object()) {
        error = "the fields must be an object";
        return false;
    }
    if (!json.contains("shader") || !json["shader"].is_string()) {
        error = "\"shader\" must name a shader";
        return false;
    }
    const std::string shaderName = json["shader"].get<std::string>();
    auto found = Shader::Find(shaderName);
    if (!found) {
        error = "shader \"" + shaderName + "\" cannot be loaded";
        return false;
    }
    // Has to come before the properties, as it resets the values to the defaults. A later error
    // returns false with the new shader already in place, so a caller may be left with a half-read
    // material; LoadFile discards its own.
    SetShader(std::move(found));
    if (json.contains("properties")) {
        // Texture files are loaded through the asset store; the built-in names need none.
        Json properties = json["properties"];
        if (properties.is_object()) {
            for (auto& [key, value] : properties.items()) {
                // Numbers, arrays and the two built-in names stay for ReadProperties; any other
                // string is taken as a texture to load.
                if (!value.is_string() || value == "white" || value == "black") continue;
                if (store == nullptr) {
                    error = "property \"" + key + "\": the texture " + value.dump() + " needs an asset store";
                    return false;
                }
                try {
                    SetTexture(key, store->Load<Texture2D>(value.get<std::string>()).Shared());
                } catch (const std::exception& e) {
                    error = "property \"" + key + "\": " + e.what();
                    return false;
                }
                // Marked here and erased in a second pass, because erasing during this loop would
                // upset its iterator. The pass also drops entries that were null in the input.
                value = nullptr;
            }
            for (auto it = properties.begin(); it != properties.end();) {
                it = it->is_null() ? properties.erase(it) : std::next(it);
            }
        }
        if (!RenderFiles::ReadProperties(properties, values, error)) return false;
    }
    if (json.contains("queue")) {
        if (!json["queue"].is_number_integer()) {
            error = "\"queue\" must be a whole number";
            return false;
        }
        renderQueue = json["queue"].get<int>();
    }
    Touch();
    return true;
}

void Material::ReadJson(const Json& fields, ReadContext& context) {
    std::string error;
    if (!ReadFields(fields, context.Store(), error)) context.Error(error);
}

Json Material::WriteJson(WriteContext& context) const {
    Json out = Json::object();
    out["shader"] = shader ? shader->Name() : std::string();
    Json properties = Json::object();
    for (const auto& [pid, f] : values.Floats()) properties[Shader::PropertyName(pid)] = Codec::FloatValue(f);
    for (const auto& [pid, v] : values.Vectors()) {
        properties[Shader::PropertyName(pid)] = {Codec::FloatValue(v.x), Codec::FloatValue(v.y), Codec::FloatValue(v.z),
                                                 Codec::FloatValue(v.w)};
    }
    for (const auto& [pid, t] : values.Textures()) {
        const std::string key = Shader::PropertyName(pid);
        // An empty texture is left out, so on reading the shader's default stands.
        if (!t) continue;
        if (t == Resources::BuiltinTexture("white")) {
            properties[key] = "white";
        } else if (t == Resources::BuiltinTexture("black")) {
            properties[key] = "black";
        } else {
            properties[key] = context.AssetReference(t);
        }
    }
    out["properties"] = std::move(properties);
    // Written only as an override, so a material without one keeps following its shader's queue
    // when read back.
    if (renderQueue >= 0) out["queue"] = renderQueue;
    return out;
}

std::shared_ptr<Material> Material::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "material " + path + " cannot be read";
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions off, bad JSON comes back as a discarded value, which the next test catches.
    Json json = Json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "material " + path + " is not a JSON object";
        return nullptr;
    }
    // An entry of another kind than text reads as missing.
    const auto textEntry = [&json](const char* key) {
        auto it = json.find(key);
        return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    if (textEntry("format") != "asset" || textEntry("type") != "Engine.Material") {
        error = "material " + path + " is not an asset file of type \"Engine.Material\"";
        return nullptr;
    }
    auto material = std::make_shared<Material>();
    material->SetName(textEntry("name"));
    std::string what;
    // A file without "fields" passes an empty object, which ReadFields rejects for want of a
    // shader name.
    if (!material->ReadFields(json.value("fields", Json::object()), AssetStore::Current(), what)) {
        error = "material " + path + ": " + what;
        return nullptr;
    }
    return material;
}

}  // namespace Engine

ENGINE_REGISTER_ASSET_TYPE(Engine::Material);
