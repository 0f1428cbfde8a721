/*
 * Checks that a mesh written to JSON reads back with the same data, and that malformed fields are
 * reported. Two helpers wrap the mesh's JSON methods, giving each a context built on a report and
 * the same scene path. Reading fills the mesh in place and hands back the report, which is where
 * problems show. Valid input must leave the report empty before any data is compared; refused
 * input must name the path and the cause in its text.
 */
#include "engine/render/Mesh.h"

#include "engine/assets/Serialization.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

// The report is needed to build the context and is then dropped; the caller judges the JSON by
// reading it back.
Json Write(const Mesh& mesh) {
    LoadReport report;
    WriteContext context("scenes/Test.scene.json", report);
    return mesh.WriteJson(context);
}

// The report is declared before the context that refers to it, and is returned once ReadJson has
// added its findings.
LoadReport Read(Mesh& mesh, const Json& fields) {
    LoadReport report;
    ReadContext context("scenes/Test.scene.json", report);
    mesh.ReadJson(fields, context);
    return report;
}

TEST(MeshAsset, StoredFormReadsBackExactly) {
    Mesh mesh("Line");
    // 0.1f and 1.0f / 3.0f need up to nine significant digits to come back as the same float, so a
    // shorter text would fail the exact comparison. Negative zero equals zero under ==, so its
    // sign is not checked.
    mesh.SetVertices({{0.1f, -2.5e-7f, 3.0f}, {1.0f / 3.0f, 7.0f, -0.0f}, {5.0f, 6.0f, 7.0f}});
    mesh.SetNormals({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    mesh.SetTangents({{1, 2, 3, 1}, {4, 5, 6, 1}, {7, 8, 9, 1}});
    mesh.SetUV({{1, 2.5f}, {-1, 2.5f}, {1, 2.5f}});
    mesh.SetColors({Color::White(), {0.2f, 0.4f, 0.6f, 0.8f}, Color::Black()});
    // Indices below 3 would fit 16 bits, so the wide format can come back only if it is stored.
    mesh.SetIndexFormat(IndexFormat::UInt32);
    const std::vector<int> triangles{0, 1, 2};
    const std::vector<int> points{2, 0};
    mesh.SetTriangles(triangles);
    mesh.SetIndices(points, MeshTopology::Points, 1);
    // Setting vertices does not update the bounds. Without this call the last comparison would see
    // only default bounds.
    mesh.RecalculateBounds();

    const Json stored = Write(mesh);
    EXPECT_TRUE(stored["vertices"].is_string()) << "channels are stored as texts of numbers";
    Mesh back;
    const LoadReport report = Read(back, stored);
    ASSERT_TRUE(report.Empty()) << report.Text();
    EXPECT_EQ(back.Vertices(), mesh.Vertices());
    EXPECT_EQ(back.Normals(), mesh.Normals());
    EXPECT_EQ(back.Tangents(), mesh.Tangents());
    EXPECT_EQ(back.UV(), mesh.UV());
    EXPECT_EQ(back.Colors(), mesh.Colors());
    EXPECT_EQ(back.GetIndexFormat(), IndexFormat::UInt32);
    // Stops the case here if a submesh is missing, since the lines below read submesh 1.
    ASSERT_EQ(back.SubMeshCount(), 2u);
    EXPECT_EQ(back.GetIndices(0), mesh.GetIndices(0));
    EXPECT_EQ(back.GetTopology(1), MeshTopology::Points);
    EXPECT_EQ(back.GetIndices(1), mesh.GetIndices(1));
    EXPECT_EQ(back.GetBounds(), mesh.GetBounds());
}

TEST(MeshAsset, ListsOfNumbersReadTooAndMissingBoundsAreComputed) {
    Mesh mesh;
    const LoadReport report =
        Read(mesh, Json::parse(R"({"vertices": [0, 0, 0, 2, 0, 0, 0, 4, 0],
                                   "subMeshes": [{"indices": [0, 1, 2]}]})"));
    ASSERT_TRUE(report.Empty()) << report.Text();
    EXPECT_EQ(mesh.VertexCount(), 3u);
    // The submesh names no topology and is read as triangles.
    EXPECT_EQ(mesh.GetTriangles(), (std::vector<int>{0, 1, 2}));
    // The vertices span 0 to 2 in x, 0 to 4 in y and nothing in z; extents are half of that, (1,
    // 2, 0).
    EXPECT_EQ(mesh.GetBounds().extents, Vector3(1.0f, 2.0f, 0.0f));
}

// The fragment is matched anywhere in the report's text. IndexPastTheVertices, for example, gives
// three vertices and the index 3, one past the highest valid index 2.
struct BadMesh {
    std::string name;
    const char* fields;
    const char* fragment;
};

class MeshAssetRefused : public ::testing::TestWithParam<BadMesh> {};

TEST_P(MeshAssetRefused, WithAnErrorNamingTheFileAndTheField) {
    Mesh mesh;
    const LoadReport report = Read(mesh, Json::parse(GetParam().fields));
    // Without an error there is no text worth searching, so the case ends here.
    ASSERT_TRUE(report.HasErrors()) << "no error";
    const std::string text = report.Text();
    EXPECT_NE(text.find("scenes/Test.scene.json"), std::string::npos) << text;
    EXPECT_NE(text.find(GetParam().fragment), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MeshAssetRefused,
    ::testing::Values(
        BadMesh{"VerticesNotInThrees", R"({"vertices": "0 0 0 1"})", "vertices"},
        BadMesh{"VerticesNotNumbers", R"({"vertices": "0 0 x"})", "not a number"},
        BadMesh{"VerticesNaN", R"({"vertices": "0 0 nan"})", "entry 2 is not a finite number"},
        BadMesh{"VerticesInfinite", R"({"vertices": "-inf 0 0"})", "entry 0 is not a finite number"},
        BadMesh{"ListPastTheFloatRange", R"({"vertices": [0, 1e300, 0]})", "entry 1 is not a finite number"},
        BadMesh{"NormalsForOtherVertexCount", R"({"vertices": "0 0 0 1 1 1", "normals": "0 1 0"})", "normals"},
        BadMesh{"IndexPastTheVertices", R"({"vertices": "0 0 0 1 1 1 2 2 2", "subMeshes": [{"indices": "0 1 3"}]})",
                "outside the 3 vertices"},
        BadMesh{"IndexTooWideForSixteenBits",
                R"({"vertices": "0 0 0", "indexFormat": "UInt16", "subMeshes": [{"indices": "0 0 70000"}]})",
                "subMeshes[0]"},
        BadMesh{"UnknownIndexFormat", R"({"vertices": "0 0 0", "indexFormat": "UInt8"})", "indexFormat"},
        BadMesh{"UnknownTopology", R"({"vertices": "0 0 0", "subMeshes": [{"topology": "Lines"}]})", "Lines"},
        BadMesh{"BoundsMalformed", R"({"vertices": "0 0 0", "bounds": {"center": [0, 0]}})", "bounds"}),
    Testing::CaseName());

}  // namespace
}  // namespace Engine
