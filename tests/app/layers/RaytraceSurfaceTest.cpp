// The ionosphere ray-trace surface: parsed on a background task, built in a later frame,
// animated between time steps on game time; its faults as error lines.

#include "app/layers/RaytraceSurface.h"

#include "tests/engine/assets/AssetRoot.h"
#include "tests/support/CaseName.h"
#include "tests/support/VectorExpect.h"

#include "engine/assets/AssetStore.h"
#include "engine/base/CultureInfo.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::LogCapture;
using Engine::LogType;
using Engine::Vector3;

std::shared_ptr<Engine::TextAsset> Text(const std::string& name, const std::string& text) {
    auto asset = std::make_shared<Engine::TextAsset>();
    asset->SetName(name);
    asset->SetText(text);
    return asset;
}

// Two rays of three steps (the file's y is negated in the surface):
//   ray 0: (0, 0, 0), (4, 0, 0), (4, -8, 0)     ray 1: (1, -1, 1), (1, -1, 5), (9, -1, 5)
const char* kTwoRays = "#0 0\n0 0 0\n4 0 0\n4 8 0\n#1 0\n1 1 1\n1 1 5\n9 1 5\n";

// Gives each test its own world with one object and one surface. The parse begins in the first
// frame, so a test sets its fields through Make before it steps the world.
class Surface : public ::testing::Test {
protected:
    // The surface writes its fraction in the current culture; with the invariant one the tests can
    // expect "0.25" with a point.
    void SetUp() override { Engine::CultureInfo::SetCurrent(Engine::CultureInfo::Invariant()); }
    // The culture is shared by the whole process, so it is put back here; otherwise the Finnish
    // one set in a test below would reach the tests after it.
    void TearDown() override { Engine::CultureInfo::UseEnvironment(); }

    // Fills in the fields without starting anything. The default triangle "0 1 1" has no area but
    // is valid for two rays: three indices, all below 2.
    RaytraceSurface& Make(const std::string& rays, int nts, int nrays, const std::string& triangles = "0 1 1") {
        surface->data = Text("Rays", rays);
        surface->trigs = Text("Trigs", triangles);
        surface->nts = nts;
        surface->nrays = nrays;
        return *surface;
    }
    // The first frame starts the parse; the mesh exists after the next one.
    void StepUntilBuilt(float dt = 0.25f) {
        world.Step(dt);
        // A failed ASSERT leaves this helper and not the calling test, so a test that goes on to
        // use the mesh should check it for null itself.
        ASSERT_TRUE(world.Tasks().WaitUntilIdle(30.0));
        world.Step(dt);
    }
    // Steps of dt until the game time reaches t.
    void StepTo(double t, float dt = 0.25f) {
        while (world.GetClock().time < t - 1e-9) world.Step(dt);
    }
    // Needs a built mesh, since the pointer is dereferenced unchecked; at() throws on an index
    // past the last ray.
    Vector3 Vertex(size_t i) const { return surface->GetMesh()->Vertices().at(i); }

    // Members are initialised in the order of declaration: the world must come first, then the
    // scene, then the object the component is added to.
    Engine::World world;
    Engine::Scene& scene = world.CreateScene("Test");
    Engine::SceneObject& object = world.CreateObject("Ionosphere");
    // The object owns the component. Once the object is destroyed, this pointer and the reference
    // above must not be used.
    RaytraceSurface* surface = &object.AddComponent<RaytraceSurface>();
};

// One frame of the animation: the game time after the step, where both vertices must then be, and
// what that frame must log.
struct BlendRow {
    double t;
    Vector3 ray0;
    Vector3 ray1;
    const char* prev;    // the "prev: " line of that frame
    const char* dtLerp;  // the "dtLerp: " line, or none
};

// With nts = 3 a cycle lasts three seconds and f is t mod 3. Below f = 1 the surface stands still
// and logs "prev: -1"; from there on it blends from step floor(f) - 1 to step floor(f) by the
// fraction of f. At t = 2.5 ray 0 is halfway from (4, 0, 0) to (4, -8, 0), which is (4, -4, 0).
TEST_F(Surface, TwoRaysOfThreeStepsBlendFromStepToStepAndStandStillInTheFirstSecondOfACycle) {
    Make(kTwoRays, 3, 2);
    StepUntilBuilt();  // t = 0.5
    ASSERT_NE(surface->GetMesh(), nullptr);
    EXPECT_EQ(surface->VertexCount(), 2);
    Testing::ExpectNear(Vertex(0), {0, 0, 0});
    Testing::ExpectNear(Vertex(1), {1, -1, 1});

    // The rows must be in rising time, at least one frame of 0.25 apart, because StepTo can move
    // the clock forward but not back.
    const BlendRow rows[] = {
        {0.75, {0, 0, 0}, {1, -1, 1}, "prev: -1", nullptr},   // before second 1: step 0
        {1.0, {0, 0, 0}, {1, -1, 1}, "prev: 0", "dtLerp: 0"},  // step 0 toward 1
        {1.25, {1, 0, 0}, {1, -1, 2}, "prev: 0", "dtLerp: 0.25"},
        {1.75, {3, 0, 0}, {1, -1, 4}, "prev: 0", "dtLerp: 0.75"},
        {2.0, {4, 0, 0}, {1, -1, 5}, "prev: 1", "dtLerp: 0"},  // step 1 toward 2
        {2.5, {4, -4, 0}, {5, -1, 5}, "prev: 1", "dtLerp: 0.5"},
        {2.75, {4, -6, 0}, {7, -1, 5}, "prev: 1", "dtLerp: 0.75"},
        {3.0, {4, -6, 0}, {7, -1, 5}, "prev: -1", nullptr},  // from 3 to 4: where 2.75 left it
        {3.75, {4, -6, 0}, {7, -1, 5}, "prev: -1", nullptr},
        {4.0, {0, 0, 0}, {1, -1, 1}, "prev: 0", "dtLerp: 0"},  // the next cycle
        {4.5, {2, 0, 0}, {1, -1, 3}, "prev: 0", "dtLerp: 0.5"},
    };
    for (const BlendRow& row : rows) {
        SCOPED_TRACE("t = " + std::to_string(row.t));
        // Stops one frame short of the row's time, so the capture opened next sees the lines of a
        // single frame. For the first row the clock already stands at 0.5 and no step is taken.
        StepTo(row.t - 0.25);
        LogCapture log;
        // Quarters are exact in binary, so the fractions come out as 0.25 or 0.75 without rounding
        // digits in the logged text.
        world.Step(0.25f);
        ASSERT_NEAR(world.GetClock().time, row.t, 1e-9);
        Testing::ExpectNear(Vertex(0), row.ray0);
        Testing::ExpectNear(Vertex(1), row.ray1);
        std::vector<std::string> lines;
        for (const auto& e : log.Entries()) lines.push_back(e.message);
        std::vector<std::string> expected{row.prev};
        if (row.dtLerp != nullptr) expected.emplace_back(row.dtLerp);
        // The whole list is compared: an extra line, or a dtLerp line while the surface stands
        // still, fails the row.
        EXPECT_EQ(lines, expected);
    }
}

TEST_F(Surface, TheFractionIsWrittenInTheDevicesNumberFormat) {
    Make(kTwoRays, 3, 2);
    StepUntilBuilt();
    StepTo(1.0);
    // Switched only after the build, at t = 1. The next frame has the fraction 0.25, which Finnish
    // writes with a comma.
    Engine::CultureInfo::SetCurrent(*Engine::CultureInfo::Find("fi-FI"));
    LogCapture log;
    world.Step(0.25f);
    EXPECT_EQ(log.Count(LogType::Info, "dtLerp: 0,25"), 1);
}

// f is t x timefac mod nts, so a factor of 2 shortens the cycle of three steps to 1.5 seconds.
TEST_F(Surface, TimefacSetsTheStepsPerSecond) {
    Make(kTwoRays, 3, 2);
    surface->timefac = 2.0f;
    StepUntilBuilt();  // t = 0.5: f = 1, step 1 from 0
    StepTo(0.75);      // f = 1.5: halfway from step 0 to step 1
    Testing::ExpectNear(Vertex(0), {2, 0, 0});
    StepTo(1.25);  // 2.5: halfway from step 1 to 2
    Testing::ExpectNear(Vertex(0), {4, -4, 0});
}

// The divisor is the product 10 x 2 = 20. With a single time step f stays below 1, so no blend
// starts and the vertex remains at step 0.
TEST_F(Surface, CoordinatesAreDividedByBothScales) {
    Make("#0 0\n1 2 3\n", 1, 1, "0 0 0");
    surface->scale = 10.0f;
    surface->scale2 = 2.0f;
    StepUntilBuilt();
    Testing::ExpectNear(Vertex(0), {0.05f, -0.1f, 0.15f}, 1e-7f);
}

TEST_F(Surface, TrianglesWithTheNormalZUntilTheFirstBlendThenNormalsFromTheTriangles) {
    // Three rays whose triangle tilts from step 0 to step 1.
    Make("#0 0\n0 0 0\n0 0 0\n#0 0\n1 0 0\n1 0 1\n#0 0\n0 -1 0\n0 -1 0\n", 2, 3, "0 1 2\n");
    StepUntilBuilt();
    const auto& mesh = *surface->GetMesh();
    EXPECT_EQ(mesh.GetTopology(0), Engine::MeshTopology::Triangles);
    EXPECT_EQ(mesh.GetIndices(0), (std::vector<uint32_t>{0, 1, 2}));
    // The mesh is marked dynamic because the animation rewrites its vertices as it runs.
    EXPECT_TRUE(mesh.IsDynamic());
    ASSERT_EQ(mesh.Normals().size(), 3u);
    for (const Vector3& n : mesh.Normals()) Testing::ExpectNear(n, {0, 0, 1});
    // The filter must refer to the very mesh the surface animates; a copy would stay at step 0.
    EXPECT_EQ(object.GetComponent<Engine::MeshFilter>()->sharedMesh.Get(), &mesh);

    StepTo(1.5);  // halfway: ray 1 at (1, 0, 0.5)
    const Vector3 a = Vertex(0);
    const Vector3 b = Vertex(1);
    const Vector3 c = Vertex(2);
    // At t = 1.5 the corners are (0, 0, 0), (1, 0, 0.5) and (0, 1, 0). Their cross product is
    // (-0.5, 0, 1), whose z is about 0.89 at unit length, clearly below the limit of 0.99 checked
    // here.
    for (const Vector3& n : surface->GetMesh()->Normals()) {
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(n, b - a), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(n, c - a), 0.0f, 1e-5f);
        EXPECT_LT(std::fabs(n.z), 0.99f) << "recalculated, no longer (0, 0, 1)";
    }
    // The bounds have to follow the blend: at step 0 the triangle lies flat at z = 0, and halfway
    // it reaches 0.5.
    EXPECT_NEAR(mesh.GetBounds().Max().z, 0.5f, 1e-5f);
}

TEST_F(Surface, PointGeometryShowsPointsOnlyAndNeverReadsTheTriangles) {
    LogCapture log;
    // The triangle text would give errors if it were read, so the error count of 0 at the end
    // shows that it was not.
    Make(kTwoRays, 3, 2, "this is not a triangle file");
    surface->pointGeometry = true;
    StepUntilBuilt();
    const auto& mesh = *surface->GetMesh();
    EXPECT_EQ(mesh.GetTopology(0), Engine::MeshTopology::Points);
    // One index per ray, in ray order.
    EXPECT_EQ(mesh.GetIndices(0), (std::vector<uint32_t>{0, 1}));
    EXPECT_TRUE(mesh.Normals().empty());
    StepTo(1.5);
    // Checked again after a blend, because that is where a triangle surface gets its normals
    // recalculated.
    EXPECT_TRUE(surface->GetMesh()->Normals().empty());
    Testing::ExpectNear(Vertex(0), {2, 0, 0});
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

// A fault in the triangle file costs only the triangles: the surface falls back to points and goes
// on moving. A fault in the ray file, by contrast, prevents the build.
TEST_F(Surface, ABrokenTriangleFileLeavesTheAnimatedPoints) {
    LogCapture log;
    Make(kTwoRays, 3, 2, "0 1 x\n");
    StepUntilBuilt();
    EXPECT_EQ(log.Count(LogType::Error, "Trigs: line 1: \"x\" is not an integer"), 1);
    ASSERT_NE(surface->GetMesh(), nullptr);
    EXPECT_EQ(surface->GetMesh()->GetTopology(0), Engine::MeshTopology::Points);
    StepTo(1.5);
    Testing::ExpectNear(Vertex(0), {2, 0, 0});
}

TEST_F(Surface, ARayWithoutItsFirstStepKeepsOneVertexPerRay) {
    LogCapture log;
    // Ray 0's first step line is empty: in the mesh it still has vertex 0, at the origin,
    // and the triangle file's ray numbers stay the vertex numbers.
    Make("#0 0\n\n2 2 2\n#0 0\n3 3 3\n4 4 4\n#0 0\n5 5 5\n6 6 6\n", 2, 3, "0 1 2");
    StepUntilBuilt();
    const auto& mesh = *surface->GetMesh();
    ASSERT_EQ(mesh.VertexCount(), 3u);
    for (uint32_t i : mesh.GetIndices(0)) EXPECT_LT(i, mesh.VertexCount());
    Testing::ExpectNear(Vertex(0), {0, 0, 0});
    Testing::ExpectNear(Vertex(2), {5, -5, 5});
    EXPECT_EQ(log.CountContaining(LogType::Warning, "Rays: line 1: ray 0 has no point at its first time step"), 1);
    StepTo(1.5);
    // The missing point counts as the origin in the blend too: halfway from (0, 0, 0) to (2, -2,
    // 2).
    Testing::ExpectNear(Vertex(0), {1, -1, 1});
}

TEST_F(Surface, FaultyLinesAreErrorsWithTheFileAndLineAndNoSurfaceIsBuilt) {
    LogCapture log;
    // Rays are numbered by the order of their headers and not by the numbers written in them: all
    // three say "#0 0", yet the third is reported as ray 2.
    Make("1 2 3\n#0 0\n1 1 1\n1 y 1\n#0 0\n2 2 2\n3 3 3\n#0 0\n9 9 9\n", 2, 2, "0 1 1");
    StepUntilBuilt();
    EXPECT_EQ(log.Count(LogType::Error, "Rays: line 1: a time step before the first ray header (a line beginning with \"#\")"), 1);
    EXPECT_EQ(log.Count(LogType::Error, "Rays: line 4: \"y\" is not a number"), 1);
    EXPECT_EQ(log.Count(LogType::Error, "Rays: line 8: ray 2 is beyond nrays (2): its lines are skipped"), 1);
    // One closing line for the whole file, after the errors of the single lines.
    EXPECT_EQ(log.CountContaining(LogType::Error, "Rays: the surface is not built"), 1);
    EXPECT_EQ(surface->GetMesh(), nullptr);
    EXPECT_EQ(surface->VertexCount(), 0);
    StepTo(1.5);  // the animation has nothing to move
    EXPECT_EQ(surface->GetMesh(), nullptr);
}

TEST_F(Surface, HugeCountsWithAGoodFileBuildOnlyTheRaysItGives) {
    LogCapture log;
    // Storage for nts x nrays points would be 4 x 10^18 cells, so this passes only if memory
    // follows what the file gives.
    Make("#0 0\n1 2 3\n", 2'000'000'000, 2'000'000'000, "0 0 0");
    StepUntilBuilt();
    ASSERT_NE(surface->GetMesh(), nullptr);
    EXPECT_EQ(surface->VertexCount(), 1);
    EXPECT_EQ(log.CountType(LogType::Error), 0);
    StepTo(1.5);  // half way from step 0 to step 1, which the file does not give: (0, 0, 0)
    Testing::ExpectNear(Vertex(0), {0.5f, -1.0f, 1.5f});
}

TEST_F(Surface, AFaultyRayFileInASecondParseKeepsTheSurfaceOfTheFirst) {
    Make(kTwoRays, 3, 2);
    StepUntilBuilt();
    ASSERT_NE(surface->GetMesh(), nullptr);
    // Keeps the first mesh to compare by identity: the faulty parse must leave the same object in
    // place, not an equal one.
    const std::shared_ptr<Engine::Mesh> first = surface->GetMesh();
    LogCapture log;
    surface->data = Text("Rays", "#0 0\n1 2\n");
    surface->Parse();
    ASSERT_TRUE(world.Tasks().WaitUntilIdle(30.0));
    world.Step(0.25f);
    EXPECT_EQ(log.Count(LogType::Error, "Rays: line 2: a time step needs three numbers x, y and z; the line has two fields"), 1);
    EXPECT_EQ(surface->GetMesh(), first);
    EXPECT_EQ(surface->VertexCount(), 2);
    // Step 1 of ray 1 is still the first file's point, so the points behind the animation were
    // kept along with the mesh.
    Testing::ExpectNear(surface->Points().At(1, 1), {1, -1, 5});
}

TEST_F(Surface, CountsAndScalesThatCannotWorkAreRefusedBeforeTheParse) {
    struct Case {
        const char* name;
        int nts;
        int nrays;
        float scale;
        bool hasData;
        const char* fragment;
    };
    // This surface steps in the same world as those of the cases. Left without its fields it could
    // add errors of its own and upset the exact counts.
    Make(kTwoRays, 3, 2);  // the fixture's own surface parses cleanly
    const Case cases[] = {
        {"no time step", 0, 2, 1.0f, true, "nts is 0"},
        {"negative time steps", -3, 2, 1.0f, true, "nts is -3"},
        {"negative rays", 3, -1, 1.0f, true, "nrays is -1"},
        {"zero scale", 3, 2, 0.0f, true, "scale x scale2 is 0"},
        {"no ray file", 3, 2, 1.0f, false, "no ray file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::SceneObject& o = world.CreateObject(c.name);
        auto& s = o.AddComponent<RaytraceSurface>();
        if (c.hasData) s.data = Text("Rays", kTwoRays);
        s.trigs = Text("Trigs", "0 1 1");
        s.nts = c.nts;
        s.nrays = c.nrays;
        s.scale = c.scale;
        LogCapture log;
        world.Step(0.25f);
        // The refusal comes in the first frame, before a background task is started.
        EXPECT_FALSE(s.Parsing());
        ASSERT_TRUE(world.Tasks().WaitUntilIdle(30.0));
        // Eight more frames show that the refusal is not repeated: the count of errors below must
        // still be 1.
        world.StepFrames(8, 0.25f);
        EXPECT_EQ(s.GetMesh(), nullptr);
        EXPECT_EQ(log.CountContaining(LogType::Error, c.fragment), 1);
        EXPECT_EQ(log.CountType(LogType::Error), 1);
        // Takes the refused surface out of the world, so it cannot log into the capture of the
        // next case.
        world.DestroyImmediate(&o);
    }
}

TEST_F(Surface, ANegativeOrNonFiniteTimefacIsReportedOnceAndTheSurfaceStandsStill) {
    Make(kTwoRays, 3, 2);
    surface->timefac = -1.0f;
    StepUntilBuilt();
    {
        LogCapture log;
        // From t = 0.5 to 5 these are 18 frames with the bad factor, and they share a single
        // error. No "prev: " line is logged either, since nothing is blended.
        StepTo(5.0);
        Testing::ExpectNear(Vertex(0), {0, 0, 0});
        EXPECT_EQ(log.CountType(LogType::Error), 1);
        EXPECT_EQ(log.CountContaining(LogType::Error, "timefac is -1; the surface stands still"), 1);
        EXPECT_EQ(log.CountType(LogType::Info), 0);
    }
    surface->timefac = 1.0f;
    StepTo(5.5);  // 5.5 mod 3 = 2.5: halfway from step 1 to 2
    Testing::ExpectNear(Vertex(0), {4, -4, 0});
    {
        LogCapture log;
        // A good value came in between, so a bad one is reported anew. The surface then stays
        // where the last blend left it, at (4, -4, 0), and does not go back to step 0.
        surface->timefac = std::nanf("");
        StepTo(7.0);
        EXPECT_EQ(log.CountContaining(LogType::Error, "timefac is NaN"), 1);
        Testing::ExpectNear(Vertex(0), {4, -4, 0});
    }
    {
        LogCapture log;
        // timefac is still NaN at this point; the bad count must nevertheless get its own report,
        // once over the four frames.
        surface->nts = 0;  // changed after the parse
        StepTo(8.0);
        EXPECT_EQ(log.CountContaining(LogType::Error, "nts is 0; the surface stands still"), 1);
    }
}

TEST_F(Surface, ASecondParseLeavesTheAnimationOnTheOldPointsUntilItsOwnResultArrives) {
    Make(kTwoRays, 3, 2);
    StepUntilBuilt();
    StepTo(1.0);
    // This copy keeps the old mesh alive after the surface has replaced it, so its last blend can
    // still be read below.
    const std::shared_ptr<Engine::Mesh> first = surface->GetMesh();

    surface->data = Text("Rays", "#0 0\n100 0 0\n200 0 0\n300 0 0\n#0 0\n0 0 0\n0 0 0\n0 0 0\n");
    surface->Parse();
    EXPECT_TRUE(surface->Parsing());
    ASSERT_TRUE(world.Tasks().WaitUntilIdle(30.0));
    world.Step(0.25f);  // t = 1.25: this frame's animation runs on the old points, then the new ones arrive
    Testing::ExpectNear(first->Vertices().at(0), {1, 0, 0});
    ASSERT_NE(surface->GetMesh(), first);
    // A new mesh starts at step 0 even though the clock is already in the middle of a blend; the
    // next frame moves it.
    Testing::ExpectNear(Vertex(0), {100, 0, 0});
    world.Step(0.25f);  // t = 1.5: the new points, halfway from step 0 to 1
    Testing::ExpectNear(Vertex(0), {150, 0, 0});
}

// Two parses are started by hand before the first frame. The newer one makes the older one's
// outcome void, its mesh as well as its errors.
TEST_F(Surface, AParseStartedWhileAnotherRunsSupersedesIt) {
    LogCapture log;
    // None of the three words is a number, so this parse would surely log an error if its result
    // were taken.
    Make("#0 0\nbad line here\n", 3, 2);
    surface->Parse();
    surface->data = Text("Rays", kTwoRays);
    surface->Parse();
    ASSERT_TRUE(world.Tasks().WaitUntilIdle(30.0));
    world.Step(0.25f);  // also Start: a third parse of the good file
    ASSERT_TRUE(world.Tasks().WaitUntilIdle(30.0));
    world.Step(0.25f);
    EXPECT_EQ(log.CountType(LogType::Error), 0) << "the superseded parse's faults are never reported";
    ASSERT_NE(surface->GetMesh(), nullptr);
    EXPECT_EQ(surface->VertexCount(), 2);
}

TEST_F(Surface, DestroyedWhileParsingNothingArrives) {
    LogCapture log;
    Make(kTwoRays, 3, 2);
    world.Step(0.25f);
    EXPECT_TRUE(surface->Parsing());
    // From here on the fixture's object and surface refer to something destroyed; the rest of the
    // test uses the world and the log alone.
    world.DestroyImmediate(&object);
    ASSERT_TRUE(world.Tasks().WaitUntilIdle(30.0));
    // A few frames give a late result the chance to be delivered, which is when it could reach the
    // destroyed component.
    world.StepFrames(3, 0.25f);
    EXPECT_EQ(world.BackgroundTaskCount(), 0u);
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

// A ray file of about `megabytes` MB: rays of 60 steps of three numbers with decimals.
std::string LargeRayFile(double megabytes, int& rays) {
    std::string text;
    // About 5% above the target, because the loop passes it by up to one ray; the string then need
    // not grow on the way.
    text.reserve(static_cast<size_t>(megabytes * 1.05e6));
    // Also an output: the caller needs the exact number of rays for nrays.
    rays = 0;
    while (static_cast<double>(text.size()) < megabytes * 1e6) {
        text += "#" + std::to_string(rays) + " 7.5\n";
        for (int k = 0; k < 60; ++k) {
            // The remainder holds y to three digits before the point, so the rays stay about the
            // same size however many there are.
            text += std::to_string(6371 + k) + ".125 -" + std::to_string(rays % 997) + ".5 " + std::to_string(k * 3) +
                    ".25\n";
        }
        ++rays;
    }
    return text;
}

TEST_F(Surface, FramesGoOnWhileALargeRayFileParses) {
    int rays = 0;
    const std::string text = LargeRayFile(24.0, rays);
    ASSERT_GT(text.size(), 20'000'000u);
    LogCapture log;
    // nts matches the 60 steps written per ray and nrays the returned count, so no line is left
    // over or reported.
    Make(text, 60, rays, "0 1 2");
    world.Step(0.02f);
    int framesWhileParsing = 0;
    // The frame limit ends the loop if no mesh ever comes, and the ASSERT after it then fails the
    // test.
    while (surface->GetMesh() == nullptr && world.GetClock().frameCount < 10'000'000) {
        if (surface->Parsing()) ++framesWhileParsing;
        world.Step(0.02f);
    }
    // Depends on the file being large enough for its parse to outlast two short frames.
    EXPECT_GE(framesWhileParsing, 2) << "the main thread kept stepping frames while the file was read";
    ASSERT_NE(surface->GetMesh(), nullptr);
    EXPECT_EQ(surface->VertexCount(), rays);
    EXPECT_EQ(log.CountType(LogType::Error), 0);
}

// Malformed files from disk, read through the asset store as the app reads them: each
// gives its error line naming the file, and nothing crashes (the sanitizer build runs this).
struct FileCase {
    std::string name;
    std::string rays;
    std::string triangles;
    int nts;
    int nrays;
    std::string error;  // a text of the error line
    bool mesh;          // a mesh comes of it
};

std::ostream& operator<<(std::ostream& out, const FileCase& c) { return out << c.name; }

template <size_t N>
std::string Bytes(const char (&text)[N]) {
    // Drops the closing NUL and keeps the ones inside; the BinaryBytes row would otherwise end
    // after its second byte.
    return std::string(text, N - 1);
}

// A valid header and then a number of a million digits, far beyond the range of a float. The
// expected error quotes just the beginning of it.
std::string LongLine() { return "#0 0\n" + std::string(1'000'000, '7') + " 1 1\n"; }

class MalformedFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(MalformedFile, GivesAnErrorLineNamingTheFileAndNoCrash) {
    const FileCase& c = GetParam();
    // The files live under this root, so it is declared before the store that reads them and
    // outlives it.
    AssetTesting::AssetRoot root;
    root.Write("data/ionosphere/Rays.txt", c.rays);
    root.Write("data/ionosphere/Trigs.txt", c.triangles);
    Engine::AssetStore store(root.Path());
    Engine::World world;
    world.CreateScene("Test");
    auto& surface = world.CreateObject("Ionosphere").AddComponent<RaytraceSurface>();
    // The path given here is what the error lines must name, as the table expects.
    surface.data = store.Load<Engine::TextAsset>("data/ionosphere/Rays.txt");
    surface.trigs = store.Load<Engine::TextAsset>("data/ionosphere/Trigs.txt");
    surface.nts = c.nts;
    surface.nrays = c.nrays;
    LogCapture log;
    world.Step(0.25f);
    ASSERT_TRUE(world.Tasks().WaitUntilIdle(30.0));
    // Three more seconds, a full cycle for nts = 3, so a mesh that was built is also animated from
    // end to end.
    world.StepFrames(12, 0.25f);
    EXPECT_GE(log.CountContaining(LogType::Error, c.error), 1);
    EXPECT_EQ(surface.GetMesh() != nullptr, c.mesh);
    if (surface.GetMesh() != nullptr) {
        for (size_t s = 0; s < surface.GetMesh()->SubMeshCount(); ++s) {
            // Whatever the triangle file held, an index that got into the mesh must point at an
            // existing vertex.
            for (uint32_t i : surface.GetMesh()->GetIndices(s)) EXPECT_LT(i, surface.GetMesh()->VertexCount());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedFile,
    ::testing::Values(
        FileCase{"EmptyRayFile", "", "0 1 2", 3, 2, "data/ionosphere/Rays.txt: the file opens no ray", false},
        FileCase{"BinaryBytes", Bytes("#\x7f\x00\x01 9\n\x00\x00\x00\n\xff\xfe\xfd 1 2\n\x01 2 3\n"), "0 0 0", 3, 2,
                 "data/ionosphere/Rays.txt: line 1:", false},
        FileCase{"CrlfBlankLine", "#0 0\r\n1 2 3\r\n\r\n4 5 6\r\n", "0 0 0", 3, 1,
                 "data/ionosphere/Rays.txt: line 3: a time step needs three numbers", false},
        FileCase{"CrlfTriangles", kTwoRays, "0 1 1\r\n1 0 0\r\n", 3, 2,
                 "data/ionosphere/Trigs.txt: line 1: \"\" is not an integer", true},
        FileCase{"HugeCounts", "#0 0\nx 1 1\n1 2 3\n", "0 0 0", 2'000'000'000, 2'000'000'000,
                 "data/ionosphere/Rays.txt: line 2: \"x\" is not a number", false},
        FileCase{"NegativeIndices", kTwoRays, "0 -1 1\n", 3, 2, "data/ionosphere/Trigs.txt: line 1: vertex -1 does not exist",
                 true},
        FileCase{"IndexBeyondTheRays", kTwoRays, "0 1 70000\n", 3, 2, "vertex 70000 does not exist: the surface has 2 rays",
                 true},
        FileCase{"HugeNumbersInTheLines", "#0 0\n1e999999 2 3\n99999999999999999999999999999999999999999999 1 1\n", "0 0 0",
                 2, 1, "is not a", false},
        FileCase{"StepsBeforeTheHeaderAndRaysBeyondNrays", "1 2 3\n#0 0\n1 1 1\n#0 0\n2 2 2\n", "0 0 0", 1, 1,
                 "data/ionosphere/Rays.txt: line 4: ray 1 is beyond nrays (1)", false},
        FileCase{"OneMegabyteLine", LongLine(), "0 0 0", 1, 1, "\"777777777777777777777777...\" is not a", false},
        FileCase{"TruncatedLastLine", "#0 0\n1 2 3\n4 5", "0 0 0", 3, 1, "line 3: a time step needs three numbers", false}),
    Testing::CaseName());

}  // namespace
