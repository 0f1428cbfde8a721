#pragma once
// Builds line-strip meshes for the "VLine" line material, driven like a pen.
//
// Every point of a strip is emitted as two vertices (side +1, then side -1) that carry:
//   position  the point P            normal   the point before it, A (P for a strip's first)
//   tangent   (B, 1), B the point after it (P for a strip's last)
//   uv        (side, width)          colour   the pen's colour when the point was emitted
// All points are in the model space of the object that draws the mesh; the width is in the
// line shader's unit (pixels for "VLine"). Each point after a strip's first adds the two
// triangles (2k-2, 2k-1, 2k) and (2k, 2k-1, 2k+1) joining it to the point before it.
//
// The pen's point is emitted only when the next point is known (LineTo) or the strip is
// closed (MoveTo, ConstructMesh), with the width and colour the pen has at that moment.

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <span>
#include <vector>

class VLineGenerator {
public:
    // Closes the running strip and starts a new one at pos.
    void MoveTo(const Engine::Vector3& pos);
    // Extends the running strip to next.
    void LineTo(const Engine::Vector3& next);
    void SetWidth(float width);
    void SetColor(const Engine::Color& color);
    // A polyline through the points: with moveToStart a new strip from the first point,
    // without it a continuation of the running strip. An empty list does nothing.
    void AddSegments(std::span<const Engine::Vector3> points, bool moveToStart);
    // Closes the running strip and builds a mesh "VLine Generated" of everything emitted.
    // The generator is not reset.
    std::shared_ptr<Engine::Mesh> ConstructMesh();
    // Makes room for this many more points (a hint; building works the same without it).
    void Reserve(size_t points);
    // A mesh of one strip through the points.
    static std::shared_ptr<Engine::Mesh> GenerateMesh(std::span<const Engine::Vector3> points);

private:
    void MakeLineTo(const Engine::Vector3& to, bool onlyLast);
    void MakeSegment(int startInd);
    static std::vector<Engine::Vector4> ArrayToVector4(const std::vector<Engine::Vector3>& points);

    std::vector<Engine::Color> cacheColor;
    std::vector<Engine::Vector3> cacheCurrent;
    std::vector<Engine::Vector3> cachePrevious;
    std::vector<Engine::Vector3> cacheNext;
    std::vector<Engine::Vector2> cacheDirection;
    std::vector<int> cacheIndices;
    int lineLen = 0;
    Engine::Vector3 stateCurrent{0.0f, 0.0f, 0.0f};
    Engine::Vector3 statePrevious{0.0f, 0.0f, 0.0f};
    float stateWidth = 1.0f;
    Engine::Color stateColor{1.0f, 1.0f, 1.0f, 1.0f};
};
