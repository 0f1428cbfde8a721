/*
 * Turns pen movements into parallel vertex arrays and a triangle list. MakeLineTo is where
 * vertices are added, two per point and to all five arrays together, so that one index fits them
 * all. It runs one point behind the pen, because a vertex also carries the point after it; MoveTo
 * and ConstructMesh therefore flush the waiting point.
 */
#include "app/line/VLineGenerator.h"

using Engine::Vector3;

void VLineGenerator::MoveTo(const Vector3& pos) {
    // The flush must come before the state changes, since it reads the old strip's points and
    // lineLen. Passing the current point as its own successor marks the strip's end.
    MakeLineTo(stateCurrent, true);
    stateCurrent = pos;
    statePrevious = pos;
    lineLen = 0;
}

void VLineGenerator::LineTo(const Vector3& next) {
    MakeLineTo(next, false);
    statePrevious = stateCurrent;
    stateCurrent = next;
}

void VLineGenerator::SetWidth(float width) { stateWidth = width; }

void VLineGenerator::SetColor(const Engine::Color& color) { stateColor = color; }

void VLineGenerator::AddSegments(std::span<const Vector3> points, bool moveToStart) {
    if (points.empty()) return;
    size_t first = 0;
    if (moveToStart) {
        MoveTo(points[0]);
        first = 1;
    }
    for (size_t i = first; i < points.size(); ++i) LineTo(points[i]);
}

std::shared_ptr<Engine::Mesh> VLineGenerator::ConstructMesh() {
    MakeLineTo(stateCurrent, true);
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices(cacheCurrent);
    mesh->SetNormals(cachePrevious);
    mesh->SetTangents(ArrayToVector4(cacheNext));
    mesh->SetUV(cacheDirection);
    mesh->SetColors(cacheColor);
    mesh->SetName("VLine Generated");
    // A finished strip has at least 2 points, hence 4 vertices and 6 indices, so there are always
    // fewer vertices than indices and under 65536 indices 16 bits suffice. A single strip of 10924
    // points has 6 * 10923 = 65538 indices and gets 32 bits.
    mesh->SetIndexFormat(cacheIndices.size() >= 65536 ? Engine::IndexFormat::UInt32 : Engine::IndexFormat::UInt16);
    mesh->SetTriangles(cacheIndices);
    return mesh;
}

void VLineGenerator::Reserve(size_t points) {
    const size_t vertices = cacheCurrent.size() + 2 * points;
    cacheColor.reserve(vertices);
    cacheCurrent.reserve(vertices);
    cachePrevious.reserve(vertices);
    cacheNext.reserve(vertices);
    cacheDirection.reserve(vertices);
    cacheIndices.reserve(cacheIndices.size() + 6 * points);
}

std::shared_ptr<Engine::Mesh> VLineGenerator::GenerateMesh(std::span<const Vector3> points) {
    VLineGenerator generator;
    generator.Reserve(points.size());
    generator.AddSegments(points, true);
    return generator.ConstructMesh();
}

void VLineGenerator::MakeLineTo(const Vector3& to, bool onlyLast) {
    // A strip that never got a LineTo leaves no vertices behind.
    if (onlyLast && lineLen == 0) return;
    cachePrevious.push_back(statePrevious);
    cachePrevious.push_back(statePrevious);
    cacheCurrent.push_back(stateCurrent);
    cacheCurrent.push_back(stateCurrent);
    cacheNext.push_back(to);
    cacheNext.push_back(to);
    cacheDirection.emplace_back(1.0f, stateWidth);
    cacheDirection.emplace_back(-1.0f, stateWidth);
    cacheColor.push_back(stateColor);
    cacheColor.push_back(stateColor);
    // A strip's first point has nothing to join to; without this test it would be tied to the
    // strip before it, or index below 0.
    if (lineLen > 0) MakeSegment(static_cast<int>(cacheCurrent.size()) - 2);
    lineLen += 1;
}

void VLineGenerator::MakeSegment(int startInd) {
    const int s = startInd;
    const size_t at = cacheIndices.size();
    cacheIndices.resize(at + 6);
    // The pointer is taken after the resize, which may move the storage. For a strip's third point
    // in an empty generator, s = 4 gives (2, 3, 4) and (4, 3, 5).
    int* out = cacheIndices.data() + at;
    out[0] = s - 2;
    out[1] = s - 1;
    out[2] = s;
    out[3] = s;
    out[4] = s - 1;
    out[5] = s + 1;
}

std::vector<Engine::Vector4> VLineGenerator::ArrayToVector4(const std::vector<Vector3>& points) {
    std::vector<Engine::Vector4> out;
    out.reserve(points.size());
    for (const Vector3& p : points) out.emplace_back(p.x, p.y, p.z, 1.0f);
    return out;
}
