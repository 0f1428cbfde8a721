#include "engine/render/PropertyJson.h"

#include "engine/render/Resources.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine::RenderFiles {

bool ReadProperties(const nlohmann::json& json, ShaderProperties& out, std::string& error) {
    if (!json.is_object()) {
        error = "\"properties\" must be an object";
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        const int id = Shader::PropertyToID(key);
        if (value.is_number()) {
            out.SetFloat(id, value.get<float>());
        } else if (value.is_array() && !value.empty() && value.size() <= 4) {
            Vector4 v{0.0f, 0.0f, 0.0f, value.size() == 3 ? 1.0f : 0.0f};
            for (size_t i = 0; i < value.size(); ++i) {
                if (!value[i].is_number()) {
                    error = "property \"" + key + "\": every component must be a number";
                    return false;
                }
                v[static_cast<glm::length_t>(i)] = value[i].get<float>();
            }
            out.SetVector(id, v);
        } else if (value.is_string()) {
            auto texture = Resources::BuiltinTexture(value.get<std::string>());
            if (!texture) {
                error = "property \"" + key + "\": unknown texture \"" + value.get<std::string>() +
                        "\" (\"white\" or \"black\")";
                return false;
            }
            out.SetTexture(id, std::move(texture));
        } else {
            error = "property \"" + key + "\": expected a number, an array of 1 to 4 numbers or a texture name";
            return false;
        }
    }
    return true;
}

}  // namespace Engine::RenderFiles
