#pragma once
// The JSON value type of scene, template and asset files. Objects keep their keys in the
// order they were written, so saved files read in declaration order and diff cleanly.

#include <nlohmann/json.hpp>

#include <string>

namespace Engine {

using Json = nlohmann::ordered_json;

// The text form of files: two-space indents, one entry per line, except that a short list
// of plain values (a vector, a colour, a list of ids) stays on one line. Ends with a line feed.
std::string ReadableJson(const Json& value);

}  // namespace Engine
