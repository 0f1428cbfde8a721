// JSON asset files (meshes, materials, data assets), loaded through an asset store whose root
// is a scratch folder, with every asset type of the app registered. Whatever the text: the
// file is refused with an AssetError naming it, or it loads with a report; one with fields
// that loads without errors writes them, and those fields read into a new asset of the type
// without a problem and write the same again.

#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/ScratchFolder.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/Json.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/Serialization.h"
#include "engine/render/Resources.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr const char* kPath = "data/Fuzz.asset.json";

Engine::Json Written(const Engine::Asset& asset) {
    Engine::LoadReport report;
    Engine::WriteContext context(kPath, report);
    Engine::Json fields = asset.WriteJson(context);
    if (report.HasErrors()) Fuzzing::FuzzFail("a cleanly loaded asset does not write:\n" + report.Text());
    return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::QuietLog();
    static const Fuzzing::ScratchFolder scratch("asset_file");
    static const bool ready = [] {
        Engine::Resources::SetAssetRoot(SOLAR_ASSET_ROOT);
        return true;
    }();
    (void)ready;
    scratch.Write(kPath, std::string(reinterpret_cast<const char*>(data), size));
    Engine::AssetStore store(scratch.Root());
    std::shared_ptr<Engine::Asset> asset;
    try {
        asset = store.LoadAny(kPath);
    } catch (const Engine::AssetError& error) {
        Fuzzing::FuzzCheck(std::string(error.what()).rfind(kPath, 0) == 0,
                           "a refusal that does not begin with the file's path");
        return 0;
    }
    Fuzzing::FuzzCheck(asset != nullptr, "a load gives no asset and no error");
    const Engine::LoadReport* report = store.ReportOf(kPath);
    Fuzzing::FuzzCheck(report != nullptr, "a loaded asset without a report");
    if (report->HasErrors()) return 0;
    // A file without "fields" reads none: its asset keeps what it was made with, which for a
    // material is no shader, and that does not write as a file that loads.
    try {
        const Engine::Json document = Engine::ParseJson(std::string(reinterpret_cast<const char*>(data), size));
        if (!document.contains("fields")) return 0;
    } catch (const Engine::JsonParseError&) {
        Fuzzing::FuzzFail("a file that is not JSON loads");
    }

    const Engine::Json first = Written(*asset);
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find(asset->TypeName());
    Fuzzing::FuzzCheck(type != nullptr, "a loaded asset of a type that is not registered");
    std::shared_ptr<Engine::Asset> copy = type->CreateAsset();
    Engine::LoadReport again;
    {
        Engine::ReadContext context(kPath, again);
        context.SetStore(&store);
        copy->ReadJson(first, context);
    }
    if (!again.Empty()) Fuzzing::FuzzFail("the written fields do not read cleanly:\n" + again.Text());
    Fuzzing::FuzzCheck(Written(*copy) == first, "the written fields write to other fields");
    return 0;
}
