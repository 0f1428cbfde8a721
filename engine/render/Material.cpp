#include "engine/render/Material.h"

#include "engine/render/PropertyJson.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <sstream>

namespace Engine {

namespace {
std::atomic<uint64_t> nextMaterialId{1};
}

void PropertySet::SetFloat(std::string_view n, float value) { SetFloat(Shader::PropertyToID(n), value); }
void PropertySet::SetVector(std::string_view n, const Vector4& value) { SetVector(Shader::PropertyToID(n), value); }
void PropertySet::SetColor(std::string_view n, const Color& value) { SetColor(Shader::PropertyToID(n), value); }
void PropertySet::SetTexture(std::string_view n, std::shared_ptr<Texture2D> value) {
    SetTexture(Shader::PropertyToID(n), std::move(value));
}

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

Material::Material(std::shared_ptr<Shader> materialShader, std::string_view materialName)
    : id(nextMaterialId++), name(materialName), shader(std::move(materialShader)) {
    if (shader) {
        values = shader->Defaults();
        if (name.empty()) name = shader->Name();
    }
}

Material::Material(const Material& other)
    : PropertySet(other), id(nextMaterialId++), name(other.name), shader(other.shader), renderQueue(other.renderQueue) {}

int Material::RenderQueue() const {
    if (renderQueue >= 0) return renderQueue;
    return shader ? shader->State().queue : 2000;
}

std::shared_ptr<Material> Material::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "material " + path + " cannot be read";
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "material " + path + " is not a JSON object";
        return nullptr;
    }
    if (!json.contains("shader") || !json["shader"].is_string()) {
        error = "material " + path + ": \"shader\" must name a shader";
        return nullptr;
    }
    const std::string shaderName = json["shader"].get<std::string>();
    auto shader = Shader::Find(shaderName);
    if (!shader) {
        error = "material " + path + ": shader \"" + shaderName + "\" cannot be loaded";
        return nullptr;
    }
    std::string stem = path.substr(path.find_last_of('/') + 1);
    stem = stem.substr(0, stem.find('.'));
    auto material = std::make_shared<Material>(std::move(shader), stem);
    if (json.contains("properties")) {
        std::string what;
        if (!RenderFiles::ReadProperties(json["properties"], material->values, what)) {
            error = "material " + path + ": " + what;
            return nullptr;
        }
    }
    if (json.contains("queue")) {
        if (!json["queue"].is_number_integer()) {
            error = "material " + path + ": \"queue\" must be a whole number";
            return nullptr;
        }
        material->renderQueue = json["queue"].get<int>();
    }
    return material;
}

}  // namespace Engine
