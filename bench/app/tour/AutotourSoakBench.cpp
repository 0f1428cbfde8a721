// The soak run of the autotour: "SolarSystemTourScene" loaded from its file, headless with
// the null render and audio back ends, stepped at the scene's fixed time step from the intro
// through two full laps (until GlobalControl::tourCalculator reaches 2). It fails (skips
// with the error) when a step is entered out of the successor table's order, when an error
// line is written, or when the resident memory at the end of the second lap is more than
// 1 MB above its size at the end of the first. One iteration; the wall time is the figure.
//
//   build/main/bench/app/tour/app_tour_bench --benchmark_filter=AutotourSoak
//
// Counters: frames, game seconds, steps entered, warnings, the resident memory at the two
// lap ends (MB) and its growth over the second lap (kB).

#include "app/astro/GlobalControl.h"
#include "app/tour/IntroControllerTourScene.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/PointerInputModule.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using namespace Engine;

// The resident set of this process, bytes.
double ResidentBytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// The step names in the order the tour enters them: the intro, then rows 2 to 62 lap after lap.
std::string ExpectedStep(size_t entered) {
    const auto table = IntroControllerTourScene::SuccessorTable();
    if (entered == 0) return std::string(table[0].currentStep);
    return std::string(table[1 + (entered - 1) % (table.size() - 1)].currentStep);
}

const SceneObject* CurrentStep(const GlobalControl& control) {
    for (const auto& step : control.autotourObjects) {
        if (step && step->ActiveSelf()) return step.Get();
    }
    return nullptr;
}

void BM_AutotourSoakTwoLaps(benchmark::State& state) {
    for (auto _ : state) {
        LogCapture log;
        World world;
        InputSystem input(world);
        PointerInputModule pointers(world);
        AssetStore store(SOLAR_ASSET_ROOT);
        NullBackend backend;
        RenderSystem render(world, backend);
        CanvasSystem canvases(world, render);
        AudioSystem audio(world, std::make_unique<NullAudioBackend>());
        SceneManager scenes(world, store, BuildList::Load(store));
        if (!scenes.LoadScene("SolarSystemTourScene")) {
            state.SkipWithError("SolarSystemTourScene did not load");
            return;
        }
        const GlobalControl* control = GlobalControl::Instance();
        if (control == nullptr || control->autotourObjects.empty()) {
            state.SkipWithError("the tour scene has no autotour steps");
            return;
        }
        const float step = world.GetClock().fixedDeltaTime;
        std::vector<std::string> entered;
        std::vector<double> lapEnds;
        long frames = 0;
        const long limit = static_cast<long>(3.0 * 3600.0 / step);  // three hours of game time
        while (lapEnds.size() < 2 && frames < limit) {
            world.Step(step);
            ++frames;
            const SceneObject* current = CurrentStep(*control);
            const std::string name = current != nullptr ? current->Name() : std::string();
            if (entered.empty() || name != entered.back()) {
                if (name != ExpectedStep(entered.size())) {
                    state.SkipWithError(("step " + std::to_string(entered.size() + 1) + " is '" + name +
                                         "', the successor table says '" + ExpectedStep(entered.size()) + "'")
                                            .c_str());
                    return;
                }
                entered.push_back(name);
            }
            if (control->tourCalculator > static_cast<int>(lapEnds.size())) lapEnds.push_back(ResidentBytes());
        }
        if (lapEnds.size() < 2) {
            state.SkipWithError("two laps did not end within three hours of game time");
            return;
        }
        const int errors = log.CountType(LogType::Error);
        const double growth = lapEnds[1] - lapEnds[0];
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["gameSeconds"] = static_cast<double>(frames) * step;
        state.counters["stepsEntered"] = static_cast<double>(entered.size());
        state.counters["warnings"] = log.CountType(LogType::Warning);
        state.counters["rssLap1MB"] = lapEnds[0] / 1e6;
        state.counters["rssLap2MB"] = lapEnds[1] / 1e6;
        state.counters["rssGrowthKB"] = growth / 1e3;
        if (errors > 0) {
            state.SkipWithError((std::to_string(errors) + " error lines, the first: " + [&] {
                                    for (const LogEntry& entry : log.Entries()) {
                                        if (entry.type == LogType::Error) return entry.message;
                                    }
                                    return std::string();
                                }())
                                    .c_str());
            return;
        }
        if (growth > 1e6) {
            state.SkipWithError(("the resident memory grew by " + std::to_string(growth / 1e3) +
                                 " kB over the second lap (at most 1 MB)")
                                    .c_str());
            return;
        }
    }
}
BENCHMARK(BM_AutotourSoakTwoLaps)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
