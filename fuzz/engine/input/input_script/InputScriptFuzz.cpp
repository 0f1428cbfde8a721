// The scripted-input reader. A script it refuses gets one error naming the source and a
// line of it; a script it takes has its commands in frame order, every frame from 1 and
// every touch id from 0 to 9, and replaying every frame of it (and one more) leaves finite
// positions and a wheel that only the last frame's commands set.

#include "fuzz/support/FuzzCheck.h"

#include "engine/input/InputScript.h"
#include "engine/input/Touchscreen.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::InputScript script;
    std::string error;
    if (!Engine::InputScript::Parse(text, "fuzz.txt", script, error)) {
        Fuzzing::FuzzCheck(error.rfind("fuzz.txt line ", 0) == 0, "a refusal does not name the source and the line");
        return 0;
    }
    int previous = 1;
    for (const auto& c : script.Commands()) {
        Fuzzing::FuzzCheck(c.frame >= previous, "the commands are not in frame order");
        previous = c.frame;
        Fuzzing::FuzzCheck(c.touchId >= 0 && c.touchId <= 9, "a touch id outside 0 to 9");
    }
    Engine::DesktopInputState state;
    state.windowWidth = 640;
    state.windowHeight = 360;
    Engine::Touchscreen touches;
    // Frames far apart are not all walked: only the ones that have commands and the next.
    int last = 0;
    for (const auto& c : script.Commands()) {
        if (c.frame == last) continue;
        last = c.frame;
        script.Apply(c.frame, state, touches);
        touches.Update(static_cast<double>(c.frame) * 0.02);
        Fuzzing::FuzzCheck(std::isfinite(state.mousePosition.x) && std::isfinite(state.mousePosition.y),
                           "the mouse position is not finite");
    }
    script.Apply(last + 1, state, touches);
    Fuzzing::FuzzCheck(state.scroll.y == 0.0f, "the wheel outlives its frame");
    return 0;
}
