// Loading a scene file of 5,000 objects with 3 components each (goal: under 25 ms, shown as
// the counter "goal ms"), the same with the parsed file's freeing, and its parts: parsing the
// file and building the objects; saving it; instantiating a template.

#include "engine/assets/AssetStore.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/SceneDocument.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace Bench {

enum class Style { Solid = 0, Dashed = 1 };
// The parameter is unnamed and unused: its type alone picks this overload. The list pairs each
// enumerator with its text name, so a new enumerator needs an entry here.
inline Engine::EnumNames<Style> ReflectEnum(Style) { return {{Style::Solid, "Solid"}, {Style::Dashed, "Dashed"}}; }

class Spin : public Engine::Component {
public:
    float speed = 1.0f;
    int turns = 0;
    Engine::Vector3 axis{0.0f, 1.0f, 0.0f};
    static void Reflect(Engine::TypeBuilder<Spin>& type) {
        type.Field("speed", &Spin::speed).Field("turns", &Spin::turns).Field("axis", &Spin::axis);
    }
};

class Label : public Engine::Component {
public:
    std::string key;
    bool visible = true;
    // A reference to another object. In the template text below it is stored as that object's id:
    // "follow": 1 points at the object whose "id" is 1.
    Engine::Ref<Engine::SceneObject> follow;
    static void Reflect(Engine::TypeBuilder<Label>& type) {
        type.Field("key", &Label::key).Field("visible", &Label::visible).Field("follow", &Label::follow);
    }
};

class Line : public Engine::Component {
public:
    std::vector<float> widths;
    Engine::Color color = Engine::Color::White();
    Style style = Style::Solid;
    // Declared below as an operation rather than a field, so it is callable by name; what it
    // changes is the stored field style.
    void Toggle(bool on) { style = on ? Style::Dashed : Style::Solid; }
    static void Reflect(Engine::TypeBuilder<Line>& type) {
        type.Field("widths", &Line::widths).Field("color", &Line::color).Field("style", &Line::style)
            .Operation("Toggle", &Line::Toggle);
    }
};

}  // namespace Bench

// Files name these types with a dot in place of the colons: the template text below asks for
// "Bench.Spin", "Bench.Label" and "Bench.Line", so renaming a class means changing that text too.
ENGINE_REGISTER_COMPONENT(Bench::Spin);
ENGINE_REGISTER_COMPONENT(Bench::Label);
ENGINE_REGISTER_COMPONENT(Bench::Line);

namespace {

constexpr int kObjects = 5000;

// The files on disk that the benchmarks read: the constructor builds the big scene in a throwaway
// world and saves it, then writes a small template by hand; the destructor removes the directory
// again.
struct Files {
    std::filesystem::path root;
    Files() {
        // The process id in the name keeps two runs at the same time from writing into, or
        // deleting, each other's directory.
        root = std::filesystem::temp_directory_path() / ("solar-assets-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "scenes");
        Engine::World world;
        Engine::Scene& scene = world.CreateScene("Big");
        Engine::SceneObject* group = nullptr;
        for (int i = 0; i < kObjects; ++i) {
            Engine::SceneObject& object = world.CreateObject("Object " + std::to_string(i), &scene);
            // Groups of ten: one parent with nine children.
            if (i % 10 == 0) {
                // The first index, 0, is a multiple of ten, so group is set before the branch
                // below first dereferences it. Object 10 starts the next group, and objects 11 to
                // 19 become its children.
                group = &object;
            } else {
                object.GetTransform().SetParent(&group->GetTransform(), false);
            }
            // Set after the parenting, so for a child this is an offset from its parent: object 13
            // gets x = 6.5 under object 10, which has x = 5.
            object.GetTransform().SetLocalPosition({static_cast<float>(i) * 0.5f, 1.0f, -2.0f});
            auto& spin = object.AddComponent<Bench::Spin>();
            // Cycles through seven values from 0 to 1.5: object 13 has 13 % 7 = 6 and so a speed
            // of 1.5.
            spin.speed = 0.25f * static_cast<float>(i % 7);
            spin.turns = i;
            auto& label = object.AddComponent<Bench::Label>();
            label.key = "body.object" + std::to_string(i) + ".name";
            // Gives every object a reference that the loader has to resolve. For the first object
            // of a group, group is the object itself, so its label follows its own object.
            label.follow = group;
            auto& line = object.AddComponent<Bench::Line>();
            line.widths = {0.1f, 0.2f, 0.3f};
            line.color = Engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
        }
        Engine::AssetStore store(root);
        // The document is a temporary that is gone at the end of this statement, while the store
        // and the world it was made from still exist.
        Engine::SceneDocument::Adopt(scene, store, "scenes/Big.scene.json")->Save();
        // The stream is a temporary too: it is flushed and closed at the end of the statement, so
        // the template is complete on disk before any benchmark opens it.
        std::ofstream(root / "Object.template.json")
            << R"({"format": "template", "object": {"id": 1, "name": "T", "components": [
                 {"id": 2, "type": "Bench.Spin"}, {"id": 3, "type": "Bench.Label", "fields": {"follow": 1}},
                 {"id": 4, "type": "Bench.Line", "fields": {"widths": [1, 2]}}]}})";
    }
    ~Files() {
        // SOLAR_BENCH_KEEP keeps the generated files for a look.
        if (std::getenv("SOLAR_BENCH_KEEP") != nullptr) return;
        // The overload with an error code reports a failed removal in error instead of throwing,
        // which a destructor must not do.
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }
};

// The files are made on the first call and shared by all benchmarks here until the program exits.
// The benchmark library may run a function several times to settle its iteration count; the scene
// is still generated once.
Files& TheFiles() {
    static Files files;
    return files;
}

// Loads the big scene into a new world per iteration. The document (whose destructor waits
// for the parsed file to be freed) is dropped inside the timing when dropInTiming is set;
// the world is always dropped outside it.
void TimeLoads(benchmark::State& state, bool dropInTiming) {
    // Fetched before the loop, so that generating the files on first use is not timed.
    Files& files = TheFiles();
    Engine::AssetStore store(files.root);
    for (auto _ : state) {
        auto world = std::make_unique<Engine::World>();
        auto document = Engine::SceneDocument::Load(*world, store, "scenes/Big.scene.json");
        benchmark::DoNotOptimize(document.get());
        if (dropInTiming) document.reset();
        state.PauseTiming();
        // Does nothing if the document was already dropped above. Otherwise it goes here, with the
        // clock stopped, and before the world that it was loaded into.
        document.reset();
        world.reset();
        state.ResumeTiming();
    }
}

void LoadScene(benchmark::State& state) {
    TimeLoads(state, false);
    state.counters["objects"] = kObjects;
    // Shown next to the measured time for comparison; nothing in the code tests the result against
    // it.
    state.counters["goal ms"] = 25;
    state.counters["file MB"] =
        static_cast<double>(std::filesystem::file_size(TheFiles().root / "scenes/Big.scene.json")) / 1e6;
}
BENCHMARK(LoadScene)->Unit(benchmark::kMillisecond);

// The same with the document dropped inside the timing: the load and the freeing of the
// parsed file, which the document's destructor waits for.
void LoadSceneAndDropDocument(benchmark::State& state) { TimeLoads(state, true); }
BENCHMARK(LoadSceneAndDropDocument)->Unit(benchmark::kMillisecond);

void ParseScene(benchmark::State& state) {
    Engine::AssetStore store(TheFiles().root);
    for (auto _ : state) {
        Engine::ParsedScene parsed = Engine::SceneDocument::Parse(store, "scenes/Big.scene.json");
        benchmark::DoNotOptimize(parsed.document.size());
    }
}
BENCHMARK(ParseScene)->Unit(benchmark::kMillisecond);

// Times only the second half of a load: the file is parsed once before the loop, and each
// iteration builds a world from that result.
void BuildScene(benchmark::State& state) {
    Engine::AssetStore store(TheFiles().root);
    Engine::ParsedScene parsed = Engine::SceneDocument::Parse(store, "scenes/Big.scene.json");
    for (auto _ : state) {
        state.PauseTiming();
        // Build is handed its input by move, so each iteration needs its own copy. It is made
        // while the clock is stopped, and parsed stays whole for the next round.
        Engine::ParsedScene copy = parsed;
        auto world = std::make_unique<Engine::World>();
        state.ResumeTiming();
        auto document = Engine::SceneDocument::Build(*world, store, std::move(copy));
        benchmark::DoNotOptimize(document.get());
        state.PauseTiming();
        document.reset();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BuildScene)->Unit(benchmark::kMillisecond);

void SaveScene(benchmark::State& state) {
    Engine::AssetStore store(TheFiles().root);
    Engine::World world;
    auto document = Engine::SceneDocument::Load(world, store, "scenes/Big.scene.json");
    // Saves under a second name, so that Big.scene.json, which the other benchmarks load, is left
    // as generated. Each iteration writes the same file again.
    for (auto _ : state) document->SaveAs("scenes/Copy.scene.json");
}
BENCHMARK(SaveScene)->Unit(benchmark::kMillisecond);

void InstantiateTemplate(benchmark::State& state) {
    Engine::AssetStore store(TheFiles().root);
    Engine::World world;
    world.CreateScene("Test");
    auto loaded = store.Load<Engine::Template>("Object.template.json");
    for (auto _ : state) {
        Engine::SceneObject& copy = Engine::Instantiate(loaded);
        benchmark::DoNotOptimize(&copy);
        // Destroying the copy inside the loop keeps the world from growing with the iteration
        // count. The time reported is therefore for making and destroying one copy.
        world.DestroyImmediate(&copy);
    }
}
BENCHMARK(InstantiateTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
