// The interface of "SolarSystemScene" loaded from its file, past its first 300 frames, with
// the time panel shown (the "Menu" action):
//   BM_InterfacePartOfAFrame   CPU side with the null back end: the badges' visibility, the
//                              billboards, the panel's clock texts, and the canvas drawing
//                              (placing, collecting, the null back end's records of the
//                              interface's draws). Goal: under 50 microseconds. The counters
//                              show the text layouts, glyph renders and mesh builds per frame:
//                              none in a frame where no text changed (the panel's clock text
//                              changes once per simulated second it shows).
//   BM_InterfaceFrameOpenGL    one whole frame of the scene and its interface, headless
//                              OpenGL at 1280 x 720, until the rasteriser is done. Goal: under
//                              25 milliseconds.

#include "app/astro/GlobalControl.h"
#include "app/ui/GlobalUIHandler.h"
#include "app/ui/OverlayIcon.h"
#include "app/ui/WorldSpaceUI.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

#if SOLAR_HAVE_GL
#include "engine/render/gl/GlDevice.h"
#endif

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Engine;

// Loads the scene, runs its first 300 frames and shows the time panel.
bool OpenScene(World& world, SceneManager& scenes, benchmark::State& state) {
    if (!scenes.LoadScene("SolarSystemScene")) {
        state.SkipWithError("SolarSystemScene did not load");
        return false;
    }
    world.StepFrames(300, world.GetClock().fixedDeltaTime);
    GlobalControl* control = GlobalControl::Instance();
    if (control == nullptr || !control->globalUI) {
        state.SkipWithError("no time panel");
        return false;
    }
    control->globalUI->SetActive(true);
    world.StepFrames(2, world.GetClock().fixedDeltaTime);
    return true;
}

struct TextWork {
    uint64_t layouts = 0;
    size_t glyphs = 0;
};

TextWork CountTextWork(World& world) {
    TextWork work;
    for (Text* text : world.FindObjectsOfType<Text>()) {
        work.layouts += text->LayoutRuns();
        if (GlyphAtlas* atlas = text->Atlas()) work.glyphs += atlas->RenderedCount();  // shared atlases count once per text
    }
    return work;
}

void BM_InterfacePartOfAFrame(benchmark::State& state) {
    World world;
    InputSystem input(world);
    AssetStore store(SOLAR_ASSET_ROOT);
    NullBackend backend;
    RenderSystem render(world, backend);
    CanvasSystem canvases(world, render);
    SceneManager scenes(world, store, BuildList::Load(store));
    if (!OpenScene(world, scenes, state)) return;

    const std::vector<OverlayIcon*> badges = world.FindObjectsOfType<OverlayIcon>();
    const std::vector<WorldSpaceUI*> labels = world.FindObjectsOfType<WorldSpaceUI>();
    const std::vector<GlobalUIHandler*> panels = world.FindObjectsOfType<GlobalUIHandler>();
    Camera* camera = Camera::Main();
    if (camera == nullptr) {
        state.SkipWithError("no main camera");
        return;
    }
    CameraView view;
    view.camera = camera;
    std::vector<DrawItem> items;
    const int width = render.TargetWidth();
    const int height = render.TargetHeight();
    const TextWork before = CountTextWork(world);
    size_t meshBuilds = 0;
    size_t draws = 0;
    for (auto _ : state) {
        for (OverlayIcon* badge : badges) badge->Update();
        for (WorldSpaceUI* label : labels) label->LateUpdate();
        for (GlobalUIHandler* panel : panels) panel->Update();
        backend.BeginFrame(width, height, {});
        canvases.PrepareFrame(width, height);
        items.clear();
        canvases.AddCameraItems(*camera, items);
        backend.DrawCamera(view, items);
        canvases.DrawOverlay(backend, width, height);
        backend.EndFrame();
        meshBuilds += canvases.MeshesBuilt();
        draws += canvases.GraphicsDrawn();
    }
    const TextWork after = CountTextWork(world);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["draws"] = static_cast<double>(draws) / frames;
    state.counters["meshBuilds"] = static_cast<double>(meshBuilds) / frames;
    state.counters["layouts"] = static_cast<double>(after.layouts - before.layouts) / frames;
    state.counters["glyphRenders"] = static_cast<double>(after.glyphs - before.glyphs) / frames;
}
BENCHMARK(BM_InterfacePartOfAFrame)->Unit(benchmark::kMicrosecond);

#if SOLAR_HAVE_GL
void BM_InterfaceFrameOpenGL(benchmark::State& state) {
    GlDevice device;
    std::string error;
    if (!CreateHeadlessGlDevice(1280, 720, device, error)) {
        state.SkipWithError(("no headless OpenGL: " + error).c_str());
        return;
    }
    {
        World world;
        InputSystem input(world);
        AssetStore store(SOLAR_ASSET_ROOT);
        RenderSystem render(world, *device.backend, 1280, 720);
        std::unique_ptr<CanvasSystem> canvases;
        if (state.range(0) != 0) canvases = std::make_unique<CanvasSystem>(world, render);
        SceneManager scenes(world, store, BuildList::Load(store));
        if (!OpenScene(world, scenes, state)) return;
        for (auto _ : state) {
            world.Step();
            device.backend->Finish();
        }
        state.counters["interfaceDraws"] = canvases ? static_cast<double>(canvases->GraphicsDrawn()) : 0.0;
    }
}
// Argument 1: with the interface (the goal); 0: the scene alone, for comparison.
BENCHMARK(BM_InterfaceFrameOpenGL)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);
#endif

}  // namespace
