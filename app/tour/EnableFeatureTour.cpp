/*
 * Carries out a feature step when its object is enabled: the switches of one body's panel are set,
 * the texts are refreshed if need be, and a focus object is chosen from a fixed table. The result
 * is held in feature and travelling, which Update reads each frame to turn the rig a little
 * further. Switching and turning are independent, so a step without a focus row still sets its
 * panel. Both depend on exact object names, in the scene and in the table.
 */
#include "app/tour/EnableFeatureTour.h"

#include "app/language/LanguageManager.h"
#include "app/ui/SwitchList.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <array>

namespace {

using Focus = EnableFeatureTour::Focus;

constexpr const char* kGlobalsName = "Globals";

// A pair without a row, such as Mercury with number 1, has no focus. In a row with anyOtherNumber
// set, the number column is not read. Two bodies may share a focus name, as Uranus and Neptune do
// with "Voyager2". The names must equal those of the scene objects, because they are looked up by
// name.
constexpr std::array<Focus, 27> kFocus{{
    {"AstroBody (Satellite (TopSpot))", 0, false, "TourInfoWindowTopSpot"},
    {"AstroBody (Satellite (TopSpot))", 0, true, "HiddenDataLayerWindowTopSpot"},
    {"AstroBody (Satellite (Sun))", 0, false, "InfoWindowSun"},
    {"AstroBody (Satellite (Sun))", 1, false, "SolarOrbiter"},
    {"AstroBody (Satellite (Mercury))", 0, false, "InfoWindowMercury"},
    {"AstroBody (Satellite (Mercury))", 2, false, "BepiMPO"},
    {"AstroBody (Satellite (Venus))", 0, false, "InfoWindowVenus"},
    {"AstroBody (Satellite (Venus))", 1, false, "VenusExpress"},
    {"AstroBody (Satellite (Earth))", 0, false, "InfoWindowEarth"},
    {"AstroBody (Satellite (Earth))", 1, false, "Kirra4"},
    {"AstroBody (Satellite (Mars))", 0, false, "InfoWindowMars"},
    {"AstroBody (Satellite (Mars))", 1, false, "PerseveranceRover"},
    {"AstroBody (Satellite (Jupiter))", 0, false, "InfoWindowJupiter"},
    {"AstroBody (Satellite (Jupiter))", 1, false, "JUICE-probe"},
    {"AstroBody (Satellite (Io))", 0, false, "InfoWindowIo"},
    {"AstroBody (Satellite (Europa))", 0, false, "InfoWindowEuropa"},
    {"AstroBody (Satellite (Ganymede))", 0, false, "InfoWindowGanymede"},
    {"AstroBody (Satellite (Callisto))", 0, false, "InfoWindowCallisto"},
    {"AstroBody (Satellite (Saturn))", 0, false, "InfoWindowSaturn"},
    {"AstroBody (Satellite (Saturn))", 1, false, "CassiniHuygens"},
    {"AstroBody (Satellite (Uranus))", 0, false, "InfoWindowUranus"},
    {"AstroBody (Satellite (Uranus))", 1, false, "Voyager2"},
    {"AstroBody (Satellite (Neptune))", 0, false, "InfoWindowNeptune"},
    {"AstroBody (Satellite (Neptune))", 1, false, "Voyager2"},
    {"AstroBody (Satellite (67P))", 0, false, "InfoWindow67P"},
    {"AstroBody (Satellite (67P))", 1, false, "Philae"},
    {"AstroBody (Satellite (67P))", 2, false, "Rosetta"},
}};

}  // namespace

void EnableFeatureTour::Reflect(Engine::TypeBuilder<EnableFeatureTour>& type) {
    type.Field("targetName", &EnableFeatureTour::targetName)
        .Field("featureNum", &EnableFeatureTour::featureNum)
        .Field("playerRig", &EnableFeatureTour::playerRig)
        .Operation("StopTravelling", &EnableFeatureTour::StopTravelling);
}

ENGINE_REGISTER_COMPONENT(EnableFeatureTour);

std::span<const Focus> EnableFeatureTour::FocusTable() { return kFocus; }

const Focus* EnableFeatureTour::FindFocus(std::string_view target, int32_t number) {
    for (const Focus& row : kFocus) {
        if (row.targetName != target) continue;
        // For TopSpot with number 3 the first row fails, as 3 is not 0, and the second matches, as
        // it takes any number but 0. The first match wins, so overlapping rows would make the
        // result depend on their order.
        if (row.anyOtherNumber ? number != 0 : number == row.featureNum) return &row;
    }
    return nullptr;
}

void EnableFeatureTour::OnEnable() {
    // The refresh comes after the clicks, so it also covers texts that the switches' handlers have
    // just changed. A refresh that gives up early does not keep the focus from being picked.
    if (SwitchPanel()) ReapplyLanguage();
    PickFocus();
}

bool EnableFeatureTour::SwitchPanel() const {
    const std::vector<SwitchList::Entry> list = SwitchList::All();
    int32_t number = 0;
    SwitchList::ForEach(list, [&](Levrin::ToggleButton& toggle) {
        if (!SwitchList::BelongsTo(toggle, targetName)) return;
        // Only switches of this panel advance the count, so featureNum is a position within the
        // panel and not within the whole list. Reordering the panel's switches changes which one a
        // step turns on.
        ++number;
        toggle.SetInteraction(true);
        const bool wanted = number == featureNum;
        // A click flips the switch, so one already in the wanted state must be left alone. With
        // states on, off, off and featureNum 2, the first is clicked off, the second on, and the
        // third is not touched, provided no handler changes the others.
        if (toggle.IsOn() != wanted) toggle.Click();
    });
    bool anyOn = false;
    // Looks at the whole list without the targetName filter, so a switch left on in another body's
    // panel also counts.
    SwitchList::ForEach(list, [&anyOn](const Levrin::ToggleButton& toggle) { anyOn = anyOn || toggle.IsOn(); });
    return anyOn;
}

void EnableFeatureTour::ReapplyLanguage() const {
    Engine::SceneObject* globals = GetSceneObject().GetWorld().Find(kGlobalsName);
    LanguageManager* manager = globals != nullptr ? globals->GetComponent<LanguageManager>() : nullptr;
    if (manager == nullptr) {
        Engine::Log::Warning("EnableFeatureTour on " + GetSceneObject().Name() + ": no active object '" + kGlobalsName +
                             "' with a LanguageManager; the texts are not refreshed");
        return;
    }
    // Only these three names are recognised; with any other current language nothing is applied
    // again.
    for (const char* language : {"english", "finnish", "swedish"}) {
        if (LanguageManager::currentLanguage == language) manager->ChangeLanguage(language);
    }
}

void EnableFeatureTour::PickFocus() {
    const Focus* row = FindFocus(targetName, featureNum);
    if (row == nullptr) return;
    Engine::SceneObject* focus = GetSceneObject().GetWorld().Find(row->focusName);
    if (focus == nullptr) {
        Engine::Log::Warning("EnableFeatureTour on " + GetSceneObject().Name() + ": no active object named '" +
                             std::string(row->focusName) + "'; the rig keeps its focus");
        return;
    }
    // Only a warning, without a return: the focus is still set and travelling still becomes true,
    // so a rig assigned later starts turning.
    if (!playerRig) {
        Engine::Log::Warning("EnableFeatureTour on " + GetSceneObject().Name() +
                             ": no player rig is set; the rig does not turn");
    }
    feature = focus;
    travelling = true;
}

void EnableFeatureTour::Update() {
    if (!travelling) return;
    // Both references are resolved every frame, so losing the rig or the focus pauses the turn
    // without clearing travelling.
    Engine::Transform* rig = playerRig.Get();
    const Engine::SceneObject* focus = feature.Get();
    if (rig == nullptr || focus == nullptr) return;
    const Engine::Vector3 d = focus->GetTransform().Position() - rig->Position();
    // With the rig exactly at the focus there is no direction to look in, so the rotation is left
    // as it is for this frame.
    if (glm::dot(d, d) <= 0.0f) return;
    const Engine::Quaternion target = Engine::Rotation::LookRotation(d, Engine::Vectors::up);
    // At 50 frames per second the fraction is 0.02, so a rig 90 degrees off turns 1.8 degrees in
    // the first frame and less in each later one; about 36% of the angle remains after a second.
    // The cap keeps a frame longer than a second from overshooting.
    const float fraction = std::min(rotationSpeed * Engine::Time::DeltaTime(), 1.0f);
    rig->SetRotation(Engine::Rotation::Slerp(rig->Rotation(), target, fraction));
}
