#pragma once
// Frame time of the current world.

namespace Engine {

class Time {
public:
    static float DeltaTime();          // scaled frame time, seconds
    static float UnscaledDeltaTime();  // real frame time, seconds
    static float FixedDeltaTime();     // the fixed time step, seconds
    static void SetFixedDeltaTime(float seconds);
    static double TimeSinceStart();    // scaled, seconds
    static double UnscaledTime();      // seconds
    static float TimeScale();
    static int FrameCount();
};

}  // namespace Engine
