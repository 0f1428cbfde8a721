/*
 * Times one step of a looping tour and hands over to the following step by a fixed table. Enabling
 * the component queues the travel and the handover and sets the countdown; Update only moves the
 * displayed number, so the queued EndIntro, not timeLeft, ends the step. EndIntro looks up the row
 * for the active step, runs its action and passes the next name to TourStepActions::ActivateOnly.
 * The steps share their list and the lap count through GlobalControl, while the references found
 * by Start belong to each component.
 */
#include "app/tour/IntroControllerTourScene.h"

#include "app/astro/GlobalControl.h"
#include "app/layers/MoonOverlay.h"
#include "app/layers/VisibilitySwitches.h"
#include "app/rig/PlanetBase.h"
#include "app/shell/DelayedInvoke.h"
#include "app/tour/TourFeature.h"

#include "engine/assets/Reflect.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/CultureInfo.h"
#include "engine/base/NumberFormat.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

#include <array>

namespace {

constexpr const char* kClass = "IntroControllerTourScene";
// The text object must carry exactly this name and exist when Start runs; otherwise TimerText
// stays empty and the countdown runs without being shown.
constexpr const char* kTimerTextName = "TimerText";

using Successor = IntroControllerTourScene::Successor;
using RowAction = IntroControllerTourScene::RowAction;

// Each row's next step is the current step of the following row; the last leads back to row 2.
constexpr std::array<Successor, 62> kSuccessors{{
    {"Intro", "AstroBody (Satellite (TopSpot))", "TopSpot"},
    {"TopSpot", "AstroBody (Satellite (TopSpot))", "TopSpotFeature1"},
    {"TopSpotFeature1", "AstroBody (Satellite (TopSpot))", "TopSpotFeature2"},
    {"TopSpotFeature2", "AstroBody (Satellite (TopSpot))", "TopSpotFeature3"},
    {"TopSpotFeature3", "AstroBody (Satellite (TopSpot))", "TopSpot-Sun"},
    {"TopSpot-Sun", "AstroBody (Satellite (Sun))", "Sun", RowAction::OrbitsAndLabelsOff},
    {"Sun", "AstroBody (Satellite (Sun))", "SunFeature1"},
    {"SunFeature1", "AstroBody (Satellite (Sun))", "SunFeature3"},
    {"SunFeature3", "AstroBody (Satellite (Sun))", "SunFeature4"},
    {"SunFeature4", "AstroBody (Satellite (Sun))", "Sun-Mercury"},
    {"Sun-Mercury", "AstroBody (Satellite (Mercury))", "Mercury"},
    {"Mercury", "AstroBody (Satellite (Mercury))", "MercuryFeature1"},
    {"MercuryFeature1", "AstroBody (Satellite (Mercury))", "MercuryFeature2"},
    {"MercuryFeature2", "AstroBody (Satellite (Mercury))", "MercuryFeature3"},
    {"MercuryFeature3", "AstroBody (Satellite (Mercury))", "MercuryFeature6"},
    {"MercuryFeature6", "AstroBody (Satellite (Mercury))", "MercuryFeature7"},
    {"MercuryFeature7", "AstroBody (Satellite (Mercury))", "Mercury-Venus"},
    {"Mercury-Venus", "AstroBody (Satellite (Venus))", "Venus"},
    {"Venus", "AstroBody (Satellite (Venus))", "VenusFeature1"},
    {"VenusFeature1", "AstroBody (Satellite (Venus))", "VenusFeature3"},
    {"VenusFeature3", "AstroBody (Satellite (Venus))", "Venus-Earth"},
    {"Venus-Earth", "AstroBody (Satellite (Earth))", "Earth"},
    {"Earth", "AstroBody (Satellite (Earth))", "EarthFeature1"},
    {"EarthFeature1", "AstroBody (Satellite (Earth))", "EarthFeature2"},
    {"EarthFeature2", "AstroBody (Satellite (Earth))", "EarthFeature3"},
    {"EarthFeature3", "AstroBody (Satellite (Earth))", "EarthFeature4"},
    {"EarthFeature4", "AstroBody (Satellite (Earth))", "EarthFeature5"},
    {"EarthFeature5", "AstroBody (Satellite (Earth))", "Earth-Mars"},
    {"Earth-Mars", "AstroBody (Satellite (Mars))", "Mars"},
    {"Mars", "AstroBody (Satellite (Mars))", "MarsFeature1"},
    {"MarsFeature1", "AstroBody (Satellite (Mars))", "MarsFeature2"},
    {"MarsFeature2", "AstroBody (Satellite (Mars))", "MarsFeature3"},
    {"MarsFeature3", "AstroBody (Satellite (Mars))", "MarsFeature4"},
    {"MarsFeature4", "AstroBody (Satellite (Mars))", "Mars-Jupiter"},
    {"Mars-Jupiter", "AstroBody (Satellite (Jupiter))", "Jupiter"},
    {"Jupiter", "AstroBody (Satellite (Jupiter))", "JupiterFeature1"},
    {"JupiterFeature1", "AstroBody (Satellite (Jupiter))", "Jupiter-TopSpotJupiter"},
    {"Jupiter-TopSpotJupiter", "AstroBody (Satellite (TopSpotJupiter))", "TopSpotJupiter"},
    {"TopSpotJupiter", "AstroBody (Satellite (TopSpotJupiter))", "TopSpotJupiter-Io"},
    {"TopSpotJupiter-Io", "AstroBody (Satellite (Io))", "Io"},
    {"Io", "AstroBody (Satellite (Io))", "Io-Europa"},
    {"Io-Europa", "AstroBody (Satellite (Europa))", "Europa"},
    {"Europa", "AstroBody (Satellite (Europa))", "Europa-Ganymede"},
    {"Europa-Ganymede", "AstroBody (Satellite (Ganymede))", "Ganymede"},
    {"Ganymede", "AstroBody (Satellite (Ganymede))", "Ganymede-Callisto"},
    {"Ganymede-Callisto", "AstroBody (Satellite (Callisto))", "Callisto"},
    {"Callisto", "AstroBody (Satellite (Callisto))", "Callisto-Saturn"},
    {"Callisto-Saturn", "AstroBody (Satellite (Saturn))", "Saturn"},
    {"Saturn", "AstroBody (Satellite (Saturn))", "SaturnFeature1"},
    {"SaturnFeature1", "AstroBody (Satellite (Saturn))", "Saturn-Uranus"},
    {"Saturn-Uranus", "AstroBody (Satellite (Uranus))", "Uranus"},
    {"Uranus", "AstroBody (Satellite (Uranus))", "UranusFeature1"},
    {"UranusFeature1", "AstroBody (Satellite (Uranus))", "Uranus-Neptune"},
    {"Uranus-Neptune", "AstroBody (Satellite (Neptune))", "Neptune"},
    {"Neptune", "AstroBody (Satellite (Neptune))", "NeptuneFeature1"},
    {"NeptuneFeature1", "AstroBody (Satellite (Neptune))", "Neptune-67P"},
    {"Neptune-67P", "AstroBody (Satellite (67P))", "67P"},
    {"67P", "AstroBody (Satellite (67P))", "67PFeature1"},
    {"67PFeature1", "AstroBody (Satellite (67P))", "67PFeature2"},
    {"67PFeature2", "AstroBody (Satellite (67P))", "67PFeature3"},
    {"67PFeature3", "AstroBody (Satellite (67P))", "67P-TopSpot"},
    {"67P-TopSpot", "AstroBody (Satellite (TopSpot))", "TopSpot", RowAction::OrbitsAndLabelsOnAndNextLap},
}};

}  // namespace

// The strings are the names that scene data is stored and bound under, so renaming one cuts
// existing scenes off from it. timeLeft and the references are left out because they are set again
// at run time.
void IntroControllerTourScene::Reflect(Engine::TypeBuilder<IntroControllerTourScene>& type) {
    type.Field("disabledObjects", &IntroControllerTourScene::disabledObjects)
        .Field("enabledObjects", &IntroControllerTourScene::enabledObjects)
        .Field("introDuration", &IntroControllerTourScene::introDuration)
        .Field("waitUntilTravel", &IntroControllerTourScene::waitUntilTravel)
        .Field("firstDestinationName", &IntroControllerTourScene::firstDestinationName)
        .Field("simSpeed", &IntroControllerTourScene::simSpeed)
        .Operation("StartIntro", &IntroControllerTourScene::StartIntro)
        .Operation("EndIntro", &IntroControllerTourScene::EndIntro)
        .Operation("StartTravel", &IntroControllerTourScene::StartTravel)
        .Operation("OrbitToggle_Changed", &IntroControllerTourScene::OrbitToggle_Changed)
        .Operation("LabelToggle_Changed", &IntroControllerTourScene::LabelToggle_Changed)
        .Operation("MoonToggle_Changed", &IntroControllerTourScene::MoonToggle_Changed);
}

ENGINE_REGISTER_COMPONENT(IntroControllerTourScene);

// The span views a constant of static lifetime, so callers may keep it, and the row pointers of
// FindSuccessor, for as long as the program runs.
std::span<const Successor> IntroControllerTourScene::SuccessorTable() { return kSuccessors; }

// Both keys must match in full: "Sun" with "AstroBody (Satellite (Sun))" gives the row leading to
// "SunFeature1", while "Sun" with the Mercury destination gives nullptr. A step object whose
// stored destination differs from its row therefore has no successor.
const Successor* IntroControllerTourScene::FindSuccessor(std::string_view currentStep,
                                                         std::string_view ownDestination) {
    for (const Successor& row : kSuccessors) {
        if (row.currentStep == currentStep && row.ownDestination == ownDestination) return &row;
    }
    return nullptr;
}

// With this pattern 12.4 gives "12", 12.5 gives "13" and -0.3 gives "0". The input may be
// negative, because Update does not stop at zero.
std::string IntroControllerTourScene::CountdownText(float seconds) {
    return Engine::FormatNumber(seconds, "0", Engine::CultureInfo::Current());
}

// With the default values the travel starts 40 s after activation and the step ends at 50 s, which
// leaves 10 s for the travel and the arrival.
void IntroControllerTourScene::OnEnable() {
    // The lambda holds a bare this, so it relies on the queued call being dropped when this
    // component is deactivated.
    DelayedInvoke::Invoke(*this, [this] { EndIntro(); }, introDuration);
    DelayedInvoke::Invoke(*this, [this] { StartTravel(); }, waitUntilTravel);
    // If Start has not run yet, TimerText is still empty here; the value is kept in timeLeft and
    // first appears with the next Update.
    StartIntro();
}

// Resolves the scene references once. A later change of firstDestinationName alters the table
// lookup in EndIntro, which reads the name afresh, but not the destination that StartTravel uses.
void IntroControllerTourScene::Start() {
    Engine::World& world = GetSceneObject().GetWorld();
    if (Engine::SceneObject* timer = world.Find(kTimerTextName)) TimerText = timer->GetComponent<Engine::Text>();
    // Both results are kept because later calls need them: StartTravel takes the destination, and
    // EndIntro sets the feature's state back.
    const TourStepActions::FirstStart found = TourStepActions::StartTimedStep(
        *this, kClass, simSpeed, firstDestinationName, disabledObjects, enabledObjects);
    firstDestination = found.destination;
    transitionFeature = found.transitionFeature;
    audioSource = GetComponent<Engine::AudioSource>();
}

// A step set to 50 s shows "37" after 12.6 s, as 37.4 is left.
void IntroControllerTourScene::Update() {
    timeLeft -= Engine::Time::DeltaTime();
    ShowCountdown();
}

// Reads the duration from the step list instead of its own field because EndIntro calls this on
// the step that has just ended. If that step lasted 50 s and the one now active lasts 30 s, the
// countdown must restart at 30.
void IntroControllerTourScene::StartIntro() {
    float duration = 0.0f;
    if (GlobalControl* control = GlobalControl::Instance()) {
        for (const Engine::Ref<Engine::SceneObject>& entry : control->autotourObjects) {
            const Engine::SceneObject* object = entry.Get();
            // Empty list entries and inactive steps do not count.
            if (object == nullptr || !object->ActiveSelf()) continue;
            // There is no break, so a later active step overrides an earlier one: active steps of
            // 15 s and 50 s, in that order, give 50. An active object without this component
            // leaves the value found so far.
            if (const auto* step = object->GetComponent<IntroControllerTourScene>()) duration = step->introDuration;
        }
    }
    timeLeft = duration;
    ShowCountdown();
}

void IntroControllerTourScene::ShowCountdown() const {
    if (Engine::Text* text = TimerText.Get()) text->SetText(CountdownText(timeLeft));
}

// The order matters: the current step is read while it is still active, the row's action runs
// before the switch, and the countdown restarts only once the next step is active.
void IntroControllerTourScene::EndIntro() {
    // The two lists name the state their objects have during the step, so ending it applies the
    // opposite to each.
    TourStepActions::SetActiveAll(disabledObjects, true);
    TourStepActions::SetActiveAll(enabledObjects, false);

    // Stays empty when there is no active step or no matching row.
    std::string next;
    if (const Engine::SceneObject* current = TourStepActions::CurrentStep()) {
        // The step name comes from the list and the destination from this component. If another
        // step is the first active one, the pair usually fits no row.
        if (const Successor* row = FindSuccessor(current->Name(), firstDestinationName)) {
            next = std::string(row->nextStep);
            // There is no default case, so compilers that check enum switches can point out an
            // action added without handling.
            switch (row->action) {
                case RowAction::None: break;
                // Most rows end here and leave the orbit lines and labels as they are.
                case RowAction::OrbitsAndLabelsOff:
                    OrbitToggle_Changed(false);
                    LabelToggle_Changed(false);
                    break;
                case RowAction::OrbitsAndLabelsOnAndNextLap:
                    OrbitToggle_Changed(true);
                    LabelToggle_Changed(true);
                    // The lap closes when "67P-TopSpot" ends. "Intro" lies outside the loop, so a
                    // full lap is the 61 steps of rows 2 to 62.
                    if (GlobalControl* control = GlobalControl::Instance()) ++control->tourCalculator;
                    break;
            }
        }
    }
    // This normally deactivates the object that owns this component; the remaining lines still
    // run, as part of the same call.
    TourStepActions::ActivateOnly(next);
    StartIntro();
    // Reverts the Deactivate applied at the first start. The reference is empty when no feature
    // was found or Start has not run.
    if (TourFeature* feature = transitionFeature.Get()) feature->onTourActivation = TourActivateState::Activate;
}

void IntroControllerTourScene::StartTravel() { TourStepActions::StartTravel(*this, kClass, firstDestination.Get()); }

// Serves both the scene's switch and the row actions in EndIntro, so a change here affects the
// tour as well. It acts on the whole world, not just on this step's objects.
void IntroControllerTourScene::OrbitToggle_Changed(bool newValue) {
    VisibilitySwitches::Orbits(GetSceneObject().GetWorld(), newValue);
}

void IntroControllerTourScene::LabelToggle_Changed(bool newValue) {
    VisibilitySwitches::Labels(GetSceneObject().GetWorld(), newValue);
}

// No row action calls this; it is registered for the scene to bind by name.
void IntroControllerTourScene::MoonToggle_Changed(bool newValue) {
    MoonOverlay::Toggle(GetSceneObject().GetWorld(), newValue, true);
}
