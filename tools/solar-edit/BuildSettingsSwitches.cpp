// The edit-time command that builds the settings window's switches into "SolarSystemScene":
//
//   solar-edit scenes/SolarSystemScene.scene.json build settings switches
//
// It empties the object "SettingsWindow/Switches" and makes in it, from top to bottom, one
// row per entry of kRows: an instance of the switch template templates/ToggleSwitch with its
// state at load, its localised label on its left, the handler component that the row names
// and a SwitchValueChanged that passes the switch's state to the handler's Toggle_Changed
// (the switch's own click passes no value). A start event on "Switches" refreshes the labels
// before the first frame, whatever the order in which the scene's creation steps ran.
// Everything it makes takes file-local ids counted up from kFirstId, in creation order, so
// running it again gives the same scene. The rest of the scene stays as it is.
//
// Layout, canvas units of the window (one unit a millimetre): "Switches" is 280 x 190; the
// rows stand 47.5 apart, the label 180 wide on the left, the switch (100 x 50) on the right.

#include "app/language/LanguageManager.h"
#include "app/language/LanguageTextUpdater.h"
#include "app/layers/SettingsSelections.h"
#include "app/ui/SwitchValueChanged.h"
#include "app/ui/levrin/ToggleButton.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/EditCommand.h"
#include "engine/assets/SceneDocument.h"
#include "engine/assets/StartEvent.h"
#include "engine/assets/Template.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::SceneObject;
using Engine::Vector2;

constexpr const char* kSwitchTemplate = "templates/ToggleSwitch.template.json";
constexpr int kFirstId = 600000;
constexpr float kRowSpacing = 47.5f;
constexpr float kSwitchX = 90.0f;
constexpr float kLabelX = -50.0f;
const Vector2 kLabelSize{180.0f, 40.0f};
constexpr float kLabelFontSize = 22.0f;

struct Row {
    const char* name;  // the switch object
    const char* key;   // its label's language key
    std::function<Engine::Component&(SceneObject&)> handler;
    bool on;  // the state at load, as the scene shows it then
};

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"OrbitsToggle", "ui.settings.orbits",
         [](SceneObject& o) -> Engine::Component& { return o.AddComponent<OrbitVisibilitySelection>(); }, true},
        {"LabelsToggle", "ui.settings.labels",
         [](SceneObject& o) -> Engine::Component& { return o.AddComponent<LabelVisibilitySelection>(); }, true},
        {"InfoWindowsToggle", "ui.settings.infowindows",
         [](SceneObject& o) -> Engine::Component& { return o.AddComponent<InfoVisibilitySelection>(); }, true},
        // The rig's grab movement starts with the figures of friction on.
        {"FrictionToggle", "ui.settings.friction",
         [](SceneObject& o) -> Engine::Component& { return o.AddComponent<FrictionSelection>(); }, true},
    };
    return rows;
}

SceneObject* FindByName(SceneObject& object, const std::string& name) {
    if (object.Name() == name) return &object;
    for (size_t i = 0; i < object.ChildObjectCount(); ++i) {
        if (SceneObject* found = FindByName(object.ChildObject(i), name)) return found;
    }
    return nullptr;
}

// Gives the object, its components (but the transform) and its descendants the next ids.
void NumberFrom(Engine::SceneDocument& document, SceneObject& object, int& next) {
    document.SetFileId(object, next++);
    for (const auto& component : object.Components()) {
        if (dynamic_cast<const Engine::Transform*>(component.get()) == nullptr) document.SetFileId(*component, next++);
    }
    for (size_t i = 0; i < object.ChildObjectCount(); ++i) NumberFrom(document, object.ChildObject(i), next);
}

bool BuildSettingsSwitchesCommand(Engine::EditContext& edit) {
    if (!edit.arguments.empty()) {
        edit.out << "build settings switches takes no arguments\n";
        return false;
    }
    Engine::Scene& scene = edit.document.GetScene();
    SceneObject* window = nullptr;
    for (SceneObject* root : scene.RootObjects()) {
        if ((window = FindByName(*root, "SettingsWindow")) != nullptr) break;
    }
    Engine::Transform* parent = window != nullptr ? window->GetTransform().Find("Switches") : nullptr;
    if (parent == nullptr) {
        edit.out << edit.document.Path() << ": no object \"SettingsWindow/Switches\" to hold the settings switches\n";
        return false;
    }
    const LanguageManager* manager = nullptr;
    for (LanguageManager* found : edit.world.FindObjectsOfType<LanguageManager>()) manager = found;
    const LanguageData* table = manager != nullptr ? manager->data.Get() : nullptr;
    if (table == nullptr) {
        edit.out << edit.document.Path() << ": no language manager with a language table for the labels\n";
        return false;
    }
    Engine::AssetRef<Engine::Template> switchTemplate = edit.assets.Load<Engine::Template>(kSwitchTemplate);
    if (const Engine::LoadReport* report = edit.assets.ReportOf(kSwitchTemplate);
        !switchTemplate || (report != nullptr && report->HasErrors())) {
        edit.out << kSwitchTemplate << ": the switch template cannot be used\n";
        if (report != nullptr) edit.out << report->Text();
        return false;
    }

    SceneObject& switches = parent->GetSceneObject();
    while (switches.ChildObjectCount() > 0) {
        edit.world.DestroyImmediate(&switches.ChildObject(switches.ChildObjectCount() - 1));
    }
    for (auto* old : switches.GetComponents<Engine::StartEvent>()) edit.world.DestroyImmediate(old);
    auto& refresh = switches.AddComponent<Engine::StartEvent>();

    const std::vector<Row>& rows = Rows();
    std::vector<SceneObject*> made;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const float y = kRowSpacing * (static_cast<float>(rows.size() - 1) * 0.5f - static_cast<float>(i));
        SceneObject& object = Engine::Instantiate(*switchTemplate, parent);
        object.SetName(row.name);
        auto& rect = dynamic_cast<Engine::RectTransform&>(object.GetTransform());
        rect.SetAnchoredPosition(Vector2(kSwitchX, y));
        auto* toggle = object.GetComponent<Levrin::ToggleButton>();
        if (toggle == nullptr) {
            edit.out << kSwitchTemplate << ": the template's root has no Levrin.ToggleButton\n";
            return false;
        }
        toggle->toggleName = row.name;
        toggle->isOn = row.on;
        auto& relay = object.AddComponent<SwitchValueChanged>();
        relay.toggle = toggle;
        Engine::Component& handler = row.handler(object);
        relay.onValueChanged.AddDynamicBinding(handler, "Toggle_Changed");
        toggle->onClick.AddBinding(relay, "ToggleValueChanged");

        // The label on the switch's left, in the window's frame.
        SceneObject& label = edit.world.CreateObject("Label", &scene);
        auto& labelRect = label.UseTransform<Engine::RectTransform>();
        labelRect.SetParent(&object.GetTransform(), false);
        labelRect.SetSizeDelta(kLabelSize);
        labelRect.SetAnchoredPosition(Vector2(kLabelX - kSwitchX, 0.0f));
        std::string english;
        table->GetString("english", row.key, english);
        auto& text = label.AddComponent<Engine::Text>();
        text.SetText(english);
        text.SetFontSize(kLabelFontSize);
        text.SetAlignment(Engine::TextAlignment::MiddleLeft);
        text.SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
        text.raycastTarget = false;
        auto& updater = label.AddComponent<Language::LanguageTextUpdater>();
        updater.text = &text;
        updater.entry = row.key;
        refresh.onStart.AddBinding(updater, "UpdateString");
        made.push_back(&object);
    }

    int next = kFirstId;
    edit.document.SetFileId(refresh, next++);
    for (SceneObject* object : made) NumberFrom(edit.document, *object, next);
    edit.modified = true;
    edit.out << "built " << rows.size() << " settings switches under SettingsWindow/Switches\n";
    return true;
}

}  // namespace

ENGINE_REGISTER_EDIT_COMMAND("build settings switches",
                             "builds the settings window's switches (orbits, labels, info windows, friction) with "
                             "their localised labels and handlers under SettingsWindow/Switches",
                             BuildSettingsSwitchesCommand);
