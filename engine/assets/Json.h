#pragma once
// The JSON value type of scene, template and asset files. Objects keep their keys in the
// order they were written, so saved files read in declaration order and diff cleanly.

#include <nlohmann/json.hpp>

namespace Engine {

using Json = nlohmann::ordered_json;

}  // namespace Engine
