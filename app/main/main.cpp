// solarsystem: the solar-system explorer.
//
//   solarsystem --headless --frames N     run N frames without a window and exit

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

namespace {

struct Options {
    bool headless = false;
    int frames = -1;
};

int Usage() {
    std::cerr << "usage: solarsystem [--headless] [--frames N]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            long n = std::strtol(argv[++i], &end, 10);
            if (end == nullptr || *end != '\0' || n < 0 || n > 100000000) return Usage();
            options.frames = static_cast<int>(n);
        } else {
            return Usage();
        }
    }
    Engine::World world;
    world.CreateScene("Empty", -1);
    int frames = options.frames < 0 ? 1 : options.frames;
    for (int f = 0; f < frames && !world.QuitRequested(); ++f) world.Step();
    world.Quit();
    return 0;
}
