// The edit-time command that builds the settings window's switches into "SolarSystemScene":
//
//   solar-edit scenes/SolarSystemScene.scene.json build settings switches
//
// It empties the object "Switches" inside "SettingsWindow" (in its "Frame") and makes in it, from top to bottom, one
// row per entry of Rows(): an Engine.Toggle drawn as the panels' switches are (a track with a
// knob on the left while off; a green track with the knob on the right while on), its
// localised label on its left, and the handler component that the row names, bound to the
// toggle's value change with the new state ("dynamic"). These are toggles of the engine, not
// the panels' Levrin switches: the tour travel and the interlocks walk every Levrin switch
// that shows, and must not switch the settings off. A start event on "Switches" refreshes
// the labels before they are first seen, whatever the order in which the scene's creation
// steps ran. Everything it makes takes file-local ids counted up from kFirstId, in creation
// order, so running it again gives the same scene; the rest of the scene stays as it is.
// A scene without "SettingsWindow/Switches", or without exactly one language manager (with
// its table) to read the labels from, is refused and left as it is.
//
// Layout, canvas units of the window (one unit a millimetre): "Switches" is 280 x 190; the
// rows stand 47.5 apart, the label 180 wide on the left, the switch (80 x 40 track, 40 x 40
// knob, in a 100 x 50 click area) on the right.

#include "app/language/LanguageManager.h"
#include "app/language/LanguageTextUpdater.h"
#include "app/layers/SettingsSelections.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/EditCommand.h"
#include "engine/assets/SceneDocument.h"
#include "engine/assets/StartEvent.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"

#include "tools/solar-edit/SceneLookup.h"
#include "tools/solar-edit/UIElements.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector2;

constexpr const char* kTrackSprite = "sprites/SwitchTrack.png";
constexpr const char* kKnobSprite = "sprites/SwitchKnob.png";
constexpr int kFirstId = 600000;
constexpr float kRowSpacing = 47.5f;
constexpr float kSwitchX = 90.0f;
constexpr float kLabelX = -50.0f;
const Vector2 kClickArea{100.0f, 50.0f};
const Vector2 kTrackSize{80.0f, 40.0f};
const Vector2 kKnobSize{40.0f, 40.0f};
const Vector2 kLabelSize{180.0f, 40.0f};
constexpr float kLabelFontSize = 22.0f;
// The colours of the panels' switch template.
const Color kTrackOff{0.24f, 0.27f, 0.34f, 1.0f};
const Color kTrackOn{0.18f, 0.62f, 0.36f, 1.0f};
const Color kKnobOff{0.82f, 0.84f, 0.88f, 1.0f};
const Color kKnobOn{1.0f, 1.0f, 1.0f, 1.0f};

struct Row {
    const char* name;  // the toggle's object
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

// A picture of the switch in one colour, which the pointer's rays go through.
Engine::UIImage& Picture(UIElements& build, Engine::AssetStore& assets, SceneObject& object, const char* sprite,
                         const Color& color) {
    Engine::UIImage& image = build.Image(object, color, false);
    image.SetSprite(assets.Load<Engine::Sprite>(sprite).Shared());
    return image;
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
    // "Switches" stands in the window's frame (the part a phone puts on its screen).
    SceneObject* found = window != nullptr ? FindByName(*window, "Switches") : nullptr;
    Engine::Transform* parent = found != nullptr ? &found->GetTransform() : nullptr;
    if (parent == nullptr) {
        edit.out << edit.document.Path() << ": no object \"SettingsWindow/Switches\" to hold the settings switches\n";
        return false;
    }
    bool ok = true;
    const LanguageManager* manager = Only<LanguageManager>(edit, "language managers", "the labels are read from", ok);
    if (!ok) return false;
    const LanguageData* table = manager->data.Get();
    if (table == nullptr) {
        edit.out << edit.document.Path() << ": the language manager has no language table for the labels\n";
        return false;
    }
    for (const char* sprite : {kTrackSprite, kKnobSprite}) {
        if (!edit.assets.Load<Engine::Sprite>(sprite)) {
            edit.out << sprite << ": the switch's picture cannot be loaded\n";
            return false;
        }
    }

    SceneObject& switches = parent->GetSceneObject();
    while (switches.ChildObjectCount() > 0) {
        edit.world.DestroyImmediate(&switches.ChildObject(switches.ChildObjectCount() - 1));
    }
    for (auto* old : switches.GetComponents<Engine::StartEvent>()) edit.world.DestroyImmediate(old);
    auto& refresh = switches.AddComponent<Engine::StartEvent>();

    UIElements build(edit.world, scene);
    build.SetLanguageTable(table);
    const std::vector<Row>& rows = Rows();
    std::vector<SceneObject*> made;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const float y = kRowSpacing * (static_cast<float>(rows.size() - 1) * 0.5f - static_cast<float>(i));
        Engine::Toggle& toggle = build.Toggle(switches, row.name, Vector2(kSwitchX, y), kClickArea);
        SceneObject& object = toggle.GetSceneObject();
        Engine::Component& handler = row.handler(object);

        SceneObject& off = build.Element("Background", &object, Vector2(0.0f), kTrackSize);
        toggle.targetGraphic = &Picture(build, edit.assets, off, kTrackSprite, kTrackOff);
        SceneObject& offKnob = build.Element("Lever", &off, Vector2(-0.5f * kKnobSize.x, 0.0f), kKnobSize);
        Picture(build, edit.assets, offKnob, kKnobSprite, kKnobOff);
        // The on look covers the off look while the toggle is on.
        SceneObject& on = build.Element("On", &object, Vector2(0.0f), kTrackSize);
        Picture(build, edit.assets, on, kTrackSprite, kTrackOn);
        SceneObject& onKnob = build.Element("Lever", &on, Vector2(0.5f * kKnobSize.x, 0.0f), kKnobSize);
        Picture(build, edit.assets, onKnob, kKnobSprite, kKnobOn);
        on.SetActive(row.on);
        toggle.SetIsOnWithoutNotify(row.on);
        toggle.onValueChanged.AddDynamicBinding(handler, "Toggle_Changed");
        toggle.onValueChanged.AddDynamicBinding(on, "SetActive");

        // The label on the switch's left.
        SceneObject& label = build.Element("Label", &object, Vector2(kLabelX - kSwitchX, 0.0f), kLabelSize);
        build.Localised(label, row.key, kLabelFontSize, Engine::TextAlignment::MiddleLeft);
        for (Language::LanguageTextUpdater* updater : build.TakeUpdaters())
            refresh.onStart.AddBinding(*updater, "UpdateString");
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
                             "builds the settings window's switches (orbits, labels, info windows, friction) as "
                             "engine toggles with their localised labels and handlers under SettingsWindow/Switches",
                             BuildSettingsSwitchesCommand);
