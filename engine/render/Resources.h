#pragma once
// Resources loaded by path from the asset root, loaded once and shared.
//
// The asset root is the folder assets/ of the source tree unless the environment variable
// SOLAR_ASSET_ROOT or SetAssetRoot names another (the runner sets the run's asset root).
// Paths are relative to it; absolute paths, paths that climb out of it and links that lead
// out of it are refused.
//
//   LoadMaterial("VLine")    assets/resources/VLine.asset.json (an "Engine.Material" asset)
//   Shader::Find("Lit")      assets/shaders/Lit.shader.json
//   BuiltinMesh("Sphere")    a UV sphere of radius 0.5 (made in code)
//
// A material file is an asset file (engine/assets/Asset.h) of type "Engine.Material"
// (Material.h): {"format": "asset", "version": 1, "type": "Engine.Material", "name": "VLine",
// "fields": {"shader": "VLine", "properties": {"_Color": [1, 0, 0, 1]}}}.

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Material;
class Mesh;
class Shader;
class Texture2D;

class Resources {
public:
    static std::string AssetRoot();
    static void SetAssetRoot(std::string root);
    // The full path of a file under the asset root; empty, with error set, for a path that
    // is absolute, empty, climbs out of the root or leads out of it through a link.
    static std::string ResolvePath(std::string_view relative, std::string& error);
    // Reads a text file under the asset root; false with error set when it cannot.
    static bool ReadText(std::string_view relative, std::string& text, std::string& error);

    // The material resource of that name; none with an error line naming the file when it
    // is missing or malformed. Every call after the first returns the same material.
    static std::shared_ptr<Material> LoadMaterial(std::string_view name);
    // How many times the material of that name was read from its file.
    static int MaterialLoadCount(std::string_view name);

    // Meshes made in code: "Sphere". None with an error line for another name.
    static std::shared_ptr<Mesh> BuiltinMesh(std::string_view name);
    // 1x1 textures made in code: "white", "black". None for another name.
    static std::shared_ptr<Texture2D> BuiltinTexture(std::string_view name);

    // Forgets every cached resource and counter (tests).
    static void UnloadAll();

private:
    friend class Shader;
    static std::shared_ptr<Shader> FindShader(std::string_view name);
};

}  // namespace Engine
