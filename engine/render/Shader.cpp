/*
 * Turns shader description files into Shader objects and keeps the process-wide table of property
 * ids and global values. LoadFile reads the JSON, then the two source files beside it, then the
 * state and the defaults, and gives up at the first error with a text for the caller. Find goes
 * through the cache in Resources; LoadFile itself makes a new object on each call. The property
 * functions work on one registry under one mutex, and CopyGlobals takes a snapshot of its values.
 */
#include "engine/render/Shader.h"

#include "engine/assets/AssetStore.h"
#include "engine/render/PropertyJson.h"
#include "engine/render/Resources.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {

// Ids start at 1 and count up, so a back end can key its compiled programs by them without
// mistaking a new shader for a destroyed one.
std::atomic<uint64_t> nextShaderId{1};

// is_transparent, together with std::equal_to<>, lets the id table be searched by string_view
// without building a string each time.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Property ids and global values live for the run.
struct PropertyRegistry {
    // Not recursive: code that holds it must not call PropertyToID. The overloads that take a name
    // get the id first, then lock again for the value.
    std::mutex mutex;
    std::unordered_map<std::string, int, StringHash, std::equal_to<>> ids;
    // The name of id n is at index n - 1, so entries must not be removed or reordered.
    std::vector<std::string> names;
    ShaderProperties globals;
};

PropertyRegistry& Registry() {
    static PropertyRegistry registry;
    return registry;
}

bool ReadFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// A missing key is no error and leaves out at its default. A value that is not a string or matches
// none of the names fails; case counts, so "alpha" is refused where "Alpha" is expected.
template <class E>
bool ReadEnum(const nlohmann::json& json, const char* key, std::initializer_list<std::pair<const char*, E>> names,
              E& out, std::string& error) {
    if (!json.contains(key)) return true;
    const auto& value = json[key];
    if (value.is_string()) {
        for (const auto& [name, e] : names) {
            if (value.get<std::string>() == name) {
                out = e;
                return true;
            }
        }
    }
    error = std::string("\"") + key + "\" has an unknown value " + value.dump();
    return false;
}

bool ReadBool(const nlohmann::json& json, const char* key, bool& out, std::string& error) {
    if (!json.contains(key)) return true;
    if (!json[key].is_boolean()) {
        error = std::string("\"") + key + "\" must be true or false";
        return false;
    }
    out = json[key].get<bool>();
    return true;
}

}  // namespace

Shader::Shader(std::string_view shaderName, std::string vertex, std::string fragment, RenderState renderState)
    : id(nextShaderId++),
      name(shaderName),
      vertexSource(std::move(vertex)),
      fragmentSource(std::move(fragment)),
      state(renderState) {}

std::shared_ptr<Shader> Shader::Find(std::string_view shaderName) { return Resources::FindShader(shaderName); }

std::shared_ptr<Shader> Shader::LoadFile(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadFile(path, text)) {
        error = "shader " + path + " cannot be read";
        return nullptr;
    }
    // The false turns exceptions off: malformed text gives a discarded value, which the next test
    // catches.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "shader " + path + " is not a JSON object";
        return nullptr;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::string sources[2];
    const char* keys[2] = {"vertex", "fragment"};
    for (int i = 0; i < 2; ++i) {
        if (!json.contains(keys[i]) || !json[keys[i]].is_string()) {
            error = std::string("shader ") + path + ": \"" + keys[i] + "\" must name a source file";
            return nullptr;
        }
        const std::string file = json[keys[i]].get<std::string>();
        // Tested before the read, so that a source outside the folder is refused without being
        // opened. An empty name is left to the next test.
        if (!file.empty() && AssetStore::LeadsOutOf(folder, folder / file)) {
            error = std::string("shader ") + path + ": the " + keys[i] + " source \"" + file +
                    "\" lies outside the shader's folder";
            return nullptr;
        }
        // Two dots in a row are refused wherever they stand, even inside a name such as
        // "a..b.vert".
        if (file.empty() || file.find("..") != std::string::npos || file.front() == '/' ||
            !ReadFile(folder / file, sources[i])) {
            error = std::string("shader ") + path + ": the " + keys[i] + " source \"" + file + "\" cannot be read";
            return nullptr;
        }
    }
    RenderState state;
    std::string what;
    if (json.contains("queue")) {
        const auto& q = json["queue"];
        if (q.is_number_integer()) {
            state.queue = q.get<int>();
        } else if (q == "Geometry") {
            state.queue = 2000;
        } else if (q == "Transparent") {
            state.queue = 3000;
        } else {
            what = "\"queue\" must be \"Geometry\", \"Transparent\" or a number";
        }
    }
    // The text in what doubles as the failure flag: a bad queue fills it and skips the rest, and
    // the && chain stops at the first reader that fails, so the error names one problem.
    if (what.empty() &&
        ReadEnum(json, "blend",
                 {{"Off", BlendMode::Off}, {"Alpha", BlendMode::Alpha}, {"Additive", BlendMode::Additive}},
                 state.blend, what) &&
        ReadEnum(json, "cull", {{"Back", CullMode::Back}, {"Front", CullMode::Front}, {"Off", CullMode::Off}},
                 state.cull, what) &&
        ReadBool(json, "zWrite", state.zWrite, what) && ReadBool(json, "zTest", state.zTest, what)) {
        // Two stems strip both endings: "Lit.shader.json" gives "Lit.shader", then "Lit".
        auto shader = std::make_shared<Shader>(std::filesystem::path(path).stem().stem().string(), std::move(sources[0]),
                                               std::move(sources[1]), state);
        if (!json.contains("properties") || RenderFiles::ReadProperties(json["properties"], shader->defaults, what)) {
            return shader;
        }
    }
    error = "shader " + path + ": " + what;
    return nullptr;
}

// Ids count from 1: the first name gets 0 + 1 = 1, the second 2. Asking for an unknown name
// registers it, also when a getter does so.
int Shader::PropertyToID(std::string_view propertyName) {
    PropertyRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    auto it = r.ids.find(propertyName);
    if (it != r.ids.end()) return it->second;
    const int newId = static_cast<int>(r.names.size()) + 1;
    r.names.emplace_back(propertyName);
    r.ids.emplace(std::string(propertyName), newId);
    return newId;
}

std::string Shader::PropertyName(int propertyId) {
    PropertyRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    if (propertyId < 1 || static_cast<size_t>(propertyId) > r.names.size()) return {};
    return r.names[static_cast<size_t>(propertyId - 1)];
}

void Shader::SetGlobalFloat(int propertyId, float value) {
    PropertyRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    r.globals.SetFloat(propertyId, value);
}

void Shader::SetGlobalVector(int propertyId, const Vector4& value) {
    PropertyRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    r.globals.SetVector(propertyId, value);
}

void Shader::SetGlobalTexture(int propertyId, std::shared_ptr<Texture2D> value) {
    PropertyRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    r.globals.SetTexture(propertyId, std::move(value));
}

// Returns a copy made under the lock, since a pointer into the list could be left dangling by a
// later set.
float Shader::GetGlobalFloat(int propertyId) {
    PropertyRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    const float* v = r.globals.FindFloat(propertyId);
    return v != nullptr ? *v : 0.0f;
}

Vector4 Shader::GetGlobalVector(int propertyId) {
    PropertyRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    const Vector4* v = r.globals.FindVector(propertyId);
    return v != nullptr ? *v : Vector4(0.0f);
}

// One copy under one lock gives the caller a consistent set that later changes do not reach.
void Shader::CopyGlobals(ShaderProperties& out) {
    PropertyRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    out = r.globals;
}

// Property ids and names stay, so ids held elsewhere remain valid.
void Shader::ClearGlobals() {
    PropertyRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    r.globals.Clear();
}

}  // namespace Engine
