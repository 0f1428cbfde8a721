/*
 * Forwards each static call to the clock of the current world, so a world must exist; the frame
 * values are those World::Step wrote at the start of the frame, and SetFixedDeltaTime writes
 * straight into that clock.
 */
#include "engine/scene/Time.h"

#include "engine/scene/World.h"

namespace Engine {

float Time::DeltaTime() { return World::Current().GetClock().deltaTime; }
float Time::UnscaledDeltaTime() { return World::Current().GetClock().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return World::Current().GetClock().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { World::Current().GetClock().fixedDeltaTime = seconds; }
double Time::TimeSinceStart() { return World::Current().GetClock().time; }
double Time::UnscaledTime() { return World::Current().GetClock().unscaledTime; }
float Time::TimeScale() { return World::Current().GetClock().timeScale; }
int Time::FrameCount() { return World::Current().GetClock().frameCount; }

}  // namespace Engine
