/*
 * Builds a stop's switches and description from the features found below it, then drives those
 * same features whenever the stop is entered or left. Awake fills the feature list, which
 * SetTourActive later walks, so building has to come before the first activation; Start relies on
 * that when it puts the stop in its inactive state. Each activation change ends by rewriting
 * overlays found by tag across the world, which all stops share, so the most recent call decides
 * how they look.
 */
#include "app/tour/TourTarget.h"

#include "app/astro/AstroSatelliteSystem.h"
#include "app/language/LanguageTextUpdater.h"
#include "app/tour/DataLayerSelection.h"
#include "app/tour/FeatureToggleText.h"
#include "app/tour/TourFeature.h"
#include "app/tour/TourOverlays.h"

#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

#include <array>

namespace {

// This name and those below are compared for exact equality with the topmost ancestor's name, so a
// renamed body instance matches none of them and is treated as an ordinary stop.
constexpr const char* kTopSpotJupiterStop = "AstroBody (Satellite (TopSpotJupiter))";
constexpr std::array<const char*, 4> kGalileanStops = {
    "AstroBody (Satellite (Io))", "AstroBody (Satellite (Europa))", "AstroBody (Satellite (Callisto))",
    "AstroBody (Satellite (Ganymede))"};
constexpr float kGalileanLabelScale = 0.02f;

// The name of the topmost ancestor (the body instance).
const std::string& RootName(const Engine::SceneObject& object) {
    const Engine::SceneObject* root = &object;
    while (root->ParentObject() != nullptr) root = root->ParentObject();
    return root->Name();
}

}  // namespace

void TourTarget::Reflect(Engine::TypeBuilder<TourTarget>& type) {
    type.Field("featureTogglePrefab", &TourTarget::featureTogglePrefab)
        .Field("featureTextPrefab", &TourTarget::featureTextPrefab)
        .Field("featureToggleParent", &TourTarget::featureToggleParent)
        .Field("features", &TourTarget::features)
        .Field("rigTransform", &TourTarget::rigTransform)
        .Field("travelTime", &TourTarget::travelTime)
        .Field("tourRootSystem", &TourTarget::tourRootSystem)
        .Field("tourScaleOverride", &TourTarget::tourScaleOverride)
        .Operation("BuildTourUI", &TourTarget::BuildTourUI)
        .Operation("SetVisualScale", &TourTarget::SetVisualScale);
}

ENGINE_REGISTER_COMPONENT(TourTarget);

std::string TourTarget::DescriptionKey(const std::string& titleKey) {
    static constexpr std::string_view kName = ".name";
    static constexpr std::string_view kText = ".text";
    std::string key = titleKey;
    // The search resumes behind the inserted text: in "earth.name.name" the first match at 5 is
    // replaced and the next search starts at 10, giving "earth.text.text". A key without ".name"
    // comes back unchanged, and the match is on characters, so "a.names" becomes "a.texts".
    for (size_t at = key.find(kName); at != std::string::npos; at = key.find(kName, at + kText.size())) {
        key.replace(at, kName.size(), kText);
    }
    return key;
}

void TourTarget::Awake() { BuildTourUI(); }

void TourTarget::Start() {
    // The body instance comes into the scene after the language manager's start-up
    // announcement: its texts take the current language here, before the first frame.
    for (Language::LanguageTextUpdater* text :
         GetSceneObject().GetComponentsInChildren<Language::LanguageTextUpdater>(true)) {
        text->UpdateString();
    }
    // Gives each feature its onTourDeactivation state with no travel delay, and sets the overlays
    // for the first time.
    SetTourActive(false, 0.0f);
}

void TourTarget::BuildTourUI() {
    // Clearing first keeps a repeated build from listing features twice. The list is filled before
    // the early return below, so a stop without switches still drives its features in
    // SetTourActive.
    features.clear();
    for (TourFeature* feature : GetSceneObject().GetComponentsInChildren<TourFeature>()) features.emplace_back(feature);

    Engine::Transform* parent = featureToggleParent.Get();
    if (!featureTogglePrefab || parent == nullptr) return;

    // The loop reads the child count afresh each round, so destruction must be immediate; a
    // deferred one would leave the count unchanged and the loop would not end. Three children go
    // in the order 2, 1, 0.
    while (parent->ChildCount() > 0) {
        Engine::SceneObject& last = parent->GetChild(parent->ChildCount() - 1).GetSceneObject();
        GetSceneObject().GetWorld().DestroyImmediate(&last);
    }

    // Sits on the parent itself, so it survives the clearing above. It may be null: the switches
    // are then still built, and the warning comes at the end.
    FeatureToggleText* toggleText = parent->GetSceneObject().GetComponent<FeatureToggleText>();
    for (const Engine::Ref<TourFeature>& ref : features) {
        TourFeature* feature = ref.Get();
        // A feature that is not toggleable only goes without a switch; it stays in the list and
        // still follows the stop's activation.
        if (feature == nullptr || !feature->toggleable) continue;
        Engine::SceneObject& toggle = Engine::Instantiate(featureTogglePrefab, parent);
        if (auto* selection = toggle.GetComponent<DataLayerSelection>()) {
            selection->feature = feature;
            selection->featureToggleText = toggleText;
            selection->entry = DescriptionKey(feature->titleKey);
            selection->tourTarget = this;
        } else {
            Engine::Log::Warning("Instantiated featureTogglePrefab does not have is not have DataLayerSelection");
        }
        if (auto* label = toggle.GetComponent<Language::LanguageTextUpdater>()) {
            if (Engine::Text* text = label->text.Get()) text->SetText(feature->titleKey);
            // The key has to be in place before UpdateString, which takes no argument.
            label->entry = feature->titleKey;
            label->UpdateString();
        } else {
            Engine::Log::Warning("Instantiated featureTogglePrefab does not have is not have LanguageTextUpdater");
        }
    }

    if (!featureTextPrefab) {
        Engine::Log::Warning("Tour stop " + GetSceneObject().Name() + " has no description template");
        return;
    }
    // As a child of the same parent, the description is destroyed by the next build too, so the
    // reference in toggleText must be set again each time.
    Engine::SceneObject& description = Engine::Instantiate(featureTextPrefab, parent);
    if (toggleText != nullptr) {
        toggleText->text = &description;
    } else {
        Engine::Log::Warning("Tour stop " + GetSceneObject().Name() + ": the switch parent " + parent->GetSceneObject().Name() +
                             " has no FeatureToggleText");
    }
}

void TourTarget::SetTourActive(bool active, float stopTravelTime) {
    // A feature's notification may change the hierarchy: walk a copy.
    const std::vector<Engine::Ref<TourFeature>> walk = features;
    // A notification bound to BuildTourUI, for instance, would clear and refill the member list in
    // the middle of this loop.
    for (const Engine::Ref<TourFeature>& ref : walk) {
        TourFeature* feature = ref.Get();
        if (feature == nullptr) continue;
        feature->SetFeatureAwake(active, stopTravelTime);
        feature->ApplyState(active ? feature->onTourActivation : feature->onTourDeactivation);
    }
    // Comes after the loop so that the overlay values win where a feature's notification touched
    // the same objects.
    SetStopOverlays();
    TourOverlays::HideMissionOverlays(GetSceneObject().GetWorld());
}

// Takes no active flag: leaving Io also hides Jupiter, and it is the following call for the new
// stop that shows it again.
void TourTarget::SetStopOverlays() const {
    using namespace TourOverlays;
    const Engine::World& world = GetSceneObject().GetWorld();
    Engine::SceneObject* jupiter = First(world, "Body_Jupiter");
    Engine::SceneObject* jupiterLabel = First(world, "Label_Jupiter");
    Engine::SceneObject* topSpotLabel = First(world, "Label_Jupiter_TopSpot");
    const std::vector<Engine::SceneObject*> galileanOrbits = All(world, "Orbit_Galilean");
    const std::vector<Engine::SceneObject*> galileanLabels = All(world, "Label_Galilean");

    // The ordinary look is written first and the branches below override it for particular stops;
    // the reverse order would undo them.
    SetRendererEnabled(jupiter, true);
    ResetEarthAndMoonScale(world);
    SetLocalScale(jupiter, Engine::Vector3(1.0f));
    for (Engine::SceneObject* orbit : galileanOrbits) SetLineEnabled(orbit, false);
    for (Engine::SceneObject* label : galileanLabels) {
        SetAlpha(label, 0.0f);
        SetLabelScale(label, 0.0f);
    }
    SetAlpha(topSpotLabel, 0.0f);
    SetLabelScale(topSpotLabel, 0.0f);

    const std::string& stop = RootName(GetSceneObject());
    if (stop == kTopSpotJupiterStop) {
        for (Engine::SceneObject* orbit : galileanOrbits) SetLineEnabled(orbit, true);
        for (Engine::SceneObject* label : galileanLabels) {
            SetAlpha(label, 1.0f);
            SetLabelScale(label, kGalileanLabelScale);
        }
        SetRendererEnabled(jupiter, false);
        // Scale 0 also collapses whatever hangs below Jupiter in the hierarchy, which switching
        // off one renderer need not do.
        SetLocalScale(jupiter, Engine::Vector3(0.0f));
    }
    for (const char* moon : kGalileanStops) {
        // Compares characters, not pointers. The names are distinct, so at most one round acts,
        // and the Galilean orbits and labels stay hidden from the reset above.
        if (stop != moon) continue;
        SetRendererEnabled(jupiter, false);
        SetLocalScale(jupiter, Engine::Vector3(0.0f));
        SetAlpha(jupiterLabel, 0.0f);
        SetLabelScale(jupiterLabel, 0.0f);
    }
}

void TourTarget::SetVisualScale(float scaleFactor) {
    AstroSatelliteSystem* root = tourRootSystem.Get();
    if (!tourScaleOverride.enableOverrides || root == nullptr) return;
    // The factor multiplies only the body scale: an override of 2 with a factor of 1.5 passes 3,
    // while the system scale goes through as it is.
    root->SetVisualScale(tourScaleOverride.tourRootBodyScaleOverride * scaleFactor, true,
                         tourScaleOverride.tourRootSystemScaleOverride);
}
