// The edit-time command that builds the tour scene from the solar-system scene and the table
// of autotour steps:
//
//   solar-edit scenes/SolarSystemTourScene.scene.json build tour scene [TABLE]
//
// TABLE is the asset path of the table (default data/TourSteps.asset.json). The scene is
// replaced whole: first by every object of the table's base scene (one read of its file, so
// every reference inside it stays: the global control, the tour controller, the rig with its
// panels and device adaptation, the solar-system tree with its baked orbits and overlays), its
// tags and settings; then the tour's own part is added:
//   - the root "Autotour" with one step object per table entry, in table order (the first one
//     active, the rest inactive), each with its IntroControllerTourScene, an audio source
//     with the step sound (not playing on enable), for a feature step an EnableFeatureTour
//     turning the rig "XR Rig", and for the steps at "TopSpot" an AdjustTopSpotMenu, which
//     places the top-spot window by the lap count each time the step is activated;
//   - under the main camera of the rig: "TourTimer" with the countdown text "TimerText", and
//     "TourIntroText" with the localised welcome of the intro (the intro's enabled object);
//   - GlobalControl::autotourObjects = the step objects in table order;
//   - every switch (Levrin.ToggleButton onClick, Engine.Toggle onValueChanged) bound to the
//     label, orbit or Moon switch handler of the free scene is bound to the tour scene's own
//     handler on the first step instead, with the same argument.
// So running the command again gives the same scene; after a change to the base scene or to
// the table, run it again.

#include "app/astro/GlobalControl.h"
#include "app/language/LanguageManager.h"
#include "app/language/LanguageTextUpdater.h"
#include "app/rig/AdjustTopSpotMenu.h"
#include "app/tour/AutotourStepTable.h"
#include "app/tour/EnableFeatureTour.h"
#include "app/tour/IntroControllerTourScene.h"
#include "app/ui/levrin/ToggleButton.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/EditCommand.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/SceneDocument.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/Serialization.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include "tools/solar-edit/SceneLookup.h"
#include "tools/solar-edit/UIElements.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

constexpr const char* kDefaultTable = "data/TourSteps.asset.json";
constexpr const char* kRigName = "XR Rig";
constexpr const char* kIntroTextKey = "tour.autotour.intro";
constexpr float kCanvasScale = 0.001f;  // metres per canvas unit: a canvas unit is a millimetre
const Color kPanelColor{0.02f, 0.04f, 0.10f, 0.75f};

// The free scene's switch handlers and the tour scene's own.
const std::map<std::string, std::string> kTourHandlers = {
    {"OrbitVisibilitySelection", "OrbitToggle_Changed"},
    {"LabelVisibilitySelection", "LabelToggle_Changed"},
    {"MoonOnOff", "MoonToggle_Changed"},
};

// The object at a path from a root of the scene ("XR Rig/Camera Offset"), inactive ones too.
SceneObject* FindPath(const Engine::Scene& scene, const std::string& path) {
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (SceneObject* root : scene.RootObjects()) {
        if (root->Name() != rootName) continue;
        if (slash == std::string::npos) return root;
        if (Engine::Transform* found = root->GetTransform().Find(path.substr(slash + 1))) return &found->GetSceneObject();
    }
    return nullptr;
}

// Replaces the scene's objects, tags and settings by those of the base scene's file. The
// file's head (every entry but its objects and assets: tags, settings, and any entry a scene
// file does not hold) goes through the checks of a scene load, on a scene of its own that is
// dropped at once, and the edited scene takes its tags and settings; the objects and assets
// are read into the edited scene. Every problem is written with the file and the entry;
// false when there is an error.
bool CopyBaseScene(Engine::EditContext& edit, const std::string& basePath) {
    Engine::Scene& scene = edit.document.GetScene();
    if (Engine::AssetStore::Normalize(basePath) == edit.document.Path()) {
        edit.out << edit.document.Path() << ": the tour scene cannot be built from itself\n";
        return false;
    }
    Engine::ParsedScene base;
    try {
        base = Engine::SceneDocument::Parse(edit.assets, basePath);
    } catch (const Engine::AssetError& error) {
        edit.out << error.what() << "\n";
        return false;
    }

    Engine::ParsedScene head{base.path, base.name, Engine::Json::object(), 0};
    for (auto& item : base.document.items()) {
        if (item.key() != "objects" && item.key() != "assets") head.document[item.key()] = std::move(item.value());
    }
    Engine::Scene* active = edit.world.ActiveScene();
    const std::unique_ptr<Engine::SceneDocument> checked =
        Engine::SceneDocument::Build(edit.world, edit.assets, std::move(head));
    const bool headRead = !checked->LoadedWithErrors();
    if (!headRead) edit.out << checked->Report().Text();
    for (const std::string& tag : checked->GetScene().Tags()) scene.DefineTag(tag);
    scene.SetSettings(checked->GetScene().Settings());
    edit.world.UnloadScene(checked->GetScene());
    if (active != nullptr) edit.world.SetActiveScene(*active);
    if (!headRead) return false;

    for (SceneObject* root : std::vector<SceneObject*>(scene.RootObjects())) edit.world.DestroyImmediate(root);
    Engine::LoadReport report;
    Engine::ReadContext context(base.path, report);
    context.SetWorld(&edit.world);
    context.SetStore(&edit.assets);
    const Engine::Json& json = base.document;
    if (auto assets = json.find("assets"); assets != json.end()) Engine::SceneReader::ReadEmbeddedAssets(*assets, context);
    {
        Engine::World::DeferredCreation defer(edit.world);
        Engine::SceneReader reader(edit.world, context);
        if (auto objects = json.find("objects"); objects != json.end()) reader.ReadObjects(*objects, &scene, nullptr);
    }
    if (report.HasErrors()) {
        edit.out << report.Text();
        return false;
    }
    return true;
}

// A world-space canvas hanging in front of the camera at a local place, facing it.
SceneObject& CameraCanvas(UIElements& build, const std::string& name, SceneObject& camera, const Vector3& place,
                          Vector2 size) {
    SceneObject& root = build.WorldCanvas(name, &camera, place, size, kCanvasScale);
    build.Image(root, kPanelColor, false);
    return root;
}

// Binds the tour scene's own handler in place of the free scene's, in the same place of the
// list; returns how many bindings it moved.
int RebindToTourHandlers(Engine::SceneEventBase& event, IntroControllerTourScene& handler) {
    const std::vector<Engine::SceneBinding> bindings = event.Bindings();
    event.ClearBindings();
    int moved = 0;
    for (const Engine::SceneBinding& binding : bindings) {
        Engine::Object* target = binding.target.Get();
        if (target == nullptr) continue;
        const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().TypeOfObject(*target);
        auto replacement = type != nullptr ? kTourHandlers.find(type->Name()) : kTourHandlers.end();
        if (replacement != kTourHandlers.end() && binding.operation == "Toggle_Changed") {
            event.Bind(handler, replacement->second, binding.argument, binding.value);
            ++moved;
        } else {
            event.Bind(*target, binding.operation, binding.argument, binding.value);
        }
    }
    return moved;
}

bool BuildTourSceneCommand(Engine::EditContext& edit) {
    if (edit.arguments.size() > 1) {
        edit.out << "build tour scene takes at most one argument, the table's asset path\n";
        return false;
    }
    const std::string tablePath = edit.arguments.empty() ? std::string(kDefaultTable) : edit.arguments.front();
    Engine::AssetRef<AutotourStepTable> table = edit.assets.Load<AutotourStepTable>(tablePath);
    if (const Engine::LoadReport* report = edit.assets.ReportOf(tablePath); report != nullptr && report->HasErrors()) {
        edit.out << report->Text();
        return false;
    }
    if (!CopyBaseScene(edit, table->baseScene)) return false;

    Engine::World& world = edit.world;
    Engine::Scene& scene = edit.document.GetScene();
    const std::vector<GlobalControl*> controls = AllOf<GlobalControl>(scene);
    SceneObject* rig = FindPath(scene, kRigName);
    SceneObject* camera = nullptr;
    if (rig != nullptr) {
        const auto cameras = rig->GetComponentsInChildren<Engine::Camera>(true);
        if (!cameras.empty()) camera = &cameras.front()->GetSceneObject();
    }
    if (controls.size() != 1 || camera == nullptr) {
        edit.out << table->baseScene << ": the tour scene needs exactly one GlobalControl (found " << controls.size()
                 << ") and a root object '" << kRigName << "' with a camera\n";
        return false;
    }
    const std::vector<LanguageManager*> managers = AllOf<LanguageManager>(scene);
    const LanguageData* languages = managers.size() == 1 ? managers.front()->data.Get() : nullptr;
    std::string introText;
    if (languages == nullptr || !languages->GetString("english", kIntroTextKey, introText)) {
        edit.out << table->baseScene << ": no language table with the key " << kIntroTextKey << "\n";
        return false;
    }

    // The countdown and the intro's welcome in front of the eyes.
    UIElements build(world, scene);
    constexpr auto kCentred = Engine::TextAlignment::MiddleCenter;
    SceneObject& timer = CameraCanvas(build, "TourTimer", *camera, Vector3(0.42f, 0.3f, 1.0f), Vector2(110, 60));
    build.Label(build.Element("TimerText", &timer, Vector2(0.0f), Vector2(110, 60)), "50", 40.0f, kCentred);
    SceneObject& intro = CameraCanvas(build, "TourIntroText", *camera, Vector3(0.0f, -0.12f, 1.2f), Vector2(1060, 170));
    SceneObject& introLabel = build.Element("Text", &intro, Vector2(0.0f), Vector2(1040, 160));
    // The updater stands before its text on this object.
    auto& updater = introLabel.AddComponent<Language::LanguageTextUpdater>();
    updater.text = &build.Label(introLabel, introText, 30.0f, kCentred);
    updater.entry = kIntroTextKey;
    // Shown from the load on (the intro's start shows it again and its end hides it), so that
    // the scene's start announcement of the language reaches it.

    // The step objects.
    const Engine::AssetRef<Engine::AudioClip> sound = edit.assets.Load<Engine::AudioClip>(table->stepSound);
    SceneObject& autotour = world.CreateObject("Autotour", &scene);
    GlobalControl& control = *controls.front();
    control.autotourObjects.clear();
    std::vector<IntroControllerTourScene*> steps;
    int featureSteps = 0;
    for (const AutotourStepEntry& entry : table->steps) {
        SceneObject& object = world.CreateObject(entry.name, &scene);
        object.GetTransform().SetParent(&autotour.GetTransform(), false);
        auto& step = object.AddComponent<IntroControllerTourScene>();
        step.introDuration = entry.introDuration;
        step.waitUntilTravel = entry.waitUntilTravel;
        step.firstDestinationName = entry.DestinationInstance();
        step.simSpeed = entry.simSpeed;
        for (const auto& [paths, list] : {std::pair{&entry.enabledObjects, &step.enabledObjects},
                                          std::pair{&entry.disabledObjects, &step.disabledObjects}}) {
            for (const std::string& path : *paths) {
                SceneObject* listed = FindPath(scene, path);
                if (listed == nullptr) {
                    edit.out << tablePath << ": the step " << entry.name << " names '" << path
                             << "', which the tour scene does not hold\n";
                    return false;
                }
                list->emplace_back(listed);
            }
        }
        auto& source = object.AddComponent<Engine::AudioSource>();
        source.clip = sound;
        source.volume = table->stepSoundVolume;
        source.playOnAwake = false;
        if (entry.featureStep) {
            auto& feature = object.AddComponent<EnableFeatureTour>();
            feature.targetName = entry.DestinationInstance();
            feature.featureNum = entry.featureNum;
            feature.playerRig = &rig->GetTransform();
            ++featureSteps;
        }
        if (entry.placesTopSpotWindow) object.AddComponent<AdjustTopSpotMenu>();
        object.SetActive(steps.empty());
        control.autotourObjects.emplace_back(&object);
        steps.push_back(&step);
    }

    int rebound = 0;
    for (Levrin::ToggleButton* toggle : AllOf<Levrin::ToggleButton>(scene)) {
        rebound += RebindToTourHandlers(toggle->onClick, *steps.front());
    }
    for (Engine::Toggle* toggle : AllOf<Engine::Toggle>(scene)) {
        rebound += RebindToTourHandlers(toggle->onValueChanged, *steps.front());
    }

    edit.out << "built the tour scene from " << table->baseScene << " and " << tablePath << ": " << steps.size()
             << " steps (" << featureSteps << " feature steps), " << rebound << " switch bindings moved to the tour's "
             << "handlers\n";
    edit.modified = true;
    return true;
}

}  // namespace

ENGINE_REGISTER_EDIT_COMMAND("build tour scene",
                             "builds the tour scene from its base scene and a table of autotour steps (default "
                             "data/TourSteps.asset.json): the step objects, the countdown and the tour's switch handlers",
                             BuildTourSceneCommand);
