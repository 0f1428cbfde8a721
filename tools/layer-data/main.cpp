// layer-data: makes the data of the app's data layers and overlays from their models, and
// writes it under the asset root (the files are committed; the data check
// LayerData.IsWhatTheToolMakes fails when they differ from what the tool makes):
//
//   data/ionosphere/Rays.txt, Trigs.txt         the ionosphere ray-trace surface (Ionosphere.h)
//   meshes/layers/MagneticShell.asset.json      a shell of constant dipole field strength
//   meshes/overlays/*.asset.json                mission trajectories, milestones, field lines
//   materials/overlays/*.asset.json             their markers' materials
//   templates/overlays/*.template.json          the overlay objects (Overlays.h)
//
//   layer-data [--assets DIR]
//
// The planets' positions come from the table of bodies (data/SolarSystemBodies.asset.json),
// so the mission milestones sit where the scene puts the planets at those instants.
// A table that is missing or loads with errors stops the tool before it writes a file.
// Exit status: 0 done; 1 a failure (written to standard error); 2 a usage error.

#include "Ionosphere.h"
#include "Overlays.h"

#include "app/astro/SolarSystemTable.h"
#include "app/line/VLineGenerator.h"
#include "app/line/VLineRenderer.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/FieldCodec.h"
#include "engine/assets/Json.h"
#include "engine/assets/Serialization.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef SOLAR_ASSET_ROOT
// Used when the build defines no root of its own. It is relative, so it then depends on the
// working directory; --assets replaces it.
#define SOLAR_ASSET_ROOT "assets"
#endif

namespace {

using Engine::Color;
using Engine::Vector3;
using Engine::Vector3d;

// Collects the tool's output. Mesh and UnlitMaterial both end in Text, so the list of written
// paths covers every file and gives the count printed at the end of Run.
struct Writer {
    std::filesystem::path root;
    std::vector<std::string> written;

    void Text(const std::string& path, const std::string& text) {
        const std::filesystem::path file = root / path;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps line ends as they are in the text, so the bytes do not vary by
        // platform, which matters to a check that compares files. An existing file is replaced.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        // One test covers opening and writing: output to a stream that did not open leaves it in a
        // failed state. The path is recorded only after this test.
        if (!out) throw std::runtime_error(file.string() + ": cannot be written");
        written.push_back(path);
    }
    void Mesh(const std::string& path, const Engine::Mesh& mesh) {
        Engine::LoadReport report;
        Engine::WriteContext context(path, report);
        Engine::Json file = Engine::Json::object();
        file["format"] = "asset";
        file["version"] = 1;
        file["type"] = "Engine.Mesh";
        // The asset's name comes from the mesh and is independent of the path, so Line, Markers
        // and Arrows must have named it before this call.
        file["name"] = mesh.Name();
        file["fields"] = mesh.WriteJson(context);
        Text(path, Engine::ReadableJson(file));
    }
    void UnlitMaterial(const std::string& path, const std::string& name, const Color& color) {
        Engine::Json file = Engine::Json::object();
        file["format"] = "asset";
        file["version"] = 1;
        file["type"] = "Engine.Material";
        file["name"] = name;
        namespace Codec = Engine::Codec;
        // Components are stored in the order red, green, blue, alpha.
        const Engine::Json rgba = {Codec::FloatValue(color.r), Codec::FloatValue(color.g), Codec::FloatValue(color.b),
                                   Codec::FloatValue(color.a)};
        file["fields"] = {{"shader", "Unlit"}, {"properties", {{"_Color", rgba}}}};
        Text(path, Engine::ReadableJson(file));
    }
};

// Positions stay in double precision through the models and are narrowed here, when they enter a
// mesh.
Vector3 ToFloat(const Vector3d& v) { return Vector3(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)); }

// The colour and width travel inside the mesh: AddLineObject gives the line renderer a mesh but no
// material. Both are therefore set on the generator before the points are added.
std::shared_ptr<Engine::Mesh> Line(const std::string& name, const std::vector<Vector3d>& points, float width,
                                   const Color& color) {
    VLineGenerator pen;
    pen.SetWidth(width);
    pen.SetColor(color);
    std::vector<Vector3> strip;
    strip.reserve(points.size());
    for (const Vector3d& p : points) strip.push_back(ToFloat(p));
    pen.AddSegments(strip, true);
    auto mesh = pen.ConstructMesh();
    mesh->SetName(name);
    mesh->RecalculateBounds();
    return mesh;
}

// Adds the triangles of `shape` (its vertices mapped by place) to `into`.
void Append(Engine::Mesh& into, const Engine::Mesh& shape, const std::function<Vector3(const Vector3&)>& place,
            const std::function<Vector3(const Vector3&)>& turn) {
    // Takes copies of the arrays, extends them and sets them back, so each call copies all that
    // was added before. That suits the handful of milestones of a mission; a large number of
    // shapes would grow costly.
    std::vector<Vector3> vertices = into.Vertices();
    std::vector<Vector3> normals = into.Normals();
    std::vector<int> triangles = into.GetTriangles();
    const int base = static_cast<int>(vertices.size());
    for (size_t i = 0; i < shape.VertexCount(); ++i) {
        vertices.push_back(place(shape.Vertices()[i]));
        normals.push_back(turn(shape.Normals()[i]));
    }
    // Indices of the shape count from its own first vertex, so they are shifted past those already
    // present. If one ball has n vertices, index 0 of the second ball becomes n.
    for (int index : shape.GetTriangles()) triangles.push_back(base + index);
    into.SetVertices(std::move(vertices));
    into.SetNormals(std::move(normals));
    // Compares the number of indices, not vertices, so it can switch to 32 bits before the vertex
    // count demands it. The format is set before the triangles that depend on it.
    if (triangles.size() > 65535) into.SetIndexFormat(Engine::IndexFormat::UInt32);
    into.SetTriangles(triangles);
}

// Small spheres of `radius` AU at the milestones.
std::shared_ptr<Engine::Mesh> Markers(const std::string& name, const std::vector<Vector3d>& at, float radius) {
    auto ball = Engine::CreateSphereMesh(10, 6);
    auto mesh = std::make_shared<Engine::Mesh>(name);
    for (const Vector3d& p : at) {
        const Vector3 centre = ToFloat(p);
        // The sphere mesh has radius 0.5, hence the factor 2: for a radius of 0.006 the scale is
        // 0.012, and 0.5 x 0.012 = 0.006. Moving and scaling equally on all axes leaves directions
        // alone, so the normals pass through unchanged.
        Append(*mesh, *ball, [&](const Vector3& v) { return centre + v * (2.0f * radius); },
               [](const Vector3& n) { return n; });
    }
    mesh->RecalculateBounds();
    return mesh;
}

// Four-sided arrowheads of `length` AU pointing along each direction.
std::shared_ptr<Engine::Mesh> Arrows(const std::string& name, const std::vector<Vector3d>& at,
                                     const std::vector<Vector3d>& along, float length) {
    auto mesh = std::make_shared<Engine::Mesh>(name);
    for (size_t i = 0; i < at.size(); ++i) {
        const Vector3 tip = ToFloat(at[i]);
        const Vector3 d = glm::normalize(ToFloat(along[i]));
        // The direction must not be parallel to Y, or the cross product is zero and cannot be
        // normalized. The field lines lie in the plane y = 0, so here side stays in that plane and
        // up is +Y.
        const Vector3 side = glm::normalize(glm::cross(d, Vector3(0.0f, 1.0f, 0.0f)));
        const Vector3 up = glm::cross(side, d);
        const Vector3 base = tip - d * length;
        const float w = 0.35f * length;
        // The corners go around the base in quarter turns, so consecutive ones share an edge. The
        // tip sits on the given point and the head reaches back from it; a length of 0.06 puts the
        // corners 0.021 from the axis.
        const Vector3 corners[4] = {base + side * w, base + up * w, base - side * w, base - up * w};
        std::vector<Vector3> vertices = mesh->Vertices();
        std::vector<Vector3> normals = mesh->Normals();
        std::vector<int> triangles = mesh->GetTriangles();
        for (int k = 0; k < 4; ++k) {
            const Vector3 a = corners[k];
            const Vector3 b = corners[(k + 1) % 4];
            // Front faces look outward: (c - a) x (b - a) along the outward side.
            Vector3 p0 = tip;
            Vector3 p1 = a;
            Vector3 p2 = b;
            Vector3 n = glm::cross(p2 - p0, p1 - p0);
            // From the centre of the base to the middle of this edge, which points away from the
            // arrow's axis and so tells the outer side of the face.
            const Vector3 outward = (a + b) * 0.5f - base;
            if (glm::dot(n, outward) < 0.0f) std::swap(p1, p2);
            // Computed again because the swap above reverses the sign of the cross product; the
            // stored normal has to match the final winding.
            n = glm::normalize(glm::cross(p2 - p0, p1 - p0));
            const int first = static_cast<int>(vertices.size());
            // Faces share no vertices, so each keeps its own flat normal. An arrow takes 4 x 3 =
            // 12 vertices, and its base is left open.
            vertices.insert(vertices.end(), {p0, p1, p2});
            normals.insert(normals.end(), {n, n, n});
            triangles.insert(triangles.end(), {first, first + 1, first + 2});
        }
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetTriangles(triangles);
    }
    mesh->RecalculateBounds();
    return mesh;
}

// The shell |B| = B0 at the equator of a dipole along Y, of equatorial radius 0.5 (the
// Earth's sphere mesh): r(lambda) = 0.5 (1 + 3 sin^2 lambda)^(1/6). A shell of field B
// is this mesh scaled by (B0 / B)^(1/3).
std::shared_ptr<Engine::Mesh> MagneticShell() {
    auto mesh = Engine::CreateSphereMesh(64, 48);
    mesh->SetName("MagneticShell");
    std::vector<Vector3> vertices = mesh->Vertices();
    for (Vector3& v : vertices) {
        // On a sphere of radius 0.5, y / 0.5 is the sine of the latitude. The clamp absorbs
        // rounding just beyond 1 at the poles. It must be read before the vertex is scaled.
        const float sinLat = std::clamp(v.y / 0.5f, -1.0f, 1.0f);
        // Scaling along the radius keeps the latitude. At the equator the factor is 1 and the
        // radius stays 0.5; at a pole it is 4^(1/6), about 1.26, giving 0.63.
        v *= std::pow(1.0f + 3.0f * sinLat * sinLat, 1.0f / 6.0f);
    }
    mesh->SetVertices(std::move(vertices));
    // The sphere's tangents no longer fit the stretched surface and are dropped. Normals and
    // bounds are derived from the vertices, so they are recomputed after the new ones are set.
    mesh->SetTangents({});
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// One colour serves both the trajectory line and the material of its milestone markers.
struct OverlayStyle {
    Color color;
    float width;
};

// Puts a line and its markers on one object. The meshes and the material are loaded by path
// through the store, so their files must have been written before this call. Both renderers are
// left disabled, so the template made from the object starts with neither drawn.
void AddLineObject(Engine::SceneObject& object, Engine::AssetStore& store, const std::string& lineMesh,
                   const std::string& markerMesh, const std::string& material) {
    auto& line = object.AddComponent<VLineRenderer>();
    line.SetMesh(store.Load<Engine::Mesh>(lineMesh).Shared());
    line.SetEnabled(false);
    object.AddComponent<Engine::MeshFilter>().sharedMesh = store.Load<Engine::Mesh>(markerMesh);
    auto& markers = object.AddComponent<Engine::MeshRenderer>();
    markers.SetSharedMaterial(store.Load<Engine::Material>(material).Shared());
    markers.SetEnabled(false);
}

void WriteTemplate(Writer& writer, const std::string& path, const Engine::SceneObject& root) {
    auto made = Engine::Template::FromObject(root);
    writer.Text(path, Engine::ReadableJson(made->ToFileJson()));
}

int Run(const std::filesystem::path& root) {
    Writer writer{root, {}};

    // The table of bodies first: one that is missing or loads with errors stops the tool
    // before it writes anything.
    const std::string tablePath = "data/SolarSystemBodies.asset.json";
    Engine::World world;
    world.SetPlaying(false);
    Engine::AssetStore store(root);
    // The world is given the address of a local that is destroyed before it, being declared later.
    // That is why RemoveSystem is called both before the throw below and before the normal return.
    world.AddSystem(&store);
    Engine::Scene& scene = world.CreateScene("Overlays");
    const auto table = store.Load<Astro::SolarSystemTable>(tablePath);
    // A load can come back with its errors only noted in a report, so the report is examined as
    // well. This has to stay ahead of the first call to the writer to keep the promise that
    // nothing is written.
    if (const Engine::LoadReport* report = store.ReportOf(tablePath); report != nullptr && report->HasErrors()) {
        world.RemoveSystem(&store);
        throw std::runtime_error(tablePath + " loaded with errors; nothing is written");
    }

    // The ionosphere ray-trace surface.
    const LayerData::IonosphereFiles ionosphere = LayerData::TraceIonosphere(LayerData::IonosphereModel{});
    writer.Text("data/ionosphere/Rays.txt", ionosphere.rays);
    writer.Text("data/ionosphere/Trigs.txt", ionosphere.triangles);
    std::cout << "ionosphere: " << ionosphere.rayCount << " rays\n";

    // The isosurface.
    writer.Mesh("meshes/layers/MagneticShell.asset.json", *MagneticShell());

    // The mission trajectories and the field lines, from the table of bodies.

    const std::map<std::string, OverlayStyle> styles{
        {"JUICE", {Color(0.35f, 1.0f, 0.75f, 1.0f), 2.5f}},
        {"BepiColombo", {Color(1.0f, 0.85f, 0.2f, 1.0f), 2.5f}},
    };
    // A new mission needs an entry both here and in styles, under the exact name used in
    // MissionTable; at() throws for a name that is absent.
    const std::map<std::string, std::string> tags{{"JUICE", "Orbit_JUICE"}, {"BepiColombo", "Orbit_BepiColombo"}};
    for (const LayerData::Mission& mission : LayerData::MissionTable()) {
        const LayerData::Trajectory trajectory = LayerData::BuildTrajectory(mission, *table, 2.5);
        const OverlayStyle& style = styles.at(mission.name);
        const std::string base = "meshes/overlays/" + mission.name;
        // The two meshes and the material are written first because AddLineObject then reads them
        // back from the same paths.
        writer.Mesh(base + ".asset.json",
                    *Line(mission.name + " trajectory (approximate)", trajectory.points, style.width, style.color));
        // 0.006 AU is about 900,000 km, so the markers show where a milestone is, not the size of
        // a planet.
        writer.Mesh(base + "Milestones.asset.json", *Markers(mission.name + " milestones", trajectory.milestones, 0.006f));
        writer.UnlitMaterial("materials/overlays/" + mission.name + ".asset.json", mission.name, style.color);
        for (const std::string& leg : trajectory.legs) std::cout << mission.name << ": " << leg << "\n";

        // The tag is defined in the scene before the object is given it.
        scene.DefineTag(tags.at(mission.name));
        Engine::SceneObject& object = world.CreateObject(mission.name + " Trajectory (approximate)", &scene);
        object.SetTag(tags.at(mission.name));
        AddLineObject(object, store, base + ".asset.json", base + "Milestones.asset.json",
                      "materials/overlays/" + mission.name + ".asset.json");
        WriteTemplate(writer, "templates/overlays/" + mission.name + ".template.json", object);
    }

    const Color away(0.85f, 0.38f, 0.3f, 1.0f);
    const Color toward(0.42f, 0.45f, 0.95f, 1.0f);
    writer.UnlitMaterial("materials/overlays/IMFAway.asset.json", "IMFAway", away);
    writer.UnlitMaterial("materials/overlays/IMFToward.asset.json", "IMFToward", toward);
    scene.DefineTag("Orbit_IMF");
    // Parent of all the field-line objects, so that the whole field goes into one template while
    // each mission has its own.
    Engine::SceneObject& field = world.CreateObject("Interplanetary Magnetic Field", &scene);
    const std::vector<LayerData::FieldLine> lines = LayerData::ParkerSpiral(LayerData::ParkerModel{});
    for (size_t i = 0; i < lines.size(); ++i) {
        // Pads to two digits: i = 8 gives 09 and i = 9 gives 10. Names keep an equal width up to
        // 99 lines.
        const std::string number = (i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
        const LayerData::FieldLine& line = lines[i];
        const std::string lineMesh = std::string("meshes/overlays/IMF/Line") + number + ".asset.json";
        const std::string arrowMesh = std::string("meshes/overlays/IMF/Arrows") + number + ".asset.json";
        // The line's colour follows its polarity, and the marker material chosen below must use
        // the same test, or the arrows would differ in colour from their line.
        writer.Mesh(lineMesh, *Line(std::string("IMF field line ") + number, line.points, 1.25f, line.away ? away : toward));
        writer.Mesh(arrowMesh, *Arrows(std::string("IMF arrows ") + number, line.arrowAt, line.arrowDir, 0.06f));
        Engine::SceneObject& object = world.CreateObject(std::string("IMF Field Line ") + number, &scene);
        object.GetTransform().SetParent(&field.GetTransform(), false);
        object.SetTag("Orbit_IMF");
        AddLineObject(object, store, lineMesh, arrowMesh,
                      line.away ? "materials/overlays/IMFAway.asset.json" : "materials/overlays/IMFToward.asset.json");
    }
    // Comes after the loop, when every line has been attached to the parent.
    WriteTemplate(writer, "templates/overlays/IMF.template.json", field);
    world.RemoveSystem(&store);

    // With two missions and 12 field lines the count is 38: 2 ionosphere files, 1 shell, 4 files
    // per mission, 2 field materials, 24 field meshes and 1 field template.
    std::cout << "wrote " << writer.written.size() << " files under " << root.string() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path root = SOLAR_ASSET_ROOT;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A trailing --assets without a directory fails this test and ends in the usage message,
        // as does an unknown argument. When the option is repeated, the last directory counts.
        if (arg == "--assets" && i + 1 < argc) {
            root = argv[++i];
        } else {
            std::cerr << "usage: layer-data [--assets DIR]\n";
            return 2;
        }
    }
    // Failures in the models, the loading or the writing arrive here as exceptions and become
    // status 1. Files written before the failure stay on disk, since nothing removes them.
    try {
        return Run(root);
    } catch (const std::exception& error) {
        std::cerr << "layer-data: " << error.what() << "\n";
        return 1;
    }
}
