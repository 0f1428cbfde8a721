#pragma once
// What the two fly-by switches share: a jump of the simulation clock to a fixed fly-by
// instant, and one second later the player rig and the body's info window placed beside the
// body. BepiMercuryFlybyVisibilityToggle and BepiVenusFlybyVisibilityToggle give the values
// (Flyby) and hold the body field.
//
// Switch-on, Toggle(nextToggleValue):
//   1. nothing when the flag is false or the scene does not define the fly-by tag;
//   2. player = the first active object tagged "XRRig" when the scene defines that tag;
//   3. the instant text ("yyyyMMddHHmmss", invariant culture) is a wall-clock reading
//      without a zone: it is taken as the device's local time and converted to UTC by the
//      device's zone rules at that date (daylight saving included); currentTime = its days
//      since J2000 (UTC);
//   4. the tree is placed for the instant and the global control's clock takes it
//      (TimePanel::SetClock); the simulation speed stays;
//   5. the time panel's stepper follows the instant's UTC date (TimePanel::TimeSliderSync
//      with dateFormat);
//   6. the waiting routine starts on this component.
// Waiting routine: after 1 s of game time the active object named after the body instance,
// when there is one, becomes the body, and then the active info window of that name, when
// there is one, the info window; the rig's world position becomes the body's plus
// (0, 0, -3) (its rotation stays), the window's the body's plus (3.312, 0, -0.551) with the
// world rotation of the Euler angles (0, 59.302, 0) degrees. A missing body skips both
// placements, a missing rig or window its own; each writes a warning naming what is
// missing. The routine ends with its component or when the object goes inactive.
//
// Scene units throughout; the body's position is read when the second has passed, so the
// rig lands where the running clock has brought the body by then.

#include "app/astro/AstroTime.h"

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

#include <string>

namespace Engine {
class SceneObject;
}  // namespace Engine

class FlybyClockJump : public Engine::Component {
public:
    // The fixed values of one fly-by.
    struct Flyby {
        const char* tag;         // "Bepi_Mercury_flyby"
        const char* instant;     // "yyyyMMddHHmmss", device-local wall-clock time
        const char* bodyName;    // "AstroBody (Satellite (Mercury))"
        const char* windowName;  // "InfoWindowMercury"
    };
    static constexpr const char* InstantPattern = "yyyyMMddHHmmss";

    std::string dateFormat = "yyyy-MM-dd";  // pattern of the stepper's time-slider sync
    std::string timeFormat = "HH:mm:ssZ";   // carried beside it; no step uses it
    double currentTime = 0.0;               // the fly-by instant, days since J2000 (UTC)
    Engine::Ref<Engine::SceneObject> player;      // the player rig
    Engine::Ref<Engine::SceneObject> infoWindow;  // the body's info window

    // The switch-on handler (see above).
    void Toggle(bool nextToggleValue);

    // The instant of a wall-clock text in InstantPattern read in the device's zone; throws
    // Engine::FormatError when the text does not match.
    static Astro::AstroTime LocalInstant(const std::string& text);

protected:
    explicit FlybyClockJump(const Flyby& values) : flyby(values) {}
    // The body instance field of the concrete class ("mercury", "venus").
    virtual Engine::Ref<Engine::SceneObject>& Body() = 0;

private:
    Engine::Routine Waiter();
    void Place();

    Flyby flyby;
};
