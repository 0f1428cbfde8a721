// The edit-time command that makes the tour part of every body template from the table of
// tour stops, and the primitive meshes its models use:
//
//   solar-edit scenes/SolarSystemScene.scene.json build tour stops [TABLE]
//
// TABLE is the asset path of the table (default data/TourStops.asset.json). For each stop
// the command reads the stop's template file, removes every object and component whose
// file-local id lies in the tour's range (450000 to 499999), builds them again from the
// table with ids counted up from the start of the range, sets the root's PlanetBase
// tourTarget and the tag of the child "Body", and writes the file back when it changed.
// Everything else in the template (the body, objects that other parts of the app add by
// hand with ids of their own ranges) stays as it is, so running the command again gives
// the same files. It also writes meshes/Box.asset.json and meshes/Cylinder.asset.json.
// The scene itself is not changed.
//
// What a stop gets (body instance frame: world axes, scene units; canvases in pixels, one
// pixel a millimetre):
//   BodyRoot/Feature_Transition   a feature without a switch, activated on arrival; the
//                                 autotour changes its activation at run time
//   BodyRoot/Feature_Panel        a feature without a switch that shows the panel and the
//                                 info window on arrival and hides them the frame after the
//                                 stop is left
//   BodyRoot/Feature_<name>       the table's features in order, with their bindings
//   Label [, LabelTopSpot]        the body's title as a label billboard (canvas group,
//                                 WorldSpaceUI scale 0.02 per unit of camera distance)
//   TourPivot/RigAnchor           the rig anchor; the tour glide turns TourPivot to face the
//                                 body from where the rig comes
//   TourPivot/<panel>             the body panel in front of the anchor, left: its title and
//                                 "Toggles", the switch parent (FeatureToggleText, vertical
//                                 layout) that the stop fills with its switches, and the
//                                 stop's focus marker at its centre; with a placement, under
//                                 "TourPivot/<panel>Placement" at the same place
//   TourPivot/<info window>       the info window in front of the anchor, right (tag
//                                 "InfoWindow", canvas group): title and text; it stands
//                                 where a rig turned toward it has it in the middle of the
//                                 view, and looks from the anchor as if it stood beside the
//                                 panel
//   the models                    each part a mesh with one material

#include "app/tour/TourStopTable.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/Diagnostics.h"
#include "engine/assets/EditCommand.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/Json.h"
#include "engine/assets/Serialization.h"
#include "engine/core/Rotation.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMeshes.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kDefaultTable = "data/TourStops.asset.json";
constexpr int kFirstId = 450000;
constexpr int kEndId = 500000;

// Canvas sizes, pixels.
constexpr float kPanelWidth = 440.0f;
constexpr float kSwitchHeight = 44.0f;
constexpr float kSwitchSpacing = 6.0f;
constexpr float kDescriptionHeight = 170.0f;
constexpr float kHeaderHeight = 70.0f;
constexpr float kWindowHeight = 330.0f;
constexpr float kPixel = 0.001f;  // scene units per canvas pixel
// Placement of the panel and the window relative to the rig anchor (scene units): in
// front of the rig's origin at its sides, a little below the eyes (1.6 above the rig),
// turned to the eyes and tilted back as far as a look 20 degrees down.
const Engine::Vector3 kPanelOffset{-0.6f, 1.3f, 1.0f};
const Engine::Vector3 kWindowOffset{0.6f, 1.3f, 1.0f};
constexpr float kSideYaw = 30.96f;  // degrees: atan(0.6 / 1.0)
constexpr float kTilt = 20.0f;      // degrees
const Engine::Vector3 kEyes{0.0f, 1.6f, 0.0f};

// The info window is the focus of a feature step of the autotour, which turns the rig to face
// it from the rig's origin. The eyes, 1.6 above the origin and looking 20 degrees down, then
// have at the middle of their view the point of the rig's forward line 1.6 / tan 20 degrees
// from the origin. So the window stands that far from the origin, on the line from the eyes
// through kWindowOffset and as much larger: seen from the eyes at the anchor it is the same
// window at the same place.
float WindowReach() {
    const float distance = kEyes.y / std::tan(glm::radians(kTilt));
    const Engine::Vector3 ray = kWindowOffset - kEyes;
    // |kEyes + k ray| = distance, for k > 0.
    const float a = glm::dot(ray, ray);
    const float b = glm::dot(kEyes, ray);
    const float c = glm::dot(kEyes, kEyes) - distance * distance;
    return (-b + std::sqrt(b * b - a * c)) / a;
}

bool Mine(const Engine::Json& node) {
    if (!node.is_object() || !node.contains("id") || !node["id"].is_number_integer()) return false;
    const int id = node["id"].get<int>();
    return id >= kFirstId && id < kEndId;
}

// Removes the tour's objects and components from the object and its descendants.
void Strip(Engine::Json& object) {
    if (object.contains("components")) {
        Engine::Json kept = Engine::Json::array();
        for (Engine::Json& component : object["components"]) {
            if (!Mine(component)) kept.push_back(std::move(component));
        }
        object["components"] = std::move(kept);
    }
    if (object.contains("children")) {
        Engine::Json kept = Engine::Json::array();
        for (Engine::Json& child : object["children"]) {
            if (Mine(child)) continue;
            Strip(child);
            kept.push_back(std::move(child));
        }
        object["children"] = std::move(kept);
    }
}

Engine::Json* FindObject(Engine::Json& object, const std::string& name) {
    if (object.value("name", "") == name) return &object;
    if (!object.contains("children")) return nullptr;
    for (Engine::Json& child : object["children"]) {
        if (Engine::Json* found = FindObject(child, name)) return found;
    }
    return nullptr;
}

Engine::Json* FindComponent(Engine::Json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (Engine::Json& component : object["components"]) {
        if (component.value("type", "") == type) return &component;
    }
    return nullptr;
}

// Sets an object's tag with the members in the file's order (id, name, tag, then the rest).
void SetTag(Engine::Json& object, const std::string& tag) {
    Engine::Json ordered = Engine::Json::object();
    for (const char* key : {"id", "name"}) {
        if (object.contains(key)) ordered[key] = object[key];
    }
    ordered["tag"] = tag;
    for (auto& [key, value] : object.items()) {
        if (key != "id" && key != "name" && key != "tag") ordered[key] = std::move(value);
    }
    object = std::move(ordered);
}

// The tour's objects with their members in the file's order and without empty component
// and child lists.
void Tidy(Engine::Json& object) {
    if (object.contains("children")) {
        for (Engine::Json& child : object["children"]) Tidy(child);
    }
    if (!Mine(object)) return;
    Engine::Json ordered = Engine::Json::object();
    for (const char* key :
         {"id", "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"}) {
        if (!object.contains(key)) continue;
        const bool emptyList = object[key].is_array() && object[key].empty();
        if (!emptyList) ordered[key] = std::move(object[key]);
    }
    object = std::move(ordered);
}

void CollectTags(const Engine::Json& object, std::set<std::string>& tags) {
    if (object.contains("tag")) tags.insert(object["tag"].get<std::string>());
    if (!object.contains("children")) return;
    for (const Engine::Json& child : object["children"]) CollectTags(child, tags);
}

template <class E>
std::string EnumName(E value) {
    for (const auto& entry : ReflectEnum(E{})) {
        if (entry.first == value) return std::string(entry.second);
    }
    return std::to_string(static_cast<int>(value));
}

// Numbers as the scene writer stores single-precision values (the shortest text that reads
// back as the same float).
Engine::Json F(float value) { return Engine::Codec::FloatValue(value); }
Engine::Json Vec(const Engine::Vector3& v) { return Engine::Json::array({F(v.x), F(v.y), F(v.z)}); }
Engine::Json Vec(float x, float y) { return Engine::Json::array({F(x), F(y)}); }
Engine::Json Colour(float r, float g, float b, float a) { return Engine::Json::array({F(r), F(g), F(b), F(a)}); }
Engine::Json Quat(const Engine::Quaternion& q) { return Engine::Json::array({F(q.x), F(q.y), F(q.z), F(q.w)}); }
Engine::Json Quat(const Engine::Vector3& euler) { return Quat(Engine::Rotation::Euler(euler)); }

class StopBuilder {
public:
    StopBuilder(const TourStopTable& stopTable, const TourStopEntry& entry) : table(stopTable), stop(entry) {}

    // Rebuilds the tour part of the template's root object; returns the problems found.
    std::vector<std::string> Build(Engine::Json& root) {
        Strip(root);
        Engine::Json& children = root["children"];
        if (!children.is_array()) children = Engine::Json::array();

        if (!stop.bodyTag.empty()) {
            if (Engine::Json* body = FindObject(root, "Body")) {
                SetTag(*body, stop.bodyTag);
            } else {
                problems.push_back("the template has no object \"Body\" for the tag " + stop.bodyTag);
            }
        }

        for (const TourModelEntry& model : stop.models) {
            Engine::Json made = Model(model);
            Engine::Json* parent = model.parent.empty() ? &root : FindObject(root, model.parent);
            if (parent == nullptr) {
                problems.push_back("the model " + model.name + " names the parent \"" + model.parent +
                                   "\", which the template does not hold");
                continue;
            }
            (*parent)["children"].push_back(std::move(made));
        }
        // The features come before the rest of the tour part; their bindings are resolved once
        // every object they may name is in the tree.
        const size_t featuresAt = children.size();
        children.push_back(Engine::Json::object());
        if (stop.label) children.push_back(Label("Label", stop.labelTag, stop.labelAlpha, stop.labelPosition));
        if (!stop.topLabelTag.empty()) {
            children.push_back(Label("LabelTopSpot", stop.topLabelTag, 0.0f, stop.topLabelPosition));
        }
        children.push_back(Pivot());
        children[featuresAt] = Features(root);

        Engine::Json tourTarget = {{"id", NextId()},
                                   {"type", "TourTarget"},
                                   {"fields",
                                    {{"featureTogglePrefab", table.switchTemplate},
                                     {"featureTextPrefab", table.descriptionTemplate},
                                     {"featureToggleParent", togglesId},
                                     {"features", Engine::Json::array()},
                                     {"rigTransform", anchorId},
                                     {"travelTime", F(stop.travelTime)},
                                     {"tourRootSystem", nullptr},
                                     {"tourScaleOverride",
                                      {{"enableOverrides", false},
                                       {"tourRootSystemScaleOverride", 0},
                                       {"tourRootBodyScaleOverride", 0}}}}}};
        const int stopId = tourTarget["id"].get<int>();
        root["components"].push_back(std::move(tourTarget));
        if (Engine::Json* planet = FindComponent(root, "PlanetBase")) {
            (*planet)["fields"]["tourTarget"] = stopId;
        } else {
            problems.push_back("the template's root has no PlanetBase to hand the stop to");
        }
        Tidy(root);
        return problems;
    }

private:
    int NextId() {
        if (nextId >= kEndId) throw Engine::AssetError(stop.templatePath + ": the tour part of the stop " + stop.body +
                                     " needs more file ids than its range holds");
        return nextId++;
    }

    std::string WindowName() const {
        return stop.infoWindow == "InfoWindow" ? "InfoWindow" + stop.body : stop.infoWindow;
    }

    Engine::Json Object(const std::string& name, const Engine::Vector3& position = Engine::Vector3(0.0f)) {
        Engine::Json object = {{"id", NextId()}, {"name", name}};
        if (position != Engine::Vector3(0.0f)) object["position"] = Vec(position);
        object["components"] = Engine::Json::array();
        object["children"] = Engine::Json::array();
        return object;
    }

    Engine::Json Component(const std::string& type, Engine::Json fields) {
        return {{"id", NextId()}, {"type", type}, {"fields", std::move(fields)}};
    }

    // A rectangle of its own size about its centre: its object's position is that of the
    // centre, relative to the parent's centre.
    static Engine::Json CentreRect(float width, float height) {
        return {{"type", "Engine.RectTransform"},
                {"fields",
                 {{"anchorMin", Vec(0.5f, 0.5f)},
                  {"anchorMax", Vec(0.5f, 0.5f)},
                  {"pivot", Vec(0.5f, 0.5f)},
                  {"sizeDelta", Vec(width, height)}}}};
    }

    Engine::Json Text(const std::string& name, const std::string& key, float fontSize, const char* alignment,
                      const Engine::Json& rect, const Engine::Vector3& position, const Engine::Json& colour) {
        Engine::Json object = Object(name, position);
        object["components"].push_back(rect);
        Engine::Json text = Component("Engine.Text", {{"color", colour},
                                                      {"raycastTarget", false},
                                                      {"text", key},
                                                      {"fontSize", F(fontSize)},
                                                      {"alignment", alignment},
                                                      {"lineSpacing", 1}});
        const int textId = text["id"].get<int>();
        object["components"].push_back(std::move(text));
        object["components"].push_back(Component("Language.LanguageTextUpdater", {{"text", textId}, {"entry", key}}));
        return object;
    }

    Engine::Json Canvas(Engine::Json& object, const Engine::Json& rect) {
        object["components"].push_back(rect);
        object["components"].push_back(Component("Engine.Canvas", {{"renderMode", "WorldSpace"}}));
        return object;
    }

    Engine::Json Background() {
        return Component("Engine.UIImage", {{"color", Colour(0.035f, 0.06f, 0.13f, 0.88f)}, {"raycastTarget", false}});
    }

    Engine::Json Label(const std::string& name, const std::string& tag, float alpha, const Engine::Vector3& position) {
        Engine::Json label = Object(name, position);
        label["tag"] = tag;
        label["components"].push_back(Component(
            "Engine.CanvasGroup",
            {{"alpha", F(alpha)}, {"interactable", false}, {"blocksRaycasts", false}, {"ignoreParentGroups", false}}));
        label["components"].push_back(Component(
            "WorldSpaceUI",
            {{"offset", 0}, {"childTransform", nullptr}, {"scale", F(0.02f)}, {"scaleRange", Vec(0.004f, 1.0f)}}));
        Engine::Json canvas = Object("Canvas");
        canvas["scale"] = Vec(Engine::Vector3(0.01f));
        Canvas(canvas, CentreRect(240, 60));
        canvas["children"].push_back(Text("Title", stop.titleKey, 36, "MiddleCenter", CentreRect(240, 60),
                                          Engine::Vector3(0.0f), Colour(0.8f, 0.86f, 1.0f, 1.0f)));
        label["children"].push_back(std::move(canvas));
        return label;
    }

    Engine::Json Pivot() {
        Engine::Json pivot = Object("TourPivot");
        Engine::Json anchor = Object("RigAnchor", stop.anchor);
        anchorId = anchor["id"].get<int>();
        pivot["children"].push_back(std::move(anchor));

        size_t switches = 0;
        for (const TourFeatureEntry& feature : stop.features) switches += feature.toggleable ? 1 : 0;
        const float listHeight =
            static_cast<float>(switches) * (kSwitchHeight + kSwitchSpacing) + kDescriptionHeight;
        const float panelHeight = kHeaderHeight + listHeight + 12.0f;

        const float inner = kPanelWidth - 24.0f;
        // The panel's pose in the pivot's frame, or in its placement parent's.
        Engine::Vector3 panelPosition = stop.anchor + kPanelOffset;
        Engine::Quaternion panelRotation = Engine::Rotation::Euler({kTilt, -kSideYaw, 0.0f});
        float panelScale = kPixel;
        std::optional<Engine::Json> placement;
        if (stop.panelPlacement) {
            placement = Object(stop.panelName + "Placement", stop.panelPlacementPosition);
            (*placement)["rotation"] = Quat(stop.panelPlacementEulerAngles);
            (*placement)["scale"] = Vec(Engine::Vector3(stop.panelPlacementScale));
            const Engine::Quaternion inverse = glm::inverse(Engine::Rotation::Euler(stop.panelPlacementEulerAngles));
            panelPosition = inverse * (panelPosition - stop.panelPlacementPosition) / stop.panelPlacementScale;
            panelRotation = inverse * panelRotation;
            panelScale /= stop.panelPlacementScale;
        }
        Engine::Json panel = Object(stop.panelName, panelPosition);
        panel["rotation"] = Quat(panelRotation);
        panel["scale"] = Vec(Engine::Vector3(panelScale));
        Canvas(panel, CentreRect(kPanelWidth, panelHeight));
        panel["components"].push_back(Background());
        panel["children"].push_back(Text("Title", stop.titleKey, 30, "MiddleLeft", CentreRect(inner, 48),
                                         {0, panelHeight / 2 - 34, 0}, Colour(1, 1, 1, 1)));
        Engine::Json toggles = Object("Toggles", {0, panelHeight / 2 - kHeaderHeight - listHeight / 2, 0});
        togglesId = toggles["id"].get<int>();
        toggles["components"].push_back(CentreRect(inner, listHeight));
        toggles["components"].push_back(
            Component("Engine.VerticalLayoutGroup", {{"paddingTop", 0}, {"spacing", F(kSwitchSpacing)}}));
        toggles["components"].push_back(Component("FeatureToggleText", {{"text", nullptr}}));
        panel["children"].push_back(std::move(toggles));
        // The focus marker sits at the panel's centre and moves with it.
        if (!stop.focusMarker.empty()) panel["children"].push_back(Object(stop.focusMarker));

        if (placement) {
            placement->at("children").push_back(std::move(panel));
            pivot["children"].push_back(std::move(*placement));
        } else {
            pivot["children"].push_back(std::move(panel));
        }

        const float reach = WindowReach();
        Engine::Json window = Object(WindowName(), stop.anchor + kEyes + reach * (kWindowOffset - kEyes));
        window["tag"] = "InfoWindow";
        window["rotation"] = Quat({kTilt, kSideYaw, 0.0f});
        window["scale"] = Vec(Engine::Vector3(kPixel * reach));
        Canvas(window, CentreRect(kPanelWidth, kWindowHeight));
        window["components"].push_back(Component(
            "Engine.CanvasGroup",
            {{"alpha", 1}, {"interactable", true}, {"blocksRaycasts", true}, {"ignoreParentGroups", false}}));
        window["components"].push_back(Background());
        const float textHeight = kWindowHeight - kHeaderHeight - 12.0f;
        window["children"].push_back(Text("Title", stop.titleKey, 30, "MiddleLeft", CentreRect(inner, 48),
                                          {0, kWindowHeight / 2 - 34, 0}, Colour(1, 1, 1, 1)));
        window["children"].push_back(Text("Text", stop.infoKey, 20, "UpperLeft", CentreRect(inner, textHeight),
                                          {0, kWindowHeight / 2 - kHeaderHeight - textHeight / 2, 0},
                                          Colour(0.85f, 0.9f, 1.0f, 1.0f)));
        pivot["children"].push_back(std::move(window));
        return pivot;
    }

    Engine::Json Model(const TourModelEntry& model) {
        Engine::Json object = Object(model.name, model.position);
        if (!model.active) object["active"] = false;
        if (model.eulerAngles != Engine::Vector3(0.0f)) object["rotation"] = Quat(model.eulerAngles);
        if (model.scale != 1.0f) object["scale"] = Vec(Engine::Vector3(model.scale));
        int index = 1;
        for (const TourPartEntry& part : model.parts) {
            Engine::Json made = Object("Part " + std::to_string(index++), part.position);
            if (part.eulerAngles != Engine::Vector3(0.0f)) made["rotation"] = Quat(part.eulerAngles);
            if (part.scale != Engine::Vector3(1.0f)) made["scale"] = Vec(part.scale);
            made["components"].push_back(Component("Engine.MeshFilter", {{"sharedMesh", part.mesh}}));
            made["components"].push_back(
                Component("Engine.MeshRenderer", {{"sharedMaterials", Engine::Json::array({part.material})}}));
            object["children"].push_back(std::move(made));
        }
        return object;
    }

    // A handler binding in the file form, with the target's id; none when it cannot be made.
    std::optional<Engine::Json> Binding(Engine::Json& root, Engine::Json& featureObject, const TourBindingEntry& entry,
                                        const std::string& where) {
        Engine::Json binding = Engine::Json::object();
        if (!entry.type.empty()) {
            Engine::Json* handler = FindComponent(featureObject, entry.type);
            if (handler == nullptr) {
                featureObject["components"].push_back(Component(entry.type, Engine::Json::object()));
                handler = &featureObject["components"].back();
            }
            binding["target"] = (*handler)["id"];
        } else {
            Engine::Json* target = FindObject(root, entry.object);
            if (target == nullptr) {
                problems.push_back(where + ": the template holds no object \"" + entry.object + "\"");
                return std::nullopt;
            }
            if (entry.component.empty()) {
                binding["target"] = (*target)["id"];
            } else if (Engine::Json* component = FindComponent(*target, entry.component)) {
                binding["target"] = (*component)["id"];
            } else {
                problems.push_back(where + ": the object \"" + entry.object + "\" has no " + entry.component);
                return std::nullopt;
            }
        }
        binding["operation"] = entry.operation;
        switch (entry.argument) {
            case TourBindingEntry::Argument::Bool:
                binding["bool"] = entry.boolValue;
                break;
            case TourBindingEntry::Argument::Float:
                binding["float"] = F(entry.floatValue);
                break;
            case TourBindingEntry::Argument::String:
                binding["string"] = entry.stringValue;
                break;
            case TourBindingEntry::Argument::None:
                break;
        }
        return binding;
    }

    Engine::Json Bindings(Engine::Json& root, Engine::Json& featureObject, const std::vector<TourBindingEntry>& entries,
                          const std::vector<std::string>& shows, bool shown, const std::string& where) {
        Engine::Json list = Engine::Json::array();
        for (const std::string& name : shows) {
            TourBindingEntry show;
            show.object = name;
            show.operation = "SetActive";
            show.argument = TourBindingEntry::Argument::Bool;
            show.boolValue = shown;
            if (auto made = Binding(root, featureObject, show, where)) list.push_back(std::move(*made));
        }
        for (const TourBindingEntry& entry : entries) {
            if (auto made = Binding(root, featureObject, entry, where)) list.push_back(std::move(*made));
        }
        return list;
    }

    Engine::Json Features(Engine::Json& root) {
        Engine::Json bodyRoot = Object("BodyRoot");
        TourFeatureEntry transition;
        transition.name = "Transition";
        transition.toggleable = false;
        transition.onTourActivation = TourActivateState::Activate;
        // The panel and the info window show while the stop is current: at once when it is
        // activated, and they hide in the frame after it is deactivated (after the travel has
        // clicked off the switches that were on).
        TourFeatureEntry panel;
        panel.name = "Panel";
        panel.toggleable = false;
        panel.onTourActivation = TourActivateState::Activate;
        for (const std::string& shown : {stop.panelName, WindowName()}) {
            TourBindingEntry show;
            show.object = shown;
            show.operation = "SetActive";
            show.argument = TourBindingEntry::Argument::Bool;
            show.boolValue = true;
            panel.onEnable.push_back(show);
            show.boolValue = false;
            panel.onSleep.push_back(show);
        }
        std::vector<const TourFeatureEntry*> all = {&transition, &panel};
        for (const TourFeatureEntry& feature : stop.features) all.push_back(&feature);
        for (const TourFeatureEntry* feature : all) {
            Engine::Json object = Object("Feature_" + feature->name);
            Engine::Json component = Component("TourFeature", Engine::Json::object());
            const size_t at = object["components"].size();
            object["components"].push_back(std::move(component));
            const std::string where = "feature " + feature->name;
            Engine::Json fields = {
                {"toggleable", feature->toggleable},
                {"titleKey", feature->titleKey},
                {"onTourActivation", EnumName(feature->onTourActivation)},
                {"onTourDeactivation", EnumName(feature->onTourDeactivation)},
                {"travellingAwakeAt", EnumName(feature->travellingAwakeAt)},
                {"overrideScale", feature->overrideScale},
                {"visualScaleFactor", F(feature->visualScaleFactor)}};
            fields["OnFeatureEnable"] = Bindings(root, object, feature->onEnable, feature->shows, true, where);
            fields["OnFeatureDisable"] = Bindings(root, object, feature->onDisable, feature->shows, false, where);
            fields["OnFeatureAwake"] = Bindings(root, object, feature->onAwake, {}, true, where);
            fields["OnFeatureSleep"] = Bindings(root, object, feature->onSleep, {}, true, where);
            object["components"][at]["fields"] = std::move(fields);
            bodyRoot["children"].push_back(std::move(object));
        }
        return bodyRoot;
    }

    const TourStopTable& table;
    const TourStopEntry& stop;
    std::vector<std::string> problems;
    int nextId = kFirstId;
    int anchorId = 0;
    int togglesId = 0;
};

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes the file when its content differs; returns whether it was written. A file that
// cannot be written throws AssetError naming it.
bool WriteIfChanged(const std::filesystem::path& file, const std::string& text) {
    std::error_code error;
    if (std::filesystem::exists(file, error) && ReadFile(file) == text) return false;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw Engine::AssetError(file.string() + ": the file cannot be written");
    return true;
}

std::string MeshFile(const Engine::Mesh& mesh) {
    Engine::LoadReport report;
    Engine::WriteContext context("meshes/" + mesh.Name() + ".asset.json", report);
    Engine::Json file = {{"format", "asset"}, {"version", 1}, {"type", "Engine.Mesh"}, {"name", mesh.Name()}};
    file["fields"] = mesh.WriteJson(context);
    return Engine::ReadableJson(file);
}

bool BuildTourStopsCommand(Engine::EditContext& edit) {
    if (edit.arguments.size() > 1) {
        edit.out << "build tour stops takes at most one argument, the table's asset path\n";
        return false;
    }
    const std::string tablePath = edit.arguments.empty() ? std::string(kDefaultTable) : edit.arguments.front();
    Engine::AssetRef<TourStopTable> table = edit.assets.Load<TourStopTable>(tablePath);
    if (const Engine::LoadReport* report = edit.assets.ReportOf(tablePath); report != nullptr && report->HasErrors()) {
        edit.out << report->Text();
        return false;
    }

    const std::filesystem::path& root = edit.assets.Root();
    int written = 0;
    bool ok = true;
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    for (const TourStopEntry& stop : table->stops) {
        // A file of the asset root: an absolute path or one that leaves the root is refused.
        std::filesystem::path file;
        try {
            file = edit.assets.ResolvePath(stop.templatePath);
        } catch (const Engine::AssetError& pathError) {
            edit.out << tablePath << ": the stop " << stop.body << " names the template " << stop.templatePath << ", "
                     << pathError.what() << "\n";
            ok = false;
            continue;
        }
        std::error_code error;
        if (!std::filesystem::exists(file, error)) {
            edit.out << tablePath << ": the stop " << stop.body << " names the template " << stop.templatePath
                     << ", which does not exist\n";
            ok = false;
            continue;
        }
        Engine::Json document;
        try {
            document = Engine::ParseJson(ReadFile(file));
        } catch (const Engine::JsonParseError& parseError) {
            edit.out << stop.templatePath << ": " << parseError.what() << "\n";
            ok = false;
            continue;
        }
        if (document.value("format", "") != "template" || !document["object"].is_object()) {
            edit.out << stop.templatePath << ": not a template file\n";
            ok = false;
            continue;
        }
        StopBuilder builder(*table, stop);
        const std::vector<std::string> problems = builder.Build(document["object"]);
        for (const std::string& problem : problems) edit.out << stop.templatePath << ": " << problem << "\n";
        if (!problems.empty()) {
            ok = false;
            continue;
        }
        std::set<std::string> tags;
        CollectTags(document["object"], tags);
        document["tags"] = Engine::Json(std::vector<std::string>(tags.begin(), tags.end()));
        files.emplace_back(file, Engine::ReadableJson(document));
    }
    // Every file or none: a stop that cannot be built leaves the others' templates as they were.
    if (!ok) {
        edit.out << "built no tour stops from " << tablePath << ", wrote no files\n";
        return false;
    }
    for (const auto& mesh : {Engine::CreateBoxMesh(), Engine::CreateCylinderMesh()}) {
        files.emplace_back(root / ("meshes/" + mesh->Name() + ".asset.json"), MeshFile(*mesh));
    }
    for (const auto& [file, text] : files) {
        if (WriteIfChanged(file, text)) ++written;
    }
    edit.out << "built " << table->stops.size() << " tour stops from " << tablePath << ", wrote " << written
             << " files\n";
    return true;
}

}  // namespace

ENGINE_REGISTER_EDIT_COMMAND("build tour stops",
                             "builds the tour part of every body template (stop, features, label, rig anchor, "
                             "panel, info window, models) from a table of tour stops (default "
                             "data/TourStops.asset.json) and writes the primitive meshes",
                             BuildTourStopsCommand);
