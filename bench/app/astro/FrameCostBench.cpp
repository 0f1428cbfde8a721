// How the cost of one whole frame grows with the number of bodies: the scene
// "SolarSystemScene" with trees of 18 bodies (the table of the solar system), 1,000 and
// 10,000 (the same table and generated small bodies around the Sun), headless with the null
// back end. Each tree is made as the committed scene is made: a generated table, then the
// edit command "build solar system" (solar-edit) on a copy of the scene, in a scratch copy
// of assets/ in the build folder. The counter per_body is the frame's time divided by the
// bodies. Goal: per_body at 10,000 bodies within 1.5 times per_body at 18.

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kScratch = fs::path(SOLAR_BENCH_SCRATCH);

json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

void WriteJson(const fs::path& file, const json& value) {
    std::ofstream out(file);
    out << value.dump(2) << "\n";
}

// The element info of the generated bodies: the Moon's (its body and badge templates), with
// a short orbit line, so that the scene file stays small; the null back end draws a line of
// any length at the same cost.
void WriteGeneratedElementInfo() {
    json info = ReadJson(kScratch / "data/bodies/Moon.asset.json");
    info["name"] = "Generated";
    info["fields"]["info"]["orbitLine"]["segments"] = 8;
    info["fields"]["info"]["scaleOrbitWithParentVisualFactor"] = 0.0;
    WriteJson(kScratch / "data/bodies/Generated.asset.json", info);
}

// The table of the solar system and bodies - 18 more, small ones on orbits between 1.5 and
// 5 AU around the Sun, drawn from a fixed seed.
std::string WriteTable(int bodies) {
    json table = ReadJson(kScratch / "data/SolarSystemBodies.asset.json");
    json& entries = table["fields"]["bodies"];
    std::mt19937_64 random(20240302);
    std::uniform_real_distribution<double> axis(1.5, 5.0), ecc(0.0, 0.3), tilt(0.0, 20.0), angle(0.0, 360.0);
    for (int i = static_cast<int>(entries.size()); i < bodies; ++i) {
        std::ostringstream name;
        name << "Body " << i;
        entries.push_back({{"name", name.str()},
                           {"parent", "Sun"},
                           {"elementInfo", "data/bodies/Generated.asset.json"},
                           {"body", {{"mass", 1e15}, {"eccentricity", 0.0}, {"radius", 5e4}}},
                           {"form", "Keplerian"},
                           {"orbit",
                            {{"eccentricity", ecc(random)},
                             {"inclination", tilt(random)},
                             {"ascendingNode", angle(random)},
                             {"argPeriapsis", angle(random)},
                             {"meanAnomaly", angle(random)},
                             {"semiMajorAxis", axis(random)},
                             {"epoch", 0.0}}}});
    }
    const std::string path = "data/Bodies" + std::to_string(bodies) + ".asset.json";
    table["name"] = "Bodies" + std::to_string(bodies);
    WriteJson(kScratch / path, table);
    return path;
}

// The scene "scenes/Frame<bodies>.scene.json" of the scratch root, built once per run.
std::string BuildScene(int bodies, std::string& error) {
    static std::map<int, std::string> built;
    if (auto it = built.find(bodies); it != built.end()) return it->second;
    static bool copied = false;
    if (!copied) {
        fs::remove_all(kScratch);
        fs::create_directories(kScratch);
        fs::copy(SOLAR_ASSET_ROOT, kScratch, fs::copy_options::recursive);
        WriteGeneratedElementInfo();
        copied = true;
    }
    const std::string table = WriteTable(bodies);
    const std::string scene = "scenes/Frame" + std::to_string(bodies) + ".scene.json";
    fs::copy_file(kScratch / "scenes/SolarSystemScene.scene.json", kScratch / scene,
                  fs::copy_options::overwrite_existing);
    const std::string command = std::string(SOLAR_EDIT) + " --assets '" + kScratch.string() + "' " + scene +
                                " build solar system " + table + " > '" + (kScratch / "build.txt").string() + "' 2>&1";
    if (std::system(command.c_str()) != 0) {
        error = "solar-edit could not build " + scene + " (see " + (kScratch / "build.txt").string() + ")";
        return {};
    }
    return built[bodies] = scene;
}

void BM_FrameCost(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    std::string error;
    const std::string scene = BuildScene(bodies, error);
    if (scene.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    Engine::World world;
    Engine::InputSystem input(world);
    Engine::AssetStore store(kScratch);
    Engine::RenderSystem render(world, std::make_unique<Engine::NullBackend>());
    Engine::SceneManager scenes(world, store, Engine::BuildList({scene}));
    if (!scenes.LoadScene(0)) {
        state.SkipWithError("the scene did not load");
        return;
    }
    // Past the first frames: the start steps have run and the scales have settled.
    world.StepFrames(300, world.GetClock().fixedDeltaTime);
    for (auto _ : state) world.Step();
    state.counters["bodies"] = bodies;
    state.counters["per_body"] = benchmark::Counter(
        static_cast<double>(bodies), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameCost)->Arg(18)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
