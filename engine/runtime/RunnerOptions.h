#pragma once
// The application runner's command line.
//
//   --headless            draw offscreen (EGL), no window, no display needed
//   --frames N            stop after N frames (headless default 1; a window runs until closed)
//   --screenshot FILE     write the last frame as a PNG picture
//   --size WxH            picture or window size in pixels (default 1280x720)
//   --device headset|phone  which device the desktop stands in for (default headset)
//   --scene NAME          the scene of the build list to open (the app gives the default)
//   --input FILE          replay the scripted desktop input of FILE (engine/input/InputScript.h)
//   --help                print the usage and exit

#include <string>

namespace Engine {

struct RunnerOptions {
    bool headless = false;
    int frames = -1;  // -1: the mode's default
    std::string screenshot;
    int width = 1280;
    int height = 720;
    std::string device = "headset";
    std::string scene;
    std::string inputScript;
    bool help = false;
    // Not on the command line: the folder of the app's assets. When it is set the runner
    // opens it (an asset store and a scene manager over its build list) and loads `scene`.
    std::string assetRoot;
};

// False with error set (naming the argument) for an unknown or malformed argument.
bool ParseCommandLine(int argc, const char* const* argv, RunnerOptions& out, std::string& error);
std::string RunnerUsage(const std::string& program);

}  // namespace Engine
