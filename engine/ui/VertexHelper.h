#pragma once
// The geometry a user-interface graphic fills: vertices in the element's local space
// (pixels or scene units, y up) and triangles as index triples.

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct UIVertex {
    Vector3 position{0.0f};
    Color color = Color::White();
    Vector2 uv{0.0f};
};

class VertexHelper {
public:
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void AddVert(const UIVertex& vertex) { vertices.push_back(vertex); }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // Four corners in order lower left, upper left, upper right, lower right, as two triangles.
    void AddQuad(const UIVertex& lowerLeft, const UIVertex& upperLeft, const UIVertex& upperRight,
                 const UIVertex& lowerRight);

    size_t VertexCount() const { return vertices.size(); }
    size_t IndexCount() const { return indices.size(); }
    const std::vector<UIVertex>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }

private:
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
};

}  // namespace Engine
