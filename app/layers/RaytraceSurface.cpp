/*
 * Reads a ray file and an optional triangle file on a worker and animates the surface they
 * describe. Parse checks the fields on the main thread and copies what the worker needs; the
 * worker fills a Parsed and builds the mesh; Finish reports the problems and puts grid and mesh in
 * place. Update does nothing until a mesh is there, then moves its vertices between two
 * neighbouring time steps. After a failed read, the surface that was there before goes on.
 */
#include "app/layers/RaytraceSurface.h"

#include "engine/assets/Reflect.h"
#include "engine/base/CultureInfo.h"
#include "engine/base/NumberFormat.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <cmath>
#include <utility>

// What the background read hands to the main thread.
struct RaytraceSurface::Parsed {
    // Can be partly read after an error or a cancel; Finish takes it over only when mesh is set.
    RayGrid grid;
    std::shared_ptr<Engine::Mesh> mesh;  // built off the main thread, not yet shown anywhere
    bool hasTriangles = false;
    RaytraceProblems rayProblems;
    RaytraceProblems triangleProblems;
    std::string dataName;
    std::string trigsName;
};

namespace {

void Report(const std::string& file, const RaytraceProblems& problems) {
    for (const RaytraceProblem& p : problems.kept) {
        const std::string text = p.line == 0 ? file + ": " + p.message
                                             : file + ": line " + std::to_string(p.line) + ": " + p.message;
        if (p.warning) {
            Engine::Log::Warning(text);
        } else {
            Engine::Log::Error(text);
        }
    }
    const size_t total = problems.errors + problems.warnings;
    if (total > problems.kept.size()) {
        Engine::Log::Error(file + ": " + std::to_string(total - problems.kept.size()) + " more problems");
    }
}

// The surface's mesh for the grid: one vertex per ray at its first step, the point list
// 0 .. n - 1, or the triangles with the normal (0, 0, 1) for every vertex. A plain object
// until it is handed to the main thread, so it is made on the worker.
std::shared_ptr<Engine::Mesh> BuildMesh(const RayGrid& grid, const std::vector<int>& triangles, bool& hasTriangles) {
    const int n = grid.RayCount();
    auto mesh = std::make_shared<Engine::Mesh>("RaytraceSurface");
    mesh->MarkDynamic();
    std::vector<Engine::Vector3> first(static_cast<size_t>(n));
    std::vector<int> points(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        first[static_cast<size_t>(i)] = grid.At(0, i);
        points[static_cast<size_t>(i)] = i;
    }
    // The highest index is n - 1: 65536 rays still fit 16-bit indices, 65537 do not. The format is
    // chosen before the indices are handed over.
    if (n - 1 > 65535) mesh->SetIndexFormat(Engine::IndexFormat::UInt32);
    mesh->SetVertices(std::move(first));
    hasTriangles = false;
    if (!triangles.empty()) {
        // The triangle file was read and checked against the ray count, so nothing is
        // refused (and nothing is logged, off the main thread).
        hasTriangles = mesh->SetTriangles(triangles);
        mesh->SetNormals(std::vector<Engine::Vector3>(static_cast<size_t>(n), Engine::Vector3(0.0f, 0.0f, 1.0f)));
    } else {
        mesh->SetIndices(points, Engine::MeshTopology::Points);
    }
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace

std::string RaytraceSurface::FileName(const Engine::AssetRef<Engine::TextAsset>& file, const char* field) const {
    if (file && !file->Path().empty()) return file->Path();
    if (file && !file->Name().empty()) return file->Name();
    return ToString() + " " + field;
}

void RaytraceSurface::Start() { Parse(); }

void RaytraceSurface::Parse() {
    const std::string where = "RaytraceSurface on " + GetSceneObject().Name() + ": ";
    // Each refused check returns before the running task is touched, so a bad value leaves the
    // present surface and a read under way as they were.
    if (nts < 1) {
        Engine::Log::Error(where + "nts is " + std::to_string(nts) + "; a ray needs at least one time step. Not parsed.");
        return;
    }
    if (nrays < 0) {
        Engine::Log::Error(where + "nrays is " + std::to_string(nrays) + "; it cannot be negative. Not parsed.");
        return;
    }
    const float divisor = scale * scale2;
    // The product is tested and not its factors, since two finite factors can still overflow or
    // round to 0.
    if (!(std::isfinite(divisor) && divisor != 0.0f)) {
        Engine::Log::Error(where + "scale x scale2 is " + Engine::NumberToString(divisor, Engine::CultureInfo::Invariant()) +
                           "; the coordinates are divided by it. Not parsed.");
        return;
    }
    if (!data) {
        Engine::Log::Error(where + "no ray file (data) is set. Not parsed.");
        return;
    }
    // Shared ownership keeps the text alive for the worker, even if the asset reference changes
    // meanwhile.
    std::shared_ptr<const std::string> rays = data->SharedText();
    std::shared_ptr<const std::string> triangles;
    if (!pointGeometry) {
        if (trigs) {
            triangles = trigs->SharedText();
        } else {
            Engine::Log::Error(where + "no triangle file (trigs) is set: the surface shows its points only.");
        }
    }
    // An older read is cancelled first: task holds one handle, and a late result could overwrite
    // the newer surface.
    if (task) CancelBackgroundTask(task);
    // Copies, so the worker does not read fields that the main thread may change.
    const int steps = nts;
    const int limit = nrays;
    std::string dataName = FileName(data, "data");
    std::string trigsName = FileName(trigs, "trigs");
    task = RunInBackground<Parsed>(
        [rays, triangles, steps, limit, divisor, dataName, trigsName](const Engine::CancelToken& token) {
            Parsed parsed;
            parsed.dataName = dataName;
            parsed.trigsName = trigsName;
            parsed.grid = ReadRayFile(*rays, steps, limit, divisor, parsed.rayProblems, &token);
            // A ray file with an error gives no surface at all: the faulty lines are reported,
            // nothing of the file is shown.
            if (parsed.rayProblems.errors > 0 || parsed.grid.RayCount() == 0 || token.IsCancelled()) return parsed;
            std::vector<int> indices;
            // A faulty triangle file gives no indices, and BuildMesh then falls back to points, so
            // the surface is still shown.
            if (triangles) indices = ReadTriangleFile(*triangles, parsed.grid.RayCount(), parsed.triangleProblems, &token);
            parsed.mesh = BuildMesh(parsed.grid, indices, parsed.hasTriangles);
            return parsed;
        },
        [this](Parsed parsed) { Finish(std::move(parsed)); });
}

void RaytraceSurface::Finish(Parsed parsed) {
    // Cleared first, so that the next Parse does not cancel a task that has ended.
    task = {};
    Report(parsed.dataName, parsed.rayProblems);
    Report(parsed.trigsName, parsed.triangleProblems);
    if (parsed.rayProblems.errors > 0) {
        Engine::Log::Error(parsed.dataName + ": the surface is not built (" + std::to_string(parsed.rayProblems.errors) +
                           (parsed.rayProblems.errors == 1 ? " error" : " errors") + " in the ray file)");
    }
    if (!parsed.mesh) return;  // an error or no ray: nothing to show; the surface stays as it is

    // Grid, count, flag and mesh are replaced together, as Update reads them as one set. The
    // filter gets the same mesh object that Update writes to, so later changes need no new
    // assignment.
    vertices = std::move(parsed.grid);
    nverts = vertices.RayCount();
    hasTriangles = parsed.hasTriangles;
    mesh = std::move(parsed.mesh);
    if (auto* filter = GetComponent<Engine::MeshFilter>()) {
        filter->sharedMesh = mesh;
    } else {
        Engine::Log::Error("RaytraceSurface on " + GetSceneObject().Name() + " has no MeshFilter to show its mesh.");
    }
    blended.assign(static_cast<size_t>(nverts), Engine::Vector3(0.0f));
}

void RaytraceSurface::Update() {
    if (!mesh) return;
    if (nts < 1 || timefac < 0.0f || !std::isfinite(timefac)) {
        const std::string still =
            nts < 1 ? "nts is " + std::to_string(nts)
                    : "timefac is " + Engine::NumberToString(timefac, Engine::CultureInfo::Invariant());
        // Logged once per distinct message and not in each frame; a return to valid values clears
        // it, so the same fault is then reported afresh.
        if (still != reportedStill) {
            Engine::Log::Error("RaytraceSurface on " + GetSceneObject().Name() + ": " + still +
                               "; the surface stands still.");
            reportedStill = still;
        }
        return;
    }
    reportedStill.clear();

    // With nts = 10, timefac = 2 and 6.65 seconds, x is 13.3 and f is 13, so current is 3,
    // previous is 2 and the blend is 0.3 of the way from step 2 to step 3. Double keeps the
    // fraction fine enough after a long run, and taking the remainder before the cast keeps a
    // large f within int.
    const double x = Engine::Time::TimeSinceStart() * static_cast<double>(timefac);
    const double f = std::floor(x);
    const int current = static_cast<int>(std::fmod(f, static_cast<double>(nts)));
    const int previous = (current - 1) % nts;  // -1 while the current step is 0
    Engine::Log::Info("prev: " + std::to_string(previous));
    // There is no blend from the last step back to step 0: the mesh keeps its shape for that
    // interval, and with nts = 1 it does not move at all.
    if (current == 0) return;

    const auto fraction = static_cast<float>(x - f);
    Engine::Log::Info("dtLerp: " + Engine::NumberToString(fraction, Engine::CultureInfo::Current()));
    const float k = std::clamp(fraction, 0.0f, 1.0f);
    blended.resize(static_cast<size_t>(nverts));
    for (int i = 0; i < nverts; ++i) {
        // nts may have been raised since the parse; steps that the grid lacks read as (0, 0, 0).
        const Engine::Vector3 a = vertices.At(previous, i);
        const Engine::Vector3 b = vertices.At(current, i);
        blended[static_cast<size_t>(i)] = a + (b - a) * k;
    }
    mesh->SetVertices(blended);
    // hasTriangles tells how the present mesh was built, while pointGeometry may have been changed
    // since the parse.
    if (!pointGeometry && hasTriangles) mesh->RecalculateNormals();
    // The vertices have moved, so the old bounds may no longer enclose them.
    mesh->RecalculateBounds();
}

void RaytraceSurface::Reflect(Engine::TypeBuilder<RaytraceSurface>& type) {
    type.Field("data", &RaytraceSurface::data)
        .Field("trigs", &RaytraceSurface::trigs)
        .Field("nts", &RaytraceSurface::nts)
        .Field("nrays", &RaytraceSurface::nrays)
        .Field("scale", &RaytraceSurface::scale)
        .Field("scale2", &RaytraceSurface::scale2)
        .Field("pointGeometry", &RaytraceSurface::pointGeometry)
        .Field("timefac", &RaytraceSurface::timefac)
        .Operation("Parse", &RaytraceSurface::Parse);
}

ENGINE_REGISTER_COMPONENT(RaytraceSurface);
