#include "engine/render/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace Engine {
namespace {

// Every triangle turns counter-clockwise seen from outside: its face normal points away from
// the centre and agrees with its vertices' normals; the solid spans -0.5..0.5 on each axis.
void ExpectClosedSolidFacingOut(const Mesh& mesh) {
    const std::vector<Vector3>& positions = mesh.Vertices();
    const std::vector<Vector3>& normals = mesh.Normals();
    const std::vector<int> triangles = mesh.GetTriangles();
    ASSERT_EQ(normals.size(), positions.size());
    ASSERT_FALSE(triangles.empty());
    ASSERT_EQ(triangles.size() % 3, 0u);
    for (size_t i = 0; i < triangles.size(); i += 3) {
        const Vector3 a = positions[static_cast<size_t>(triangles[i])];
        const Vector3 b = positions[static_cast<size_t>(triangles[i + 1])];
        const Vector3 c = positions[static_cast<size_t>(triangles[i + 2])];
        // Left-handed: counter-clockwise seen from outside means (c - a) x (b - a) points out.
        const Vector3 face = glm::cross(c - a, b - a);
        ASSERT_GT(glm::length(face), 0.0f) << "triangle " << i / 3 << " is degenerate";
        EXPECT_GT(glm::dot(face, (a + b + c) / 3.0f), 0.0f) << "triangle " << i / 3 << " faces in";
        EXPECT_GT(glm::dot(glm::normalize(face), normals[static_cast<size_t>(triangles[i])]), 0.5f) << i / 3;
    }
    const Bounds& bounds = mesh.GetBounds();
    EXPECT_NEAR(bounds.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(bounds.extents.y, 0.5f, 1e-5f);
    EXPECT_NEAR(bounds.extents.z, 0.5f, 1e-5f);
}

TEST(PrimitiveMeshes, TheBoxHasSixFlatFacesFacingOut) {
    std::shared_ptr<Mesh> box = CreateBoxMesh();
    EXPECT_EQ(box->Name(), "Box");
    EXPECT_EQ(box->Vertices().size(), 24u);
    EXPECT_EQ(box->GetTriangles().size(), 36u);
    ExpectClosedSolidFacingOut(*box);
}

TEST(PrimitiveMeshes, TheCylinderHasItsSideAndTwoCapsFacingOut) {
    std::shared_ptr<Mesh> cylinder = CreateCylinderMesh(12);
    EXPECT_EQ(cylinder->Name(), "Cylinder");
    EXPECT_EQ(cylinder->GetTriangles().size(), static_cast<size_t>(12 * 2 * 3 + 2 * 12 * 3));
    ExpectClosedSolidFacingOut(*cylinder);
}

}  // namespace
}  // namespace Engine
