// The pointer pass of a frame in "SolarSystemScene" loaded from its file, past its first
// 300 frames, with the time panel shown: the pointer input module's step with the mouse and
// both simulated controllers (the right one aimed through the cursor at a badge, the left
// one resting): the canvases collected once, three raycasts over every canvas's graphics,
// and the events. Goal: under 20 microseconds, well inside the interface's 50.
//   BM_ControlLooksOfAFrame: the per-frame step of every control (button, toggle, slider),
//   which follows its canvas groups and shows its state by its tint. Goal: under 10
//   microseconds.

#include "app/astro/GlobalControl.h"
#include "app/ui/GlobalUIHandler.h"
#include "app/ui/OverlayIcon.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <vector>

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;

// "SolarSystemScene" loaded, past its first 300 frames, with the time panel shown; false (the
// benchmark skipped with an error) when the scene does not load.
bool OpenSceneWithTimePanel(World& world, SceneManager& scenes, benchmark::State& state) {
    if (!scenes.LoadScene("SolarSystemScene")) {
        state.SkipWithError("SolarSystemScene did not load");
        return false;
    }
    world.StepFrames(300, world.GetClock().fixedDeltaTime);
    if (GlobalControl* control = GlobalControl::Instance(); control != nullptr && control->globalUI) {
        control->globalUI->SetActive(true);
    }
    return true;
}

void BM_PointerPassOfAFrame(benchmark::State& state) {
    World world;
    InputSystem input(world);
    PointerInputModule pointers(world);
    AssetStore store(SOLAR_ASSET_ROOT);
    NullBackend backend;
    RenderSystem render(world, backend);
    CanvasSystem canvases(world, render);
    SceneManager scenes(world, store, BuildList::Load(store));
    if (!OpenSceneWithTimePanel(world, scenes, state)) return;
    // The mouse over a badge that shows.
    DesktopInputState desktop;
    desktop.windowWidth = render.TargetWidth();
    desktop.windowHeight = render.TargetHeight();
    desktop.mousePosition = {640.0f, 360.0f};
    const Camera* camera = Camera::Main();
    for (OverlayIcon* badge : world.FindObjectsOfType<OverlayIcon>()) {
        if (camera == nullptr || !badge->canvasGroup || badge->canvasGroup->alpha != 1.0f || !badge->buttonTransform) continue;
        const RectTransform& button = *badge->buttonTransform;
        const Vector3 screen = camera->WorldToScreenPoint(button.TransformPoint(Vector3(button.GetRect().Center(), 0.0f)));
        desktop.mousePosition = {screen.x, static_cast<float>(desktop.windowHeight) - screen.y};
        break;
    }
    input.SubmitDesktopInput(desktop);
    world.StepFrames(2, world.GetClock().fixedDeltaTime);
    for (auto _ : state) pointers.Process();
    state.counters["hovering"] = pointers.Events().Hovered(kRightRayPointerId) != nullptr ? 1.0 : 0.0;
}
BENCHMARK(BM_PointerPassOfAFrame)->Unit(benchmark::kMicrosecond);

void BM_ControlLooksOfAFrame(benchmark::State& state) {
    World world;
    InputSystem input(world);
    AssetStore store(SOLAR_ASSET_ROOT);
    NullBackend backend;
    RenderSystem render(world, backend);
    CanvasSystem canvases(world, render);
    SceneManager scenes(world, store, BuildList::Load(store));
    if (!OpenSceneWithTimePanel(world, scenes, state)) return;
    world.StepFrames(2, world.GetClock().fixedDeltaTime);
    const std::vector<Selectable*> controls = world.FindObjectsOfType<Selectable>();
    for (auto _ : state) {
        for (Selectable* control : controls) control->Update();
    }
    state.counters["controls"] = static_cast<double>(controls.size());
}
BENCHMARK(BM_ControlLooksOfAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
