#pragma once
// Shaders: a program (GLSL sources) with its fixed render state and the default values of
// its properties, and the global shader values.
//
// A shader is an asset: assets/shaders/<Name>.shader.json names its vertex and fragment
// sources (files beside it) and gives its state and defaults:
//   { "vertex": "VLine.vert", "fragment": "VLine.frag",
//     "queue": "Transparent",           // "Geometry" (2000, default) or "Transparent" (3000)
//     "blend": "Alpha",                 // "Off" (default), "Alpha", "Additive"
//     "zWrite": false, "zTest": true,   // defaults true, true
//     "cull": "Off",                    // "Back" (default), "Front", "Off"
//     "properties": { "_Color": [1, 1, 1, 1], "_Ambient": 0.05, "_MainTex": "white" } }
// A property given as a number is a float, as an array of 1 to 4 numbers a vector, as the
// text "white" or "black" a texture of that colour.
//
// Property ids: PropertyToID gives every distinct name one id for the run; the names are
// the uniform names of the programs ("_Color", "_AstroMainLightPosition").
//
// Global values (SetGlobalFloat, SetGlobalVector) hold for every draw until changed; a
// material's value and then a renderer's property block win over a global one of the
// same name. They live for the run (process wide), like the property ids.

#include "engine/core/Math.h"
#include "engine/render/ShaderProperties.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

enum class BlendMode { Off, Alpha, Additive };
enum class CullMode { Back, Front, Off };

struct RenderState {
    int queue = 2000;
    BlendMode blend = BlendMode::Off;
    bool zWrite = true;
    bool zTest = true;
    CullMode cull = CullMode::Back;
};

class Shader {
public:
    Shader(std::string_view name, std::string vertexSource, std::string fragmentSource, RenderState state = {});

    uint64_t Id() const { return id; }
    const std::string& Name() const { return name; }
    const std::string& VertexSource() const { return vertexSource; }
    const std::string& FragmentSource() const { return fragmentSource; }
    const RenderState& State() const { return state; }
    ShaderProperties& Defaults() { return defaults; }
    const ShaderProperties& Defaults() const { return defaults; }

    // The shader asset of that name (loaded once, shared); none with an error line naming
    // the file when it is missing or malformed.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Reads a shader description (see above). On failure returns none and sets error to a
    // text naming the file and what is wrong.
    static std::shared_ptr<Shader> LoadFile(const std::string& path, std::string& error);

    static int PropertyToID(std::string_view name);
    // The name of a property id; empty for an id that PropertyToID never gave.
    static std::string PropertyName(int id);

    static void SetGlobalFloat(int id, float value);
    static void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
    static void SetGlobalVector(int id, const Vector4& value);
    static void SetGlobalVector(std::string_view name, const Vector4& value) {
        SetGlobalVector(PropertyToID(name), value);
    }
    static void SetGlobalColor(int id, const Color& value) { SetGlobalVector(id, value.ToVector4()); }
    static void SetGlobalTexture(int id, std::shared_ptr<Texture2D> value);
    // 0 (or a zero vector) when the global was never set.
    static float GetGlobalFloat(int id);
    static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
    static Vector4 GetGlobalVector(int id);
    static Vector4 GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }
    // Copies every global value into out (reusing its storage; what the back ends apply
    // before each frame).
    static void CopyGlobals(ShaderProperties& out);
    // Forgets every global value (tests).
    static void ClearGlobals();

private:
    uint64_t id;
    std::string name;
    std::string vertexSource;
    std::string fragmentSource;
    RenderState state;
    ShaderProperties defaults;
};

}  // namespace Engine
