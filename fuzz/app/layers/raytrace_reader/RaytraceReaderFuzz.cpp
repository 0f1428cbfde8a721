// The ionosphere surface's readers. The first two bytes choose the counts (nts 1 to 64;
// nrays 0 to 254, or the largest count for 255), the rest is the ray file, and the same
// bytes are read as a triangle file for the rays it opened. Whatever the text, the grid
// holds no more rays than nrays, every coordinate is finite, the problems kept are the
// first ones and name lines of the file, and the triangles are whole and name rays that
// exist.

#include "fuzz/support/FuzzCheck.h"

#include "app/layers/RaytraceData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int nts = 1 + data[0] % 64;
    const int nrays = data[1] == 255 ? INT_MAX : data[1];
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;

    RaytraceProblems problems;
    const RayGrid grid = ReadRayFile(text, nts, nrays, 12742.0f, problems);
    Fuzzing::FuzzCheck(grid.RayCount() >= 0 && grid.RayCount() <= nrays, "more rays than nrays");
    Fuzzing::FuzzCheck(grid.RaysWithFirstPoint() <= grid.RayCount(), "more first points than rays");
    Fuzzing::FuzzCheck(grid.Steps() == nts, "the grid's step count is not nts");
    for (int ray = 0; ray < grid.RayCount(); ++ray) {
        for (int step = -1; step <= nts; ++step) {
            const Engine::Vector3 p = grid.At(step, ray);
            Fuzzing::FuzzCheck(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z), "a point is not finite");
            if (step < 0 || step >= nts) Fuzzing::FuzzCheck(p == Engine::Vector3(0.0f), "a step outside the grid is not zero");
        }
    }
    Fuzzing::FuzzCheck(problems.kept.size() <= RaytraceProblems::kKept, "more problems kept than the limit");
    Fuzzing::FuzzCheck(problems.kept.size() <= problems.errors + problems.warnings, "problems kept but not counted");
    for (const RaytraceProblem& p : problems.kept) Fuzzing::FuzzCheck(p.line <= lines, "a problem names a line past the end");
    if (grid.RayCount() == 0) Fuzzing::FuzzCheck(problems.errors > 0, "a file without a ray is no error");

    RaytraceProblems triangleProblems;
    const std::vector<int> triangles = ReadTriangleFile(text, grid.RayCount(), triangleProblems);
    Fuzzing::FuzzCheck(triangles.size() % 3 == 0, "the triangles are not whole");
    for (int index : triangles) Fuzzing::FuzzCheck(index >= 0 && index < grid.RayCount(), "a triangle names no ray");
    Fuzzing::FuzzCheck(triangles.empty() || triangleProblems.Empty(), "a faulty triangle file gives triangles");
    for (const RaytraceProblem& p : triangleProblems.kept) {
        Fuzzing::FuzzCheck(p.line >= 1 && p.line <= lines, "a triangle problem names a line outside the file");
    }
    return 0;
}
