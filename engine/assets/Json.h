#pragma once
// The JSON value type of scene, template and asset files. Objects keep their keys in the
// order they were written, so saved files read in declaration order and diff cleanly.

#include "engine/assets/JsonMemory.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

// nlohmann's ordered JSON value, its nodes allocated as JsonMemory.h describes.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t,
                                  double, JsonAllocator>;

class JsonParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses JSON text (RFC 8259; a member name given twice keeps its last value; a UTF-8
// byte-order mark before the text is skipped, and columns count from after it). Throws
// JsonParseError with the line and column of the problem ("line 3, column 14: expected ':'
// after the member name").
Json ParseJson(std::string_view text);

// Frees a large value faster than its destructor would (which sets every container's
// children aside before freeing them); leaves null.
void ReleaseJson(Json& value);

// The text form of files: two-space indents, one entry per line, except that a list or an
// object whose one-line form fits in 120 columns (a vector, a colour, a component with a few
// fields) stays on one line. Ends with a line feed.
std::string ReadableJson(const Json& value);

}  // namespace Engine
