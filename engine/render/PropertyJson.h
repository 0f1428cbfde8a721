#pragma once
// Reading shader property values from the JSON of shader and material files.

#include "engine/render/ShaderProperties.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Engine::RenderFiles {

// Reads { "name": value, ... } into out: a number is a float, an array of 1 to 4 numbers a
// vector (missing components 0, w 1 for 3), "white" or "black" a texture. False with error
// set (naming the property) for any other value.
bool ReadProperties(const nlohmann::json& json, ShaderProperties& out, std::string& error);

}  // namespace Engine::RenderFiles
