// solarsystem: the solar-system explorer.
//
//   solarsystem [--headless] [--frames N] [--screenshot FILE.png] [--size WxH]
//               [--device headset|phone] [--scene NAME]
//
// Opens the scene NAME of the build list (default "SolarSystemScene"). Headless runs draw
// offscreen and need no display; see engine/runtime/Runner.h.

#include "engine/runtime/Runner.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// The app's assets: SOLAR_ASSETS when set, else the source tree's assets folder.
std::string AssetRoot() {
    const char* fromEnvironment = std::getenv("SOLAR_ASSETS");
    return fromEnvironment != nullptr && *fromEnvironment != '\0' ? fromEnvironment : SOLAR_ASSET_ROOT;
}

}  // namespace

int main(int argc, char** argv) {
    Engine::RunnerOptions options;
    std::string error;
    if (!Engine::ParseCommandLine(argc, argv, options, error)) {
        std::cerr << "solarsystem: " << error << "\n" << Engine::RunnerUsage("solarsystem");
        return 2;
    }
    if (options.help) {
        std::cout << Engine::RunnerUsage("solarsystem");
        return 0;
    }
    if (options.scene.empty()) options.scene = "SolarSystemScene";
    options.assetRoot = AssetRoot();
    Engine::Runner runner(options, "Solar System");
    return runner.Run({});
}
