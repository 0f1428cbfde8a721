#pragma once
// A body's tour stop, on the root of every body template.
//
// Creation (inside the instantiation of the body, before the tree's node renames the
// instance and hands it tourRootSystem and tourScaleOverride): BuildTourUI.
// 1. features = every TourFeature on this object and its descendants that sits on an
//    active object, in hierarchy order (parent before children, children in order).
// 2. Without featureTogglePrefab or featureToggleParent nothing more is built.
// 3. Every child of featureToggleParent is destroyed at once, the last first, so building
//    again gives the same children.
// 4. For each switchable feature in order: the switch template is instantiated as the last
//    child of the parent (its stored local placement kept). The DataLayerSelection on the
//    new root gets the feature, the parent's FeatureToggleText, the description key (the
//    title key with every ".name" replaced by ".text") and this stop; the
//    LanguageTextUpdater on the new root gets the title key as its text and its key, then
//    refreshes. A root without either gets the warning "Instantiated featureTogglePrefab
//    does not have is not have DataLayerSelection" (or "... LanguageTextUpdater"); the
//    switch is still built.
// 5. The description template is instantiated last and becomes the text of the parent's
//    FeatureToggleText. A missing description template or FeatureToggleText is a scene
//    error: a warning names the stop, and the switches work without a description.
//
// Activation (SetTourActive, called by the tour controller with the new stop's travel time
// for the previous stop, false, and the new one, true): each feature schedules its wake or
// sleep and raises the notification its activation or deactivation state asks for; then,
// whatever the flag, the overlays around the stop are set (by tag: "Body_Earth",
// "Body_Moon", "Body_Jupiter", "Label_Jupiter", "Label_Jupiter_TopSpot" the first object
// each, "Orbit_Galilean" and "Label_Galilean" all of them):
//   Jupiter's renderer on; the Earth, the Moon and Jupiter at local scale 1; every Galilean
//   orbit line off, every Galilean label alpha 0 and label scale 0; Jupiter's top-spot label
//   alpha 0 and label scale 0; at the stop "AstroBody (Satellite (TopSpotJupiter))" the
//   Galilean orbits on, their labels alpha 1 and label scale 0.02, and Jupiter's renderer
//   off at local scale 0; at the stops of Io, Europa, Callisto and Ganymede Jupiter's
//   renderer off at local scale 0 and its label alpha 0 and label scale 0;
// and the mission overlays are hidden (TourOverlays::HideMissionOverlays). In a travel the
// new stop's call comes last and decides.
//
// Before the first frame every stop refreshes the localised texts of its body instance
// (which comes into the scene after the language manager's start-up announcement), then
// calls SetTourActive(false, 0). The engine runs these steps in the order the stops were
// created, which is the order of the solar-system tree (pre-order, children in list
// order): the last stop of the tree decides the overlays at the start. In the solar-system scenes that is "AstroBody (Satellite (TopSpot))", so the
// scene starts as at any ordinary stop: Jupiter shown, the Galilean orbits and labels and
// the mission overlays hidden.
//
// SetVisualScale(f): with tourScaleOverride.enableOverrides and a tourRootSystem,
// tourRootSystem.SetVisualScale(tourRootBodyScaleOverride x f, true,
// tourRootSystemScaleOverride); otherwise nothing.

#include "app/tour/TourBodyScaling.h"

#include "engine/assets/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string>
#include <vector>

class AstroSatelliteSystem;
class TourFeature;

namespace Engine {
class Template;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

class TourTarget : public Engine::Component {
public:
    Engine::AssetRef<Engine::Template> featureTogglePrefab;  // instantiated once per switchable feature
    Engine::AssetRef<Engine::Template> featureTextPrefab;    // the description, instantiated once
    // Parent of the switches and of the description; carries the stop's FeatureToggleText.
    Engine::Ref<Engine::Transform> featureToggleParent;
    std::vector<Engine::Ref<TourFeature>> features;  // filled on creation
    // The rig anchor: the point the player rig glides to. Its parent is turned to face the
    // body during the glide.
    Engine::Ref<Engine::Transform> rigTransform;
    float travelTime = 10.0f;  // seconds of game time
    // The tree node that instantiated this body; written by the node on creation.
    Engine::Ref<AstroSatelliteSystem> tourRootSystem;
    // The body's tour scale override; written by the node on creation.
    TourBodyScaling tourScaleOverride;

    void BuildTourUI();
    void SetTourActive(bool active, float stopTravelTime);
    void SetVisualScale(float scaleFactor);

    // The description key of a title key: every ".name" replaced by ".text".
    static std::string DescriptionKey(const std::string& titleKey);

    void Awake() override;
    void Start() override;

    // Stored fields: featureTogglePrefab, featureTextPrefab, featureToggleParent, features,
    // rigTransform, travelTime, tourRootSystem, tourScaleOverride; scene-bound: BuildTourUI,
    // SetVisualScale.
    static void Reflect(Engine::TypeBuilder<TourTarget>& type);

private:
    void SetStopOverlays() const;
};
