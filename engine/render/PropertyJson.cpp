/*
 * Turns a JSON object of property values into entries of a ShaderProperties. Each name becomes a
 * property id, and the JSON type of its value picks the setter: float, vector or texture. Reading
 * stops at the first value that does not fit; the entries set before it stay in out, so a caller
 * that gets false may hold a partly filled set.
 */
#include "engine/render/PropertyJson.h"

#include "engine/render/Resources.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <cmath>
#include <limits>

namespace Engine::RenderFiles {

namespace {

// A number as a float; false when it lies beyond the range of float.
bool ToFloat(const nlohmann::json& number, float& out) {
    const double value = number.get<double>();
    // A finite value such as 1e39 does not fit a float and converting it would be undefined, so it
    // is refused before the cast; infinities and NaN pass through.
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(value);
    return true;
}

}  // namespace

bool ReadProperties(const nlohmann::json& json, ShaderProperties& out, std::string& error) {
    if (!json.is_object()) {
        error = "\"properties\" must be an object";
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        const int id = Shader::PropertyToID(key);
        if (value.is_number()) {
            float number = 0.0f;
            if (!ToFloat(value, number)) {
                error = "property \"" + key + "\": the number " + value.dump() + " is out of the range of a float";
                return false;
            }
            out.SetFloat(id, number);
        } else if (value.is_array() && !value.empty() && value.size() <= 4) {
            // [1, 2, 3] becomes (1, 2, 3, 1), while [1, 2] becomes (1, 2, 0, 0).
            Vector4 v{0.0f, 0.0f, 0.0f, value.size() == 3 ? 1.0f : 0.0f};
            for (size_t i = 0; i < value.size(); ++i) {
                if (!value[i].is_number()) {
                    error = "property \"" + key + "\": every component must be a number";
                    return false;
                }
                if (!ToFloat(value[i], v[static_cast<glm::length_t>(i)])) {
                    error = "property \"" + key + "\": the number " + value[i].dump() + " is out of the range of a float";
                    return false;
                }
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
            // Booleans, null, objects, empty arrays and arrays of more than four elements end up
            // here.
            error = "property \"" + key + "\": expected a number, an array of 1 to 4 numbers or a texture name";
            return false;
        }
    }
    return true;
}

}  // namespace Engine::RenderFiles
