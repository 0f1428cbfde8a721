#pragma once
// Tour stops for tests: templates from JSON, the switch and description templates as the
// scene data makes them, stops with features built the way a body instance is (every field
// set before the creation steps run), and a world whose scene defines the tour's tags.

#include "app/language/LanguageData.h"
#include "app/language/LanguageManager.h"
#include "app/tour/FeatureToggleText.h"
#include "app/tour/TourFeature.h"
#include "app/tour/TourTarget.h"

#include "engine/assets/Serialization.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TourTesting {

inline std::shared_ptr<Engine::Template> TemplateOf(const std::string& object, const std::string& tags = "") {
    auto made = std::make_shared<Engine::Template>();
    Engine::LoadReport report;
    Engine::ReadContext context("test.template.json", report);
    made->ReadFile(R"({"format": "template", "version": 1, "tags": [)" + tags + R"(], "object": )" + object + "}",
                   context);
    EXPECT_FALSE(report.HasErrors()) << report.Text();
    return made;
}

// A switch with its handler and its label, as templates/tour/FeatureToggle makes it.
inline const char* const kSwitch = R"({"id": 1, "name": "FeatureToggle",
    "components": [
        {"id": 3, "type": "Levrin.ToggleButton", "fields": {"backgroundImage": 6, "leverImage": 8, "size": 34,
            "onClick": [{"target": 4, "operation": "ToggleValueChanged"}]}},
        {"id": 4, "type": "DataLayerSelection", "fields": {"toggle": 3}},
        {"id": 5, "type": "Language.LanguageTextUpdater", "fields": {"text": 10}}],
    "children": [
        {"id": 6, "name": "Background", "components": [{"id": 7, "type": "Engine.UIImage", "fields": {}}],
         "children": [{"id": 8, "name": "Lever", "components": [{"id": 9, "type": "Engine.UIImage", "fields": {}}]}]},
        {"id": 11, "name": "Label", "components": [{"id": 10, "type": "Engine.Text", "fields": {"text": "template"}}]}]})";
inline const char* const kSwitchWithoutHandler = R"({"id": 1, "name": "PlainToggle",
    "components": [{"id": 3, "type": "Levrin.ToggleButton", "fields": {}},
                   {"id": 5, "type": "Language.LanguageTextUpdater", "fields": {"text": 10}}],
    "children": [{"id": 11, "name": "Label", "components": [{"id": 10, "type": "Engine.Text", "fields": {}}]}]})";
inline const char* const kSwitchWithoutLabel = R"({"id": 1, "name": "MuteToggle",
    "components": [{"id": 3, "type": "Levrin.ToggleButton", "fields": {}},
                   {"id": 4, "type": "DataLayerSelection", "fields": {"toggle": 3}}]})";
inline const char* const kDescription = R"({"id": 1, "name": "FeatureText", "tag": "Content",
    "components": [{"id": 2, "type": "Engine.Text", "fields": {"text": "description"}},
                   {"id": 3, "type": "Language.LanguageTextUpdater", "fields": {"text": 2}}]})";

struct FeatureSpec {
    std::string name;
    bool toggleable = false;
    std::string titleKey;
    TourActivateState onActivation = TourActivateState::KeepCurrent;
    TourActivateState onDeactivation = TourActivateState::KeepCurrent;
    TravellingAwakeAt awakeAt = TravellingAwakeAt::Start;
    bool overrideScale = false;
    float visualScaleFactor = 1.0f;
};

// What the notifications of the features did, in order: "Earth.Iono enable", "... wake".
struct Record {
    std::vector<std::string> lines;
    void Note(const std::string& line) { lines.push_back(line); }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }
};

class TourWorld : public ::testing::Test {
protected:
    TourWorld() {
        LanguageManager::currentLanguage = "english";
        for (const char* tag : {"Content", "Body_Earth", "Body_Moon", "Body_Jupiter", "Label_Jupiter",
                                "Label_Jupiter_TopSpot", "Orbit_Galilean", "Label_Galilean", "Orbit_Moon",
                                "Label_Moon", "Orbit_Kir4", "Label_Kir4", "Orbit_IMF", "Orbit_BepiColombo",
                                "Orbit_JUICE"}) {
            scene.DefineTag(tag);
        }
    }
    ~TourWorld() override { LanguageManager::currentLanguage = "english"; }

    // "Globals" with a language manager whose table holds the given key and text pairs in
    // english and finnish ("FI " before the text).
    void MakeLanguages(const std::vector<std::pair<std::string, std::string>>& texts) {
        auto table = std::make_shared<LanguageData>();
        for (const auto& [key, text] : texts) {
            table->SetString("english", key, text);
            table->SetString("finnish", key, "FI " + text);
        }
        Engine::World::DeferredCreation loading(world);
        LanguageManager& manager = world.CreateObject("Globals").AddComponent<LanguageManager>();
        manager.data = Engine::AssetRef<LanguageData>(std::move(table));
    }

    // A body instance named `instance` with a stop on its root, its features under
    // "BodyRoot" (each recording its four notifications), the switch parent "Toggles" with its
    // FeatureToggleText and the rig anchor under "TourPivot". build runs before the creation
    // steps, so it can change what the template would have set.
    TourTarget& MakeStop(const std::string& instance, const std::vector<FeatureSpec>& specs,
                         const std::function<void(TourTarget&)>& build = {}) {
        Engine::World::DeferredCreation creating(world);
        Engine::SceneObject& root = world.CreateObject(instance);
        TourTarget& stop = root.AddComponent<TourTarget>();
        Engine::SceneObject& features = Child(root, "BodyRoot");
        for (const FeatureSpec& spec : specs) {
            TourFeature& feature = Child(features, "Feature_" + spec.name).AddComponent<TourFeature>();
            feature.toggleable = spec.toggleable;
            feature.titleKey = spec.titleKey;
            feature.onTourActivation = spec.onActivation;
            feature.onTourDeactivation = spec.onDeactivation;
            feature.travellingAwakeAt = spec.awakeAt;
            feature.overrideScale = spec.overrideScale;
            feature.visualScaleFactor = spec.visualScaleFactor;
            const std::string who = instance + "." + spec.name;
            feature.OnFeatureEnable.AddListener([this, who] { record.Note(who + " enable"); });
            feature.OnFeatureDisable.AddListener([this, who] { record.Note(who + " disable"); });
            feature.OnFeatureAwake.AddListener([this, who] { record.Note(who + " wake"); });
            feature.OnFeatureSleep.AddListener([this, who] { record.Note(who + " sleep"); });
        }
        Engine::SceneObject& toggles = Child(root, "Toggles");
        toggles.AddComponent<FeatureToggleText>();
        stop.featureToggleParent = &toggles.GetTransform();
        stop.featureTogglePrefab = Engine::AssetRef<Engine::Template>(switchTemplate);
        stop.featureTextPrefab = Engine::AssetRef<Engine::Template>(descriptionTemplate);
        Engine::SceneObject& pivot = Child(root, "TourPivot");
        stop.rigTransform = &Child(pivot, "RigAnchor").GetTransform();
        if (build) build(stop);
        return stop;
    }

    static Engine::SceneObject& Child(Engine::SceneObject& parent, const std::string& name) {
        Engine::SceneObject& child = parent.GetWorld().CreateObject(name);
        child.GetTransform().SetParent(&parent.GetTransform(), false);
        return child;
    }

    // The names of the children of the stop's switch parent, in order.
    static std::vector<std::string> ToggleChildren(const TourTarget& stop) {
        std::vector<std::string> names;
        const Engine::Transform& parent = *stop.featureToggleParent;
        for (size_t i = 0; i < parent.ChildCount(); ++i) names.push_back(parent.GetChild(i).GetSceneObject().Name());
        return names;
    }

    std::shared_ptr<Engine::Template> switchTemplate = TemplateOf(kSwitch);
    std::shared_ptr<Engine::Template> descriptionTemplate = TemplateOf(kDescription, R"("Content")");
    Record record;
    Engine::World world;
    Engine::Scene& scene = world.CreateScene("SolarSystemScene", 1);
    Engine::LogCapture log;
};

}  // namespace TourTesting
