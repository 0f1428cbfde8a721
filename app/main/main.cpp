// solarsystem: the solar-system explorer.
//
//   solarsystem [--headless] [--frames N] [--screenshot FILE.png] [--size WxH]
//               [--device headset|phone] [--scene NAME]
//
// Headless runs draw offscreen and need no display; see engine/runtime/Runner.h.

#include "app/main/PreviewScene.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runner.h"

#include <iostream>
#include <string>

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
    Engine::Runner runner(options, "Solar System");
    return runner.Run([](Engine::World& world, const Engine::RunnerOptions& opts) {
        // Until scenes load from files, every run shows the preview scene.
        if (!opts.scene.empty()) Engine::Log::Warning("Scene \"" + opts.scene + "\" is not loaded yet: showing the preview");
        BuildPreviewScene(world, opts.width, opts.height);
        return true;
    });
}
