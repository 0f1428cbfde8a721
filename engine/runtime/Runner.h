#pragma once
// The application runner: makes the world and its render system, lets the app set up its
// scene, runs the frame loop and writes the picture.
//
// Headless (--headless): draws offscreen through EGL at the given size for a number of
// frames (1 unless --frames says otherwise), each one fixed time step long.
// Window: opens a window and runs with real frame time until it is closed (or --frames
// frames have run), handing the window's keyboard and mouse state to the world's input
// system every frame. Without a display (no DISPLAY or WAYLAND_DISPLAY) it draws headless
// instead, for --frames frames (default 120), writes the picture (default
// solarsystem.png) and says where.
// Without OpenGL a headless run without --screenshot goes on with the null back end.
//
// The world gets, in this order, the render system with its canvas drawing, the input system
// (a headset unless --device phone), the audio system (the sound device in a window, else the
// null device) and, when the options name an asset root, an asset store and a scene
// manager over the root's build list, and the root becomes the one that shaders and other
// resources are read from (Resources::SetAssetRoot); then `scene` is loaded and setup runs.
// They are taken down before the world.

#include "engine/render/RenderSystem.h"
#include "engine/runtime/RunnerOptions.h"
#include "engine/scene/World.h"

#include <functional>
#include <string>

namespace Engine {

class InputSystem;

// Fits the desktop simulator to the main camera's view (its field of view) and, with
// startReach, puts the simulated hand's reach at the camera's distance from the world's
// origin, so that a drag carries the world about as far as the cursor moves. The runner
// does this after the setup (with the reach) and before every frame; nothing without a
// main camera.
void AimDesktopSimulator(InputSystem& input, bool startReach);

class Runner {
public:
    using Setup = std::function<bool(World& world, const RunnerOptions& options)>;

    explicit Runner(RunnerOptions options, std::string title = "Solar System");

    // Runs the app; setup finishes the scene (false stops the run with exit code 1); it may
    // be empty.
    // Returns the process exit code.
    int Run(const Setup& setup);

    // Frames drawn by the last Run, and the picture it wrote (empty when none).
    int FramesRun() const { return framesRun; }
    const std::string& WrittenPicture() const { return writtenPicture; }
    // What drew the frames ("null", or the OpenGL version and surface).
    const std::string& Graphics() const { return graphics; }

    static constexpr int kDefaultNoDisplayFrames = 120;
    static constexpr const char* kDefaultPicture = "solarsystem.png";

private:
    RunnerOptions options;
    std::string title;
    int framesRun = 0;
    std::string writtenPicture;
    std::string graphics;
};

}  // namespace Engine
