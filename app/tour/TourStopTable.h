#pragma once
// The table of tour stops from which the edit-time command "build tour stops" makes the
// tour part of every body template (data asset "TourStopTable",
// assets/data/TourStops.asset.json; what it holds and why is in assets/data/README.md).
//
// One entry per body template. The command keeps everything of a template that it did not
// make and rebuilds its own part from the entry: the stop (TourTarget with its templates,
// switch parent, rig anchor and travel time), the features under "BodyRoot", the label,
// the turning "TourPivot" with the rig anchor, the body panel and the info window, and the
// models made of primitives. Positions are in scene units in the body instance's frame
// (which follows the tree node: world axes, unscaled); panel and window sizes in canvas
// pixels (a canvas pixel is one millimetre).
//
// Problems found on load (an entry without a body or a template, a body given twice, a
// feature or model without a name, a binding without an operation or with both or neither
// of a type and an object, a part without a mesh) are load errors naming the file and the
// entry.

#include "app/tour/TourActivateState.h"

#include "engine/assets/Asset.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace Engine {
class ReadContext;
}  // namespace Engine

// One handler bound to a feature's notification: a component of `type` put on the feature
// object, or the object of the template named `object` (whose operations are SceneObject's,
// SetActive and SetName, or those of its components).
struct TourBindingEntry {
    enum class Argument { None, Bool, Float, String };
    friend Engine::EnumNames<Argument> ReflectEnum(Argument) {
        return {{Argument::None, "None"}, {Argument::Bool, "Bool"}, {Argument::Float, "Float"},
                {Argument::String, "String"}};
    }

    std::string type;
    std::string object;
    std::string component;  // with `object`: the component type whose operation is bound; empty: the object
    std::string operation;
    Argument argument = Argument::None;
    bool boolValue = false;
    float floatValue = 0.0f;
    std::string stringValue;

    static void Reflect(Engine::TypeBuilder<TourBindingEntry>& type);
};

struct TourFeatureEntry {
    std::string name;  // the object "BodyRoot/Feature_" + name
    std::string titleKey;
    bool toggleable = true;
    TourActivateState onTourActivation = TourActivateState::KeepCurrent;
    TourActivateState onTourDeactivation = TourActivateState::KeepCurrent;
    TravellingAwakeAt travellingAwakeAt = TravellingAwakeAt::Start;
    bool overrideScale = false;
    float visualScaleFactor = 1.0f;
    // Objects of the template shown by the enable and hidden by the disable notification.
    std::vector<std::string> shows;
    std::vector<TourBindingEntry> onEnable;
    std::vector<TourBindingEntry> onDisable;
    std::vector<TourBindingEntry> onAwake;
    std::vector<TourBindingEntry> onSleep;

    static void Reflect(Engine::TypeBuilder<TourFeatureEntry>& type);
};

// One primitive of a model: a mesh asset with one material.
struct TourPartEntry {
    std::string mesh;      // "meshes/Box.asset.json"
    std::string material;  // "materials/Gold.asset.json"
    Engine::Vector3 position{0.0f};
    Engine::Vector3 eulerAngles{0.0f};  // degrees, z then x then y
    Engine::Vector3 scale{1.0f};

    static void Reflect(Engine::TypeBuilder<TourPartEntry>& type);
};

// A model made of primitives (a spacecraft, a marker on a surface).
struct TourModelEntry {
    std::string name;
    std::string parent;  // an object of the template (by name) it is put under; empty: the root
    bool active = true;
    Engine::Vector3 position{0.0f};
    Engine::Vector3 eulerAngles{0.0f};
    float scale = 1.0f;
    std::vector<TourPartEntry> parts;

    static void Reflect(Engine::TypeBuilder<TourModelEntry>& type);
};

struct TourStopEntry {
    std::string body;      // "Earth": the instance "AstroBody (Satellite (Earth))"
    std::string templatePath;
    std::string titleKey;  // the body's title (panel, window and label)
    std::string infoKey;   // the info window's text
    std::string infoWindow = "InfoWindow";  // its object name; "InfoWindow" + body when left so
    std::string panelName = "Panel";         // the panel's object name
    std::string focusMarker;                 // an empty object at the panel's centre, when named
    // A parent of the panel between "TourPivot" and the panel, at this pose in the pivot's
    // frame, when set; the panel keeps its place (its pose is given relative to the parent),
    // and what moves the panel in the parent's frame moves it from there.
    bool panelPlacement = false;
    Engine::Vector3 panelPlacementPosition{0.0f};
    Engine::Vector3 panelPlacementEulerAngles{0.0f};  // degrees, z then x then y
    float panelPlacementScale = 1.0f;                 // its uniform local scale
    std::string bodyTag;                     // put on the template's "Body"
    float travelTime = 10.0f;
    Engine::Vector3 anchor{0.0f};  // the rig anchor in the pivot's frame
    bool label = true;
    std::string labelTag = "Label";
    float labelAlpha = 1.0f;
    Engine::Vector3 labelPosition{0.0f};
    std::string topLabelTag;  // a second label, when set
    Engine::Vector3 topLabelPosition{0.0f};
    std::vector<TourFeatureEntry> features;
    std::vector<TourModelEntry> models;

    static void Reflect(Engine::TypeBuilder<TourStopEntry>& type);
};

class TourStopTable : public Engine::DataAsset {
public:
    std::string switchTemplate;       // the stops' featureTogglePrefab
    std::string descriptionTemplate;  // their featureTextPrefab
    std::vector<TourStopEntry> stops;

    // The problems of the table as texts naming the entry; none when it is sound.
    std::vector<std::string> Problems() const;

    void OnAfterLoad(Engine::ReadContext& context);

    static void Reflect(Engine::TypeBuilder<TourStopTable>& type);
};
