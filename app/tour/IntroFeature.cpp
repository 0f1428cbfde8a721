/*
 * Runs one step of a ten-row planet succession that advances by itself. OnEnable prepares a switch
 * and queues EndIntro on each activation, while Start resolves the references once. EndIntro reads
 * the active step, logs the lookup and lets TourStepActions::ActivateOnly switch to the result,
 * whose own OnEnable queues the next handover.
 */
#include "app/tour/IntroFeature.h"

#include "app/astro/GlobalControl.h"
#include "app/rig/PlanetBase.h"
#include "app/shell/DelayedInvoke.h"
#include "app/tour/TourFeature.h"
#include "app/ui/SwitchList.h"

#include "engine/assets/Reflect.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/CultureInfo.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <array>

namespace {

constexpr const char* kClass = "IntroFeature";

using Step = IntroFeature::Step;

// Row 10 leads back to row 2: the succession circles the planets.
constexpr std::array<Step, 10> kSteps{{
    {"Intro", "AstroBody (Satellite (Sun))", "Sun-Mercury"},
    {"Sun-Mercury", "AstroBody (Satellite (Mercury))", "Mercury-Venus"},
    {"Mercury-Venus", "AstroBody (Satellite (Venus))", "Venus-Earth"},
    {"Venus-Earth", "AstroBody (Satellite (Earth))", "Earth-Mars"},
    {"Earth-Mars", "AstroBody (Satellite (Mars))", "Mars-Jupiter"},
    {"Mars-Jupiter", "AstroBody (Satellite (Jupiter))", "Jupiter-Saturn"},
    {"Jupiter-Saturn", "AstroBody (Satellite (Saturn))", "Saturn-Uranus"},
    {"Saturn-Uranus", "AstroBody (Satellite (Uranus))", "Uranus-Neptune"},
    {"Uranus-Neptune", "AstroBody (Satellite (Neptune))", "Neptune-Sun"},
    {"Neptune-Sun", "AstroBody (Satellite (Sun))", "Sun-Mercury"},
}};

}  // namespace

void IntroFeature::Reflect(Engine::TypeBuilder<IntroFeature>& type) {
    type.Field("disabledObjects", &IntroFeature::disabledObjects)
        .Field("enabledObjects", &IntroFeature::enabledObjects)
        .Field("introDuration", &IntroFeature::introDuration)
        .Field("firstDestinationName", &IntroFeature::firstDestinationName)
        .Field("simSpeed", &IntroFeature::simSpeed)
        .Operation("EndIntro", &IntroFeature::EndIntro)
        .Operation("StartTravel", &IntroFeature::StartTravel);
}

ENGINE_REGISTER_COMPONENT(IntroFeature);

std::span<const Step> IntroFeature::StepTable() { return kSteps; }

// "Neptune-Sun" with the Sun destination gives "Sun-Mercury". "Sun-Mercury" with the Sun
// destination gives the empty text, because row 2 expects Mercury.
std::string IntroFeature::NextStep(std::string_view currentStep, std::string_view ownDestination) {
    for (const Step& row : kSteps) {
        if (row.currentStep == currentStep && row.ownDestination == ownDestination) return std::string(row.nextStep);
    }
    return {};
}

void IntroFeature::OnEnable() {
    const std::string sunPanel = SwitchList::BodyInstanceName("Sun");
    for (const SwitchList::Entry& entry : SwitchList::All()) {
        Levrin::ToggleButton* toggle = entry.Get();
        // Empty entries and switches of other panels are passed over before anything is changed.
        if (toggle == nullptr || !SwitchList::BelongsTo(*toggle, sunPanel)) continue;
        // Unlocking comes first, so that the click below meets a switch that accepts interaction.
        toggle->SetInteraction(true);
        // A click on a switch that is already on would turn it off, hence the test.
        if (!toggle->IsOn()) toggle->Click();
        // Stops at the first match even if it needed no click, which leaves further switches of
        // the panel untouched.
        break;
    }
    DelayedInvoke::Invoke(*this, [this] { EndIntro(); }, introDuration);
}

// The rig is turned before the destination is looked up, so a missing destination does not prevent
// the turn.
void IntroFeature::Start() {
    camOffset = TourStepActions::TurnRigToStart(*this, kClass);
    const TourStepActions::FirstStart found = TourStepActions::StartTimedStep(
        *this, kClass, simSpeed, firstDestinationName, disabledObjects, enabledObjects);
    firstDestination = found.destination;
    transitionFeature = found.transitionFeature;
    audioSource = GetComponent<Engine::AudioSource>();
}

// Only the log and the lookup depend on an active step; the object lists, the switch of steps and
// the feature are handled either way.
void IntroFeature::EndIntro() {
    TourStepActions::SetActiveAll(disabledObjects, true);
    TourStepActions::SetActiveAll(enabledObjects, false);

    std::string next;
    if (const Engine::SceneObject* current = TourStepActions::CurrentStep()) {
        const GlobalControl* control = GlobalControl::Instance();
        // The speed is read for the log only, and 0 stands in when there is no GlobalControl.
        const float speed = control != nullptr ? control->simulationSpeed : 0.0f;
        Engine::Log::Info("======");
        Engine::Log::Info("simulation speed: " + Engine::NumberToString(speed, Engine::CultureInfo::Current()));
        Engine::Log::Info("objectName: " + current->Name());
        Engine::Log::Info("firstDestinationName: " + firstDestinationName);
        // The lookup must precede ActivateOnly, after which a different step is current.
        next = NextStep(current->Name(), firstDestinationName);
        Engine::Log::Info("nextObject: " + next);
    }
    TourStepActions::ActivateOnly(next);
    if (TourFeature* feature = transitionFeature.Get()) feature->onTourActivation = TourActivateState::Activate;
}

void IntroFeature::StartTravel() { TourStepActions::StartTravel(*this, kClass, firstDestination.Get()); }
