/*
 * Turns the parsed options into one complete run: picks a graphics device, builds the world and
 * its systems on it, steps frames until something ends the loop, then saves a picture if one is
 * wanted. Device creation falls back in steps, from window to offscreen to a null back end, and
 * the outcome decides how frames are timed and where input comes from. The device is declared
 * outside the scope that holds the world and its systems, so it outlives everything that draws
 * through it. A setup failure without a fallback returns 1 at once, while a failed picture only
 * changes the exit code.
 */
#include "engine/runtime/Runner.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/Diagnostics.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlAudio.h"
#include "engine/core/Log.h"
#include "engine/input/DesktopInput.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/Resources.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/PointerInputModule.h"

#if SOLAR_HAVE_GL
#include "engine/render/gl/GlDevice.h"
#endif

#include <glm/geometric.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

namespace Engine {

namespace {

// Members are destroyed in reverse order, so the back end goes before the surface it draws on. The
// surface stays empty with the null back end, which is why callers test it before use.
struct Output {
    std::unique_ptr<RenderSurface> surface;
    std::unique_ptr<RenderBackend> backend;
};

// An offscreen (EGL) or window (GLFW) device.
bool MakeDevice(bool window, const std::string& title, int width, int height, Output& out, std::string& error) {
#if SOLAR_HAVE_GL
    // The device is built in a local and moved out only on success, so a failed window attempt
    // leaves the output empty for the offscreen attempt that follows.
    GlDevice device;
    if (window) {
        if (!DisplayAvailable()) {
            error = "no display (DISPLAY is not set)";
            return false;
        }
        if (!CreateWindowGlDevice(title, width, height, device, error)) return false;
    } else if (!CreateHeadlessGlDevice(width, height, device, error)) {
        return false;
    }
    out.surface = std::move(device.surface);
    out.backend = std::move(device.backend);
    return true;
#else
    (void)window;
    (void)title;
    (void)width;
    (void)height;
    (void)out;
    error = "this build has no OpenGL back end";
    return false;
#endif
}

// Ctrl+Q leaves the app.
bool QuitKeys(const DesktopInputState& state) {
    return state.Key(Key::Q) && (state.Key(Key::LeftCtrl) || state.Key(Key::RightCtrl));
}

std::string Absolute(const std::string& path) {
    // The error_code form keeps a failed lookup of the current directory from throwing; the path
    // is then reported as it was given.
    std::error_code ec;
    const auto full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

// The window app plays through the machine's sound device; headless runs, and a machine
// without one, through the null device.
std::unique_ptr<AudioBackend> MakeAudioDevice(bool window) {
    if (window) {
        std::string error;
        if (auto device = OpenOpenAlDevice("", error)) return device;
        Log::Warning("No sound (" + error + "): the app runs silently");
    }
    return std::make_unique<NullAudioBackend>();
}

}  // namespace

void AimDesktopSimulator(InputSystem& input, bool startReach) {
    const Camera* head = Camera::Main();
    if (head == nullptr) return;
    input.Simulator().viewFieldOfView = head->fieldOfView;
    if (startReach) input.Simulator().SetReach(glm::length(head->GetTransform().Position()));
}

Runner::Runner(RunnerOptions runnerOptions, std::string windowTitle)
    : options(std::move(runnerOptions)), title(std::move(windowTitle)) {}

int Runner::Run(const Setup& setup) {
    // Cleared first, so a run that fails early does not report the frames or picture of an earlier
    // one.
    framesRun = 0;
    writtenPicture.clear();
    bool headless = options.headless;
    int frames = options.frames;
    std::string picture = options.screenshot;

    Output gfx;
    std::string error;
    InputScript script;
    const bool scripted = !options.inputScript.empty();
    // The script is loaded before any device is made, so a bad script fails without a window
    // appearing.
    if (scripted && !InputScript::Load(options.inputScript, script, error)) {
        Log::Error(error);
        return 1;
    }
    if (!headless && !MakeDevice(true, title, options.width, options.height, gfx, error)) {
        // Without --frames the count goes from -1 to 120 here, so the headless default of 1 below
        // no longer applies; --frames 5 stays 5. The picture name is never empty after this, so if
        // offscreen drawing fails too, the run ends with an error instead of reaching the null
        // back end.
        headless = true;
        if (frames < 0) frames = kDefaultNoDisplayFrames;
        if (picture.empty()) picture = kDefaultPicture;
        Log::Warning("Cannot open a window (" + error + "): drawing " + std::to_string(frames) +
                     " frames headless instead");
    }
    if (headless) {
        if (frames < 0) frames = 1;
        if (!gfx.backend && !MakeDevice(false, title, options.width, options.height, gfx, error)) {
            if (!picture.empty()) {
                Log::Error("Cannot draw offscreen for " + picture + ": " + error);
                return 1;
            }
            Log::Warning("Cannot draw offscreen (" + error + "): running with the null back end");
            gfx.backend = std::make_unique<NullBackend>();
        }
    }
    graphics = gfx.backend->Describe() + (gfx.surface ? ", " + gfx.surface->Describe() : std::string());

    int exitCode = 0;
    {
        World world;
        // A window may not have the size that was asked for, so its own size is used; the other
        // modes take the requested one.
        const int width = gfx.surface && gfx.surface->IsWindow() ? gfx.surface->Width() : options.width;
        const int height = gfx.surface && gfx.surface->IsWindow() ? gfx.surface->Height() : options.height;
        RenderSystem renderSystem(world, *gfx.backend, width, height);
        CanvasSystem canvasSystem(world, renderSystem);
        InputSystem input(world);
        // Any device name other than phone selects headset mode.
        input.SetHeadsetMode(options.device != "phone");
        PointerInputModule pointers(world);
        AudioSystem audio(world, MakeAudioDevice(gfx.surface && gfx.surface->IsWindow()));
        std::unique_ptr<AssetStore> store;
        std::unique_ptr<SceneManager> scenes;
        if (!options.assetRoot.empty()) {
            // Shaders and resources come from the same root as the scenes and data.
            Resources::SetAssetRoot(options.assetRoot);
            store = std::make_unique<AssetStore>(options.assetRoot);
            // An exception from reading the build list or making the manager becomes exit code 1
            // instead of leaving Run.
            try {
                scenes = std::make_unique<SceneManager>(world, *store, BuildList::Load(*store));
            } catch (const std::exception& e) {
                Log::Error(std::string("Cannot open the build list: ") + e.what());
                return 1;
            }
            // A successful load is not enough: the active scene must also carry the requested
            // name. An empty name loads nothing and leaves the scene to setup.
            if (!options.scene.empty() && (!scenes->LoadScene(options.scene) || scenes->ActiveSceneName() != options.scene)) {
                Log::Error("The scene \"" + options.scene + "\" could not be loaded");
                return 1;
            }
        }
        if (setup && !setup(world, options)) {
            Log::Error("The scene could not be set up");
            return 1;
        }

        const bool window = gfx.surface && gfx.surface->IsWindow();
        // Done after loading and setup, since either may provide the main camera. The reach is set
        // only here, so later camera movement does not change it; the loop refreshes just the
        // field of view.
        AimDesktopSimulator(input, true);
        DesktopInputState desktop;
        DesktopInputState scriptedState;
        // Scripted input starts with the cursor in the middle of the picture, at (640, 360) for
        // 1280x720. The state is kept across frames, so the script changes it step by step.
        scriptedState.windowWidth = width;
        scriptedState.windowHeight = height;
        scriptedState.mousePosition = {static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
        auto last = std::chrono::steady_clock::now();
        // A negative count means no limit. With --frames 0 the body never runs, so asking for a
        // picture as well ends in exit code 1.
        while (!world.QuitRequested() && (frames < 0 || framesRun < frames)) {
            AimDesktopSimulator(input, false);
            if (window) {
                gfx.surface->PollEvents();
                if (gfx.surface->ShouldClose()) break;
                gfx.surface->ReadInput(desktop);
            }
            if (scripted) {
                // A script replaces the window's keyboard and mouse, but the window size still
                // follows the real window.
                if (window) {
                    scriptedState.windowWidth = desktop.windowWidth;
                    scriptedState.windowHeight = desktop.windowHeight;
                }
                // Script frames count from 1, while framesRun is still 0 during the first pass.
                script.Apply(framesRun + 1, scriptedState, input.Touches());
                input.SubmitDesktopInput(scriptedState);
            } else if (window) {
                input.SubmitDesktopInput(desktop);
            }
            // Tested before the step, so the frame in which the keys are seen is neither run nor
            // counted. A script can leave this way too.
            if (QuitKeys(scripted ? scriptedState : desktop)) {
                Log::Info("Ctrl+Q: leaving");
                break;
            }
            if (window) {
                // Follows a resize before the step, so the frame is drawn at the window's current
                // size.
                renderSystem.SetTargetSize(gfx.surface->Width(), gfx.surface->Height());
                const auto now = std::chrono::steady_clock::now();
                // Real frame time, capped so that a stall does not jump the simulation.
                const float dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, 0.1f);
                // Takes the real time, not the capped one: after a stall of 2 s the world advances
                // 0.1 s and the other 1.9 s are dropped, not caught up later.
                last = now;
                world.Step(dt);
            } else {
                world.Step();
            }
            ++framesRun;
        }

        // The picture is read while the render system still exists and before the world quits.
        if (!picture.empty()) {
            Image image;
            if (framesRun == 0 || !renderSystem.ReadPixels(image)) {
                Log::Error("No picture to write to " + picture + ": no frame was drawn");
                exitCode = 1;
            } else if (!WritePng(image, picture, error)) {
                Log::Error(error);
                exitCode = 1;
            } else {
                writtenPicture = Absolute(picture);
                Log::Info("Wrote " + writtenPicture + " (" + std::to_string(image.width) + "x" +
                          std::to_string(image.height) + ", frame " + std::to_string(framesRun) + ")");
            }
        }
        // Quits while the systems are still alive; the end of the scope then destroys them in
        // reverse order, with the world last.
        world.Quit();
    }
    return exitCode;
}

}  // namespace Engine
