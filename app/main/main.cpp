// solarsystem: the solar-system explorer.
//
//   solarsystem [--headless] [--frames N] [--screenshot FILE.png] [--size WxH]
//               [--device headset|phone] [--scene NAME] [--input FILE]
//
// Opens the scene NAME of the build list (default "Menu", build index 0). Headless runs draw
// offscreen and need no display; see engine/runtime/Runner.h. The environment variable
// SOLAR_ASSETS names the folder of the app's assets (default: the source tree's assets/).
//
// Exit status: 0 done; 1 the run failed (every error is printed; none aborts the app);
// 2 a usage error.

#include "engine/runtime/Runner.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

constexpr const char* kEnvironmentHelp =
    "environment:\n"
    "  SOLAR_ASSETS DIR    the folder of the app's assets (default " SOLAR_ASSET_ROOT ")\n";

int Run(int argc, char** argv) {
    Engine::RunnerOptions options;
    std::string error;
    if (!Engine::ParseCommandLine(argc, argv, options, error)) {
        std::cerr << "solarsystem: " << error << "\n" << Engine::RunnerUsage("solarsystem") << kEnvironmentHelp;
        return 2;
    }
    if (options.help) {
        std::cout << Engine::RunnerUsage("solarsystem") << kEnvironmentHelp;
        return 0;
    }
    if (options.scene.empty()) options.scene = "Menu";

    // The app's assets: SOLAR_ASSETS when set, else the source tree's assets folder.
    const char* fromEnvironment = std::getenv("SOLAR_ASSETS");
    const bool given = fromEnvironment != nullptr && *fromEnvironment != '\0';
    options.assetRoot = given ? fromEnvironment : SOLAR_ASSET_ROOT;
    std::error_code ignored;
    if (!std::filesystem::is_directory(options.assetRoot, ignored)) {
        std::cerr << "solarsystem: the asset root " << options.assetRoot << " does not exist"
                  << (given ? " (it is the folder that SOLAR_ASSETS names)" : "") << "\n";
        return 1;
    }
    Engine::Runner runner(options, "Solar System");
    return runner.Run({});
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "solarsystem: " << error.what() << "\n";
    } catch (...) {
        std::cerr << "solarsystem: an unknown error\n";
    }
    return 1;
}
