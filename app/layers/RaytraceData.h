#pragma once
// The ray-trace text formats of the ionosphere surface, read off the main thread.
//
// Ray file: lines separated by line feeds (line feeds at the very end are ignored; a
// carriage return before a line feed stays in the line, as a separator). A line that begins
// with "#" opens the next ray: its "#"s, then its leading tabs and spaces are removed and
// the first two fields must be numbers (read, not used). Every other line is a time step of
// the open ray: the first `steps` of them are steps 0 .. steps - 1, later ones are ignored.
// A step line of three or more fields gives the point (x, y, z) from its first three; a
// line of fewer than two fields gives no point but uses up its step; exactly two fields is
// a fault. Fields are separated by exactly one whitespace character each (two in a row
// make an empty field, which is no number): the ASCII ones (IsRaytraceSeparator) and the
// Unicode spaces and line and paragraph separators in UTF-8 (U+0085, U+00A0, U+1680,
// U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000); numbers are read in the
// "en-GB" culture.
// The point stored is (x, -y, z) / divisor.
//
// Triangle file: line feeds at the very end, then leading and trailing tabs and spaces are
// removed; the rest is split at every whitespace character (as above) into integer fields
// ("en-GB"), three per triangle, each the number of a ray.
//
// Faults do not end the read, so that each is reported with the file's line number (the
// surface then uses nothing of the file, RaytraceSurface.h). A faulty step line uses up its
// step and gives no point; a line before the first header and the lines of a ray beyond
// `rayLimit` are skipped; a header whose numbers are faulty still opens its ray.
// Coordinates must be finite. A triangle file with any fault gives no triangles at all.
//
// Units and frame are the file's own (kilometres from the Earth's centre in the app's
// data); the divisor turns them into the surface's model units.

#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class CancelToken;
}

struct RaytraceProblem {
    size_t line = 0;  // 1-based line of the file; 0 for the file as a whole
    std::string message;
    bool warning = false;  // true: the data is used as it stands (a ray without its first point)
};

// The problems of one read: the first few in full, and how many there were.
struct RaytraceProblems {
    static constexpr size_t kKept = 20;
    std::vector<RaytraceProblem> kept;
    size_t errors = 0;
    size_t warnings = 0;

    void Add(size_t line, std::string message, bool warning = false);
    bool Empty() const { return errors == 0 && warnings == 0; }
};

// The points of every ray that the file opened, step by step. A step that the file does
// not give (fewer step lines than `steps`, a faulty line) reads as (0, 0, 0).
class RayGrid {
public:
    explicit RayGrid(int stepsPerRay = 0) : steps(stepsPerRay) {}

    int Steps() const { return steps; }
    // Rays the file opened (at most the ray limit): the mesh has one vertex per ray.
    int RayCount() const { return static_cast<int>(start.size()); }
    // Rays whose first step gave a point.
    int RaysWithFirstPoint() const { return firstPoints; }
    // Whether the ray's first step gave a point.
    bool HasFirstPoint(int ray) const { return firstPoint[static_cast<size_t>(ray)]; }
    Engine::Vector3 At(int step, int ray) const {
        const auto r = static_cast<size_t>(ray);
        return step >= 0 && static_cast<uint32_t>(step) < given[r] ? points[start[r] + static_cast<size_t>(step)]
                                                                    : Engine::Vector3(0.0f);
    }

    // Building, in file order: a ray, then its steps.
    void OpenRay();
    // The open ray's next step; a step without a point reads as (0, 0, 0).
    void AddStep(const Engine::Vector3& point, bool hasPoint);
    // Steps given so far for the open ray.
    int OpenRaySteps() const { return given.empty() ? 0 : static_cast<int>(given.back()); }

private:
    int steps = 0;
    int firstPoints = 0;
    std::vector<Engine::Vector3> points;  // every ray's given steps, ray after ray
    std::vector<size_t> start;            // per ray: where its steps begin in points
    std::vector<uint32_t> given;          // per ray: how many steps the file gave
    std::vector<bool> firstPoint;         // per ray: its first step gave a point
};

// Reads a ray file. `steps` (nts) must be at least 1 and `rayLimit` (nrays) at least 0 (the
// caller checks). A file that opens no ray is a fault. Returns early, with what it has
// read, when the token is cancelled.
RayGrid ReadRayFile(std::string_view text, int steps, int rayLimit, float divisor, RaytraceProblems& problems,
                    const Engine::CancelToken* cancel = nullptr);

// Reads a triangle file for a mesh of `vertexCount` vertices: the indices, or none when
// the file has a fault (a field that is not an integer, an index that is negative or not
// below vertexCount, a count that is not a multiple of three).
std::vector<int> ReadTriangleFile(std::string_view text, int vertexCount, RaytraceProblems& problems,
                                  const Engine::CancelToken* cancel = nullptr);

// An ASCII whitespace character that separates fields.
inline bool IsRaytraceSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
