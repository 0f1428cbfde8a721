// Shader descriptions and material files, read by path as the resources read them (the
// material without an asset store). The same bytes are read as both; the shader's folder
// holds the app's shader sources. Whatever the text: each reader gives a shader or material,
// or none and an error naming the file, and lets no exception out.

#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/ScratchFolder.h"

#include "engine/render/Material.h"
#include "engine/render/Resources.h"
#include "engine/render/Shader.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

// The scratch folder, its shaders/ holding a copy of the app's shader sources; materials
// find their shaders among the app's own.
const Fuzzing::ScratchFolder& Scratch() {
    static const Fuzzing::ScratchFolder scratch("shader_material");
    static const bool ready = [] {
        Engine::Resources::SetAssetRoot(SOLAR_ASSET_ROOT);
        const std::filesystem::path shaders = std::filesystem::path(SOLAR_ASSET_ROOT) / "shaders";
        std::filesystem::create_directories(scratch.Root() / "shaders");
        for (const auto& entry : std::filesystem::directory_iterator(shaders)) {
            const std::string extension = entry.path().extension().string();
            if (extension == ".vert" || extension == ".frag") {
                std::filesystem::copy_file(entry.path(), scratch.Root() / "shaders" / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
            }
        }
        return true;
    }();
    (void)ready;
    return scratch;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::QuietLog();
    const Fuzzing::ScratchFolder& scratch = Scratch();
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const std::string shaderPath = scratch.Write("shaders/Fuzz.shader.json", bytes).string();
    std::string error;
    const auto shader = Engine::Shader::LoadFile(shaderPath, error);
    if (shader) {
        Fuzzing::FuzzCheck(shader->Name() == "Fuzz", "a shader not named after its file");
    } else {
        Fuzzing::FuzzCheck(error.find(shaderPath) != std::string::npos, "a shader error that does not name the file");
    }

    const std::string materialPath = scratch.Write("materials/Fuzz.asset.json", bytes).string();
    error.clear();
    const auto material = Engine::Material::LoadFile(materialPath, error);
    if (!material) {
        Fuzzing::FuzzCheck(error.find(materialPath) != std::string::npos,
                           "a material error that does not name the file");
    } else {
        Fuzzing::FuzzCheck(material->GetShader() != nullptr, "a material without a shader");
    }
    return 0;
}
