// The ionosphere surface's data: the read rate of a ray file of tens of megabytes, the
// longest main-thread frame while such a file is read in the background, and the per-frame
// animation of the surface it gives. Headless, null back end.
//   Goals: the longest frame during the read (including the frame that builds the mesh)
//   under 2 ms; the read rate is reported (MB/s). The longest frame is given as wall time
//   and as the main thread's processor time (on a busy machine the wall time also holds
//   the moments the thread waited for a core).

#include "app/layers/RaytraceData.h"
#include "app/layers/RaytraceSurface.h"

#include "engine/core/Log.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>

namespace {

constexpr int kSteps = 60;
constexpr int kColumns = 120;  // rays per row of the launch grid

// About `megabytes` MB: rays of 60 steps on a grid of 120 rays per row, with its triangles.
struct LargeData {
    std::string rays;
    std::string triangles;
    int rayCount = 0;
};

const LargeData& Data() {
    static const LargeData data = [] {
        LargeData d;
        const double megabytes = 30.0;
        d.rays.reserve(static_cast<size_t>(megabytes * 1.05e6));
        while (static_cast<double>(d.rays.size()) < megabytes * 1e6 || d.rayCount % kColumns != 0) {
            d.rays += "#" + std::to_string(d.rayCount) + " 7.5\n";
            for (int k = 0; k < kSteps; ++k) {
                d.rays += std::to_string(6371 + 3 * k) + "." + std::to_string(d.rayCount % 1000) + " -" +
                          std::to_string(d.rayCount % 997) + ".5 " + std::to_string(k * 3) + ".25\n";
            }
            ++d.rayCount;
        }
        const int rows = d.rayCount / kColumns;
        for (int r = 0; r + 1 < rows; ++r) {
            for (int c = 0; c + 1 < kColumns; ++c) {
                const int a = r * kColumns + c;
                const int b = a + kColumns;
                d.triangles += std::to_string(a) + " " + std::to_string(a + 1) + " " + std::to_string(b) + " " +
                               std::to_string(a + 1) + " " + std::to_string(b + 1) + " " + std::to_string(b) + "\n";
            }
        }
        return d;
    }();
    return data;
}

void BM_ReadRayFile(benchmark::State& state) {
    const LargeData& data = Data();
    for (auto _ : state) {
        RaytraceProblems problems;
        RayGrid grid = ReadRayFile(data.rays, kSteps, data.rayCount, 12742.0f, problems);
        benchmark::DoNotOptimize(grid.RayCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.rays.size()));
    state.counters["MB"] = static_cast<double>(data.rays.size()) / 1e6;
}
BENCHMARK(BM_ReadRayFile)->Unit(benchmark::kMillisecond);

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

std::shared_ptr<Engine::TextAsset> Text(const std::string& text) {
    auto asset = std::make_shared<Engine::TextAsset>();
    asset->SetText(text);
    return asset;
}

struct SurfaceWorld {
    Engine::World world;
    Engine::RenderSystem render{world, std::make_unique<Engine::NullBackend>()};
    RaytraceSurface* surface = nullptr;
    SurfaceWorld() {
        world.CreateScene("Bench");
        const LargeData& data = Data();
        surface = &world.CreateObject("Ionosphere").AddComponent<RaytraceSurface>();
        surface->data = Text(data.rays);
        surface->trigs = Text(data.triangles);
        surface->nts = kSteps;
        surface->nrays = data.rayCount;
        surface->scale = 6371.0f;
        surface->scale2 = 2.0f;
    }
};

// One iteration: the frames from the parse's start until the mesh exists, each timed; the
// longest is the counter (milliseconds, over every iteration).
void BM_FramesWhileTheRayFileIsRead(benchmark::State& state) {
    Engine::LogCapture quiet;  // the surface's per-frame lines
    double longest = 0.0;
    double longestCpu = 0.0;  // main-thread processor time: without the waits of a busy machine
    double build = 0.0;       // the frame whose continuation builds the mesh
    double frames = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<SurfaceWorld>();
        state.ResumeTiming();
        const auto readStart = std::chrono::steady_clock::now();
        do {
            const double c0 = ThreadMilliseconds();
            const auto t0 = std::chrono::steady_clock::now();
            w->world.Step(1.0f / 90.0f);
            const auto t1 = std::chrono::steady_clock::now();
            longestCpu = std::max(longestCpu, ThreadMilliseconds() - c0);
            const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
            longest = std::max(longest, ms);
            if (w->surface->GetMesh() != nullptr) build = std::max(build, ms);
            frames += 1.0;
        } while (w->surface->GetMesh() == nullptr);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - readStart).count();
        state.counters["read_MB_per_s"] = static_cast<double>(Data().rays.size()) / 1e6 / seconds;
        state.PauseTiming();
        w.reset();
        quiet.Clear();
        state.ResumeTiming();
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["longest_frame_cpu_ms"] = longestCpu;
    state.counters["mesh_build_frame_ms"] = build;
    state.counters["frames_per_read"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FramesWhileTheRayFileIsRead)->Unit(benchmark::kMillisecond)->Iterations(5);

// One animated frame of the surface of that file (its vertices blended, normals and bounds
// recalculated), with the null back end drawing.
void BM_AnimatedFrame(benchmark::State& state) {
    Engine::LogCapture quiet;
    SurfaceWorld w;
    while (w.surface->GetMesh() == nullptr) w.world.Step(1.0f / 90.0f);
    w.world.StepFrames(100, 1.0f / 90.0f);
    for (auto _ : state) {
        w.world.Step(1.0f / 90.0f);
        quiet.Clear();
    }
    state.counters["rays"] = w.surface->VertexCount();
}
BENCHMARK(BM_AnimatedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
