/*
 * Moves the simulation to a fixed fly-by instant in two stages. Toggle sets the clock and the time
 * panel at once, then starts a routine that calls Place after the delay. Place resolves the body
 * and window by name and positions the rig and window relative to the body, using the player
 * reference that Toggle refreshed.
 */
#include "app/layers/FlybyClockJump.h"

#include "app/ui/SwitchList.h"
#include "app/ui/TimePanel.h"

#include "engine/base/CultureInfo.h"
#include "engine/base/DateTimeFormat.h"
#include "engine/core/Log.h"
#include "engine/core/Rotation.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

constexpr const char* kRigTag = "XRRig";
const Engine::Vector3 kRigOffset{0.0f, 0.0f, -3.0f};
const Engine::Vector3 kWindowOffset{3.312f, 0.0f, -0.551f};
const Engine::Vector3 kWindowEuler{0.0f, 59.302f, 0.0f};

}  // namespace

// For example, "20211002023400" parses to 2021-10-02 02:34:00; on a device two hours ahead of UTC
// the instant is 00:34:00 UTC, so the result depends on the device's zone.
Astro::AstroTime FlybyClockJump::LocalInstant(const std::string& text) {
    // Unspecified kind: AstroTime reads it as the device's wall-clock time.
    return Astro::AstroTime(
        Engine::DateTimeFormat::ParseExact(text, InstantPattern, Engine::CultureInfo::Invariant()));
}

void FlybyClockJump::Toggle(bool nextToggleValue) {
    if (!nextToggleValue || !SwitchList::DoesTagExist(flyby.tag)) return;
    // When the scene lacks the rig tag, the player reference already stored is kept.
    if (SwitchList::DoesTagExist(kRigTag)) player = GetSceneObject().GetWorld().FindWithTag(kRigTag);
    currentTime = LocalInstant(flyby.instant).t;
    TimePanel::SetClock(currentTime);
    TimePanel::TimeSliderSync(Astro::AstroTime(currentTime), dateFormat, *this);
    StartRoutine(Waiter());
}

Engine::Routine FlybyClockJump::Waiter() {
    co_await Engine::WaitForSeconds(1.0f);
    Place();
}

void FlybyClockJump::Place() {
    const Engine::World& world = GetSceneObject().GetWorld();
    // The window is looked up only once the body is found. A failed lookup leaves the stored
    // reference in place, so a body or window assigned in the scene can still be used below.
    if (Engine::SceneObject* found = world.Find(flyby.bodyName)) {
        Body() = found;
        if (Engine::SceneObject* window = world.Find(flyby.windowName)) infoWindow = window;
    }
    const Engine::SceneObject* body = Body().Get();
    if (body == nullptr) {
        Engine::Log::Warning(ToString() + ": no body \"" + flyby.bodyName +
                             "\" to fly by; the rig and the info window stay where they are");
        return;
    }
    // With the body at (10, 0, 5), the rig goes to (10, 0, 2) and the window to (13.312, 0,
    // 4.449). The offsets are along world axes and ignore the body's rotation.
    const Engine::Vector3 at = body->GetTransform().Position();
    if (Engine::SceneObject* rig = player.Get()) {
        rig->GetTransform().SetPosition(at + kRigOffset);
    } else {
        Engine::Log::Warning(ToString() + ": no player rig (tag \"" + kRigTag + "\") to place beside \"" +
                             flyby.bodyName + "\"");
    }
    if (Engine::SceneObject* window = infoWindow.Get()) {
        window->GetTransform().SetPosition(at + kWindowOffset);
        window->GetTransform().SetRotation(Engine::Rotation::Euler(kWindowEuler));
    } else {
        Engine::Log::Warning(ToString() + ": no info window \"" + flyby.windowName + "\" to place beside \"" +
                             flyby.bodyName + "\"");
    }
}
