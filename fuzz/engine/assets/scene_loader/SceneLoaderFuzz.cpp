// The scene and template loader, with every type of the app registered and the app's asset
// root for the files that fields refer to. A scene or template file that loads without
// errors saves without errors; the saved text loads again with no problem at all and saves
// to the same text. Worlds do not play, as when a scene is opened for editing.

#include "fuzz/support/FuzzCheck.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/Json.h"
#include "engine/assets/SceneDocument.h"
#include "engine/assets/Serialization.h"
#include "engine/assets/Template.h"
#include "engine/scene/World.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr const char* kScenePath = "scenes/Fuzz.scene.json";
constexpr const char* kTemplatePath = "templates/Fuzz.template.json";

Engine::AssetStore& Store() {
    static Engine::AssetStore store(SOLAR_ASSET_ROOT);
    return store;
}

std::string Text(const Engine::Json& json) { return Engine::ReadableJson(json); }

// ---------------------------------------------------------------- scenes

// The saved text of the scene in bytes; empty when the load is refused or has errors and
// again is false (the first pass: that is the loader's answer, not a finding).
std::string SceneSaved(const std::string& bytes, bool again) {
    Engine::World world;
    world.SetPlaying(false);
    world.AddSystem(&Store());
    Engine::ParsedScene parsed;
    try {
        parsed = Engine::SceneDocument::ParseText(kScenePath, bytes);
    } catch (const Engine::AssetError& error) {
        if (again) Fuzzing::FuzzFail(std::string("the saved scene is refused: ") + error.what());
        return {};
    }
    auto document = Engine::SceneDocument::Build(world, Store(), std::move(parsed));
    if (again) {
        if (!document->Report().Empty()) {
            Fuzzing::FuzzFail("the saved scene does not load cleanly:\n" + document->Report().Text());
        }
    } else if (document->LoadedWithErrors()) {
        return {};
    }
    Engine::LoadReport written;
    Engine::Json json = document->ToJson(written);
    if (written.HasErrors()) Fuzzing::FuzzFail("a scene that loaded cleanly does not save:\n" + written.Text());
    std::string text = Text(json);
    world.RemoveSystem(&Store());
    return text;
}

int FuzzScene(const std::string& bytes) {
    std::string first = SceneSaved(bytes, false);
    if (first.empty()) return 0;
    std::string second = SceneSaved(first, true);
    Fuzzing::FuzzCheck(second == first, "the saved scene saves to another text");
    return 0;
}

// ---------------------------------------------------------------- templates

std::string TemplateSaved(const std::string& bytes, bool again) {
    auto original = std::make_shared<Engine::Template>();
    Engine::LoadReport report;
    {
        Engine::ReadContext context(kTemplatePath, report);
        context.SetStore(&Store());
        try {
            original->ReadFile(bytes, context);
        } catch (const Engine::AssetError& error) {
            if (again) Fuzzing::FuzzFail(std::string("the saved template is refused: ") + error.what());
            return {};
        }
    }
    Engine::World world;
    world.SetPlaying(false);
    world.AddSystem(&Store());
    world.CreateScene("Fuzz");
    Engine::SceneObject* made = nullptr;
    try {
        made = &Engine::Instantiate(*original, nullptr, report);
    } catch (const Engine::AssetError& error) {
        if (again) Fuzzing::FuzzFail(std::string("the saved template cannot be instantiated: ") + error.what());
        return {};
    }
    if (again) {
        if (!report.Empty()) Fuzzing::FuzzFail("the saved template does not load cleanly:\n" + report.Text());
    } else if (report.HasErrors()) {
        return {};
    }
    std::shared_ptr<Engine::Template> copy = Engine::Template::FromObject(*made);
    if (copy->Report().HasErrors()) {
        Fuzzing::FuzzFail("a template that loaded cleanly does not save:\n" + copy->Report().Text());
    }
    std::string text = Text(copy->ToFileJson());
    world.RemoveSystem(&Store());
    return text;
}

int FuzzTemplate(const std::string& bytes) {
    std::string first = TemplateSaved(bytes, false);
    if (first.empty()) return 0;
    std::string second = TemplateSaved(first, true);
    Fuzzing::FuzzCheck(second == first, "the saved template saves to another text");
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::QuietLog();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The file's own "format" tells which loader reads it.
    if (bytes.find("\"template\"") != std::string::npos) {
        try {
            Engine::Json probe = Engine::ParseJson(bytes);
            if (probe.is_object() && probe.value("format", Engine::Json()) == "template") return FuzzTemplate(bytes);
        } catch (const Engine::JsonParseError&) {
            return 0;
        }
    }
    return FuzzScene(bytes);
}
