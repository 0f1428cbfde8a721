/*
 * Samples each stored orbit as a closed polyline, collects all of them in one VLineGenerator and
 * gives the resulting mesh to the neighbouring VLineRenderer. UpdateMesh chains the two halves;
 * generating changes nothing in the component, so the renderer keeps its old mesh until
 * SetRendererMesh runs.
 */
#include "app/line/AstroOrbitRenderer.h"

#include "app/astro/AstroUtils.h"
#include "app/line/VLineGenerator.h"

#include "engine/assets/Reflect.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

#include <numbers>

void AstroOrbitRenderer::AddOrbit(const Astro::AstroOrbit& orbit, const SatelliteVisualOrbitInfo& visualInfo) {
    infos.push_back(AstroOrbitRenderInfo{visualInfo, orbit});
}

std::shared_ptr<Engine::Mesh> AstroOrbitRenderer::GenerateOrbitsMesh() const {
    if (infos.empty()) return nullptr;
    VLineGenerator generator;
    size_t points = 0;
    for (const AstroOrbitRenderInfo& info : infos) {
        // The extra point is the repeated first one that closes the ellipse: 4 segments need 5
        // points. Orbits with no segments are skipped here as in the loop below.
        if (info.visualInfo.segments > 0) points += static_cast<size_t>(info.visualInfo.segments) + 1;
    }
    generator.Reserve(points);
    for (const AstroOrbitRenderInfo& info : infos) {
        const int n = info.visualInfo.segments;
        if (n <= 0) continue;
        const double step = (2.0 * std::numbers::pi) / static_cast<double>(n);
        Engine::Vector3 first{0.0f};
        for (int i = 0; i < n; ++i) {
            const double E = step * static_cast<double>(i);
            // The orbit is asked for a position by mean anomaly, so E is converted first. With n =
            // 4 and eccentricity 0.5, i = 1 gives E = 1.571 and, by Kepler's equation, M = 1.571 -
            // 0.5 = 1.071. Even steps in M instead would leave the points sparse around the
            // periapsis.
            const double M = Astro::AstroUtils::EccentricAnomalyToMeanAnomaly(E, info.orbit.eccentricity);
            const Engine::Vector3 p = Engine::Vector3(info.orbit.OrbitPositionAtMeanAnomaly(M));
            if (i == 0) {
                generator.MoveTo(p);
                // Width and colour must follow MoveTo, which still emits the last point of the
                // previous orbit with the pen's style; set earlier, they would restyle that point.
                generator.SetWidth(info.visualInfo.width);
                generator.SetColor(info.visualInfo.color);
                first = p;
            } else {
                generator.LineTo(p);
            }
        }
        // Reusing the stored point closes the loop exactly, with no rounding gap from computing E
        // = 2 pi.
        generator.LineTo(first);
    }
    return generator.ConstructMesh();
}

void AstroOrbitRenderer::SetRendererMesh(std::shared_ptr<Engine::Mesh> mesh) {
    VLineRenderer* renderer = GetComponent<VLineRenderer>();
    if (renderer == nullptr) {
        Engine::Log::Error(GetSceneObject().Name() + ": AstroOrbitRenderer needs a VLineRenderer beside it");
        return;
    }
    if (mesh) mesh->RecalculateBounds();
    renderer->SetMesh(std::move(mesh));
}

void AstroOrbitRenderer::UpdateMesh() { SetRendererMesh(GenerateOrbitsMesh()); }

void SatelliteVisualOrbitInfo::Reflect(Engine::TypeBuilder<SatelliteVisualOrbitInfo>& type) {
    type.Field("width", &SatelliteVisualOrbitInfo::width)
        .Field("segments", &SatelliteVisualOrbitInfo::segments)
        .Field("color", &SatelliteVisualOrbitInfo::color);
}

void AstroOrbitRenderInfo::Reflect(Engine::TypeBuilder<AstroOrbitRenderInfo>& type) {
    type.Field("visualInfo", &AstroOrbitRenderInfo::visualInfo).Field("orbit", &AstroOrbitRenderInfo::orbit);
}

void AstroOrbitRenderer::Reflect(Engine::TypeBuilder<AstroOrbitRenderer>& type) {
    type.Field("infos", &AstroOrbitRenderer::infos).Operation("UpdateMesh", &AstroOrbitRenderer::UpdateMesh);
}

ENGINE_REGISTER_TYPE(SatelliteVisualOrbitInfo);
ENGINE_REGISTER_TYPE(AstroOrbitRenderInfo);
ENGINE_REGISTER_COMPONENT(AstroOrbitRenderer);
