/*
 * Keeps a mesh's vertex channels and index lists, checks indices as they are set, derives bounds
 * and normals, and turns the whole into JSON and back. Channels go in first, then the index
 * format, then the index lists, since SetIndices tests against the vertex count and format in
 * force at that moment; ReadJson and CreateSphereMesh both keep this order. Changes to channels,
 * format and lists raise a version number, which together with the id tells a user of the mesh
 * whether its contents are still those seen before. Reading reports problems through the context,
 * and number lists pass through shared text helpers in both directions.
 */
#include "engine/render/Mesh.h"

#include "engine/assets/FieldCodec.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/Serialization.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <atomic>
#include <limits>

namespace Engine {

namespace {

// Atomic, so meshes built on different threads still get different ids. Counting starts at 1, so
// no mesh has id 0.
std::atomic<uint64_t> nextMeshId{1};

// GetIndices returns a reference, so the empty answer for a sub-mesh that does not exist needs an
// object that outlives the call.
const std::vector<uint32_t> kNoIndices;

}  // namespace

Mesh::Mesh() : id(nextMeshId++) {}

Mesh::Mesh(std::string_view meshName) : id(nextMeshId++) { SetName(std::string(meshName)); }

// The version is not copied: it starts again at 1, which is unambiguous because the copy has an id
// of its own. The Asset base is built fresh too, so the name has to be carried over by hand in the
// body.
Mesh::Mesh(const Mesh& other)
    : Asset(),
      id(nextMeshId++),
      vertices(other.vertices),
      normals(other.normals),
      tangents(other.tangents),
      uv(other.uv),
      colors(other.colors),
      indexFormat(other.indexFormat),
      subMeshes(other.subMeshes),
      bounds(other.bounds),
      dynamic(other.dynamic) {
    SetName(other.Name());
}

// Replaces the positions only. Index lists already set are not tested again and the bounds stay as
// they were, so after a change in vertex count the caller sets the indices again, and calls
// RecalculateBounds when positions move.
void Mesh::SetVertices(std::vector<Vector3> values) {
    vertices = std::move(values);
    Touch();
}

// The length is not compared with the vertex count here, nor in the other channel setters; the
// caller keeps the channels equal in length or empty.
void Mesh::SetNormals(std::vector<Vector3> values) {
    normals = std::move(values);
    Touch();
}

void Mesh::SetTangents(std::vector<Vector4> values) {
    tangents = std::move(values);
    Touch();
}

void Mesh::SetUV(std::vector<Vector2> values) {
    uv = std::move(values);
    Touch();
}

void Mesh::SetColors(std::vector<Color> values) {
    colors = std::move(values);
    Touch();
}

// Only the step down to 16 bit needs a scan, because the lists are held as 32-bit values under
// either format. One value such as 70000 in any sub-mesh is enough to keep the present format and
// version.
void Mesh::SetIndexFormat(IndexFormat format) {
    if (format == IndexFormat::UInt16) {
        for (const SubMesh& s : subMeshes) {
            for (uint32_t i : s.indices) {
                if (i > std::numeric_limits<uint16_t>::max()) {
                    Log::Error("Mesh '" + Name() + "': index " + std::to_string(i) +
                               " does not fit the 16-bit index format; the format stays 32-bit");
                    return;
                }
            }
        }
    }
    indexFormat = format;
    Touch();
}

void Mesh::SetSubMeshCount(size_t count) {
    subMeshes.resize(count);
    Touch();
}

// All checks come before the first write, so a refused call changes nothing. An empty list passes
// for either topology, and a point list may have any length.
bool Mesh::SetIndices(std::span<const int> indices, MeshTopology topology, size_t subMesh) {
    if (topology == MeshTopology::Triangles && indices.size() % 3 != 0) {
        Log::Error("Mesh '" + Name() + "': a triangle list needs a multiple of 3 indices, got " +
                   std::to_string(indices.size()));
        return false;
    }
    const int64_t vertexCount = static_cast<int64_t>(vertices.size());
    // One pass without branches finds whether any index is out of range (as unsigned, a
    // negative index is out of range too); only then the slow pass names the first one.
    const uint64_t formatLimit =
        indexFormat == IndexFormat::UInt16 ? uint64_t{std::numeric_limits<uint16_t>::max()} + 1 : uint64_t{1} << 32;
    const uint64_t limit = std::min(static_cast<uint64_t>(vertexCount), formatLimit);
    bool outside = false;
    // With 100 vertices the limit is 100: index 99 passes, 100 fails, and -1 becomes 4294967295
    // and fails as well. Widening to 64 bits happens after the unsigned cast, so the sign is not
    // extended.
    for (int i : indices) outside |= static_cast<uint64_t>(static_cast<uint32_t>(i)) >= limit;
    if (outside) {
        for (int i : indices) {
            if (i < 0 || i >= vertexCount) {
                Log::Error("Mesh '" + Name() + "': index " + std::to_string(i) + " is outside the " +
                           std::to_string(vertexCount) + " vertices");
                return false;
            }
            // Reached by an index that is a real vertex but too large for the format, such as
            // 70000 in a mesh of 100000 vertices.
            if (indexFormat == IndexFormat::UInt16 && i > std::numeric_limits<uint16_t>::max()) {
                Log::Error("Mesh '" + Name() + "': index " + std::to_string(i) +
                           " does not fit the 16-bit index format");
                return false;
            }
        }
    }
    // Setting sub-mesh 2 of an empty mesh makes three sub-meshes, with 0 and 1 left as empty
    // triangle lists. Existing sub-meshes keep their contents.
    if (subMesh >= subMeshes.size()) subMeshes.resize(subMesh + 1);
    SubMesh& s = subMeshes[subMesh];
    s.topology = topology;
    s.indices.assign(indices.begin(), indices.end());
    Touch();
    return true;
}

const std::vector<uint32_t>& Mesh::GetIndices(size_t subMesh) const {
    return subMesh < subMeshes.size() ? subMeshes[subMesh].indices : kNoIndices;
}

// Returns a signed copy in the form SetIndices takes. The topology is not looked at, so a point
// list comes back as it is. The cast loses nothing, because the stored values came in as
// non-negative ints.
std::vector<int> Mesh::GetTriangles(size_t subMesh) const {
    const std::vector<uint32_t>& indices = GetIndices(subMesh);
    std::vector<int> out;
    out.reserve(indices.size());
    for (uint32_t i : indices) out.push_back(static_cast<int>(i));
    return out;
}

MeshTopology Mesh::GetTopology(size_t subMesh) const {
    return subMesh < subMeshes.size() ? subMeshes[subMesh].topology : MeshTopology::Triangles;
}

// Takes the smallest and largest value on each axis over all vertices, whether or not an index
// uses them. For x from -1 to 3 the centre is 1 and the extent 2. The version is not raised.
void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starting from a real vertex rather than from zero keeps the origin out of the box when no
    // vertex reaches it.
    Vector3 lo = vertices.front();
    Vector3 hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds.center = (lo + hi) * 0.5f;
    bounds.extents = (hi - lo) * 0.5f;
}

// Accumulates into a separate list, so the old normals stay readable for vertices that end up
// without a usable sum. Every stored index must be below the present vertex count, as the
// positions are looked up unchecked.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> sum(vertices.size(), Vector3(0.0f));
    for (const SubMesh& sub : subMeshes) {
        // Points have no face, so they add nothing.
        if (sub.topology != MeshTopology::Triangles) continue;
        for (size_t i = 0; i + 2 < sub.indices.size(); i += 3) {
            const uint32_t a = sub.indices[i];
            const uint32_t b = sub.indices[i + 1];
            const uint32_t c = sub.indices[i + 2];
            // Front faces wind counter-clockwise on screen in this left-handed frame, so
            // the face looks along (c - a) x (b - a); its length is twice the area.
            const Vector3 face = glm::cross(vertices[c] - vertices[a], vertices[b] - vertices[a]);
            // The cross product is added without normalising it, which gives the area weighting.
            // For a = (0,0,0), b = (1,0,0), c = (0,1,0) it is (0,0,-1), so the face looks toward
            // -Z.
            sum[a] += face;
            sum[b] += face;
            sum[c] += face;
        }
    }
    // A channel of another length cannot be matched to the vertices, so it is replaced by zeros as
    // a whole; one of the right length keeps its entries as fallbacks.
    if (normals.size() != vertices.size()) normals.assign(vertices.size(), Vector3(0.0f));
    for (size_t i = 0; i < sum.size(); ++i) {
        const float length = glm::length(sum[i]);
        // The test avoids dividing by zero for unused vertices and cancelled sums, and keeps
        // infinite or NaN results out of the channel.
        if (length > 0.0f && std::isfinite(length)) normals[i] = sum[i] / length;
    }
    Touch();
}

// The id and the dynamic hint stay as well, and the version goes on counting rather than starting
// again, so an emptied mesh is seen as changed.
void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    tangents.clear();
    uv.clear();
    colors.clear();
    subMeshes.clear();
    indexFormat = IndexFormat::UInt16;
    bounds = {};
    Touch();
}

// ---------------------------------------------------------------- stored form

namespace {

// A channel is stored as one text of numbers separated by spaces ("0.5 0 1 ..."), so that a
// baked mesh takes a few lines of a scene file rather than one line per number; a JSON list
// of numbers reads too. Floats are written with the shortest text that reads back exactly.
template <class V>
Json FlatList(const std::vector<V>& values, int components) {
    // An empty channel gives an empty text, which ReadNumbers takes as zero entries.
    std::string text;
    // Eight characters per number is only an estimate to save reallocations; the text grows if the
    // numbers are longer.
    text.reserve(values.size() * static_cast<size_t>(components) * 8);
    char buffer[32];
    for (const V& v : values) {
        // Reads the vector through a pointer to its first float, so V must hold at least
        // `components` floats side by side.
        const float* f = &v[0];
        for (int c = 0; c < components; ++c) {
            if (!text.empty()) text.push_back(' ');
            const auto result = std::to_chars(buffer, buffer + sizeof(buffer), f[c]);
            // to_chars writes no terminating zero, so the end of the number comes from result.ptr.
            text.append(buffer, result.ptr);
        }
    }
    return text;
}

Json IndexList(const std::vector<uint32_t>& indices) {
    std::string text;
    // Five digits and a space cover any 16-bit index; larger ones just make the text grow. The
    // buffer holds the ten digits of the largest 32-bit value.
    text.reserve(indices.size() * 6);
    char buffer[16];
    for (uint32_t i : indices) {
        if (!text.empty()) text.push_back(' ');
        const auto result = std::to_chars(buffer, buffer + sizeof(buffer), i);
        text.append(buffer, result.ptr);
    }
    return text;
}

// The numbers of a stored list (a text of numbers or a JSON list); false with error set.
template <class N>
bool ReadNumbers(const Json& json, std::vector<N>& out, std::string& error) {
    // On failure the list keeps the entries read so far, and its size is the zero-based position
    // of the bad entry named in the error.
    out.clear();
    if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        const char* p = text.data();
        const char* end = p + text.size();
        while (true) {
            while (p < end && (*p == ' ' || *p == '\n' || *p == '\t' || *p == '\r')) ++p;
            if (p == end) return true;
            N value{};
            // from_chars ignores the locale and does not skip leading spaces, hence the loop
            // before it. It stops at the first character that does not belong to the number: "1,2"
            // yields 1, then fails at the comma as entry 1. A value out of range for N fails here
            // too.
            const auto result = std::from_chars(p, end, value);
            if (result.ec != std::errc()) {
                error = "entry " + std::to_string(out.size()) + " is not a number";
                return false;
            }
            if constexpr (std::is_floating_point_v<N>) {
                // from_chars accepts "inf" and "nan" as floats, so they are turned away
                // separately.
                if (!std::isfinite(value)) {
                    error = "entry " + std::to_string(out.size()) + " is not a finite number";
                    return false;
                }
            }
            out.push_back(value);
            p = result.ptr;
        }
    }
    if (!json.is_array()) {
        error = "expected a text of numbers or a list of numbers";
        return false;
    }
    out.reserve(json.size());
    for (const Json& x : json) {
        if constexpr (std::is_floating_point_v<N>) {
            double d = 0.0;
            if (!Codec::ReadNumber(x, d)) {
                error = "entry " + std::to_string(out.size()) + " is not a number";
                return false;
            }
            // Tests the double before it is narrowed, so 1e300 is refused rather than becoming an
            // infinite float. The comparison is negated so that NaN, which compares false, is
            // refused too.
            if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<N>::max()))) {
                error = "entry " + std::to_string(out.size()) + " is not a finite number";
                return false;
            }
            out.push_back(static_cast<N>(d));
        } else {
            if (!x.is_number_integer()) {
                error = "entry " + std::to_string(out.size()) + " is not a whole number";
                return false;
            }
            out.push_back(x.get<N>());
        }
    }
    return true;
}

// Reads one channel into vectors of `components` numbers. A missing key is an empty channel and no
// error. SIZE_MAX for `vertices` means that no count is known yet, as when the positions
// themselves are read.
template <class V>
bool ReadFlatList(const Json& fields, const char* key, int components, size_t vertices, std::vector<V>& out,
                  ReadContext& context) {
    out.clear();
    if (!fields.contains(key)) return true;
    SerialContext::FieldScope scope(context, key);
    std::vector<float> numbers;
    std::string error;
    if (!ReadNumbers(fields[key], numbers, error)) {
        context.Error(error);
        return false;
    }
    // Six numbers make two entries of three; seven leave one over and are refused.
    if (numbers.size() % static_cast<size_t>(components) != 0) {
        context.Error(std::string("expected ") + std::to_string(components) + " numbers per vertex, found " +
                      std::to_string(numbers.size()) + " numbers");
        return false;
    }
    const size_t n = numbers.size() / static_cast<size_t>(components);
    // An empty list is accepted for any vertex count, since an empty channel is valid.
    if (vertices != SIZE_MAX && n != 0 && n != vertices) {
        context.Error(std::to_string(n) + " entries for " + std::to_string(vertices) + " vertices");
        return false;
    }
    out.resize(n);
    for (size_t i = 0; i < n; ++i) {
        float* f = &out[i][0];
        for (int c = 0; c < components; ++c) f[c] = numbers[i * static_cast<size_t>(components) + static_cast<size_t>(c)];
    }
    return true;
}

// A failure part way can leave the first components already written, so the caller must replace
// `out` when this returns false.
bool ReadVector3(const Json& json, Vector3& out) {
    if (!json.is_array() || json.size() != 3) return false;
    for (glm::length_t c = 0; c < 3; ++c) {
        double d = 0.0;
        if (!Codec::ReadNumber(json[static_cast<size_t>(c)], d)) return false;
        out[c] = static_cast<float>(d);
    }
    return true;
}

}  // namespace

// Starts by emptying the mesh, so nothing of its former contents survives a failed read. Channel
// errors end the read with an empty mesh, while errors in the format, a sub-mesh or the bounds are
// reported and reading goes on.
void Mesh::ReadJson(const Json& fields, ReadContext& context) {
    Clear();
    if (!fields.is_object()) {
        context.Error("a mesh's fields must be an object");
        return;
    }
    // The channels are read into locals and handed over only once all have passed, so a bad colour
    // list does not leave positions without their colours.
    std::vector<Vector3> v;
    std::vector<Vector3> n;
    std::vector<Vector4> t;
    std::vector<Vector2> u;
    std::vector<Vector4> c;
    if (!ReadFlatList(fields, "vertices", 3, SIZE_MAX, v, context)) return;
    if (!ReadFlatList(fields, "normals", 3, v.size(), n, context) ||
        !ReadFlatList(fields, "tangents", 4, v.size(), t, context) ||
        !ReadFlatList(fields, "uv", 2, v.size(), u, context) ||
        !ReadFlatList(fields, "colors", 4, v.size(), c, context)) {
        return;
    }
    std::vector<Color> colorList;
    colorList.reserve(c.size());
    for (const Vector4& x : c) colorList.push_back(Color::FromVector4(x));
    SetVertices(std::move(v));
    SetNormals(std::move(n));
    SetTangents(std::move(t));
    SetUV(std::move(u));
    SetColors(std::move(colorList));
    if (fields.contains("indexFormat")) {
        SerialContext::FieldScope scope(context, "indexFormat");
        const Json& f = fields["indexFormat"];
        if (f == "UInt32") {
            // Set directly without the scan of SetIndexFormat, as no index list exists yet. It has
            // to precede the sub-meshes, or indices above 65535 would be refused.
            indexFormat = IndexFormat::UInt32;
        } else if (f != "UInt16") {
            // The format stays at the 16 bit that Clear set.
            context.Error("expected \"UInt16\" or \"UInt32\", found " + f.dump());
        }
    }
    if (fields.contains("subMeshes")) {
        SerialContext::FieldScope scope(context, "subMeshes");
        const Json& list = fields["subMeshes"];
        if (!list.is_array()) {
            context.Error("expected a list of sub-meshes");
        } else {
            for (size_t i = 0; i < list.size(); ++i) {
                SerialContext::FieldScope item(context, i);
                const Json& entry = list[i];
                MeshTopology topology = MeshTopology::Triangles;
                if (entry.contains("topology") && entry["topology"] == "Points") {
                    topology = MeshTopology::Points;
                } else if (entry.contains("topology") && entry["topology"] != "Triangles") {
                    context.Error("unknown topology " + entry["topology"].dump());
                    // A skipped entry does not shift the later ones, because each is stored under
                    // its own position i: if entry 0 fails and entry 1 is good, sub-mesh 0 is an
                    // empty triangle list.
                    continue;
                }
                std::vector<int> indices;
                if (entry.contains("indices")) {
                    SerialContext::FieldScope field(context, "indices");
                    std::string error;
                    if (!ReadNumbers(entry["indices"], indices, error)) {
                        context.Error(error);
                        continue;
                    }
                }
                // Captures the error line that SetIndices logs, so that its text can be reported
                // through the context with the field it belongs to.
                LogCapture quiet;
                if (!SetIndices(indices, topology, i)) {
                    context.Error(quiet.Entries().empty() ? "the indices are refused" : quiet.Entries().back().message);
                }
            }
        }
    }
    if (fields.contains("bounds")) {
        SerialContext::FieldScope scope(context, "bounds");
        const Json& b = fields["bounds"];
        if (!b.is_object() || !b.contains("center") || !b.contains("extents") ||
            !ReadVector3(b["center"], bounds.center) || !ReadVector3(b["extents"], bounds.extents)) {
            context.Error("expected {\"center\": [x, y, z], \"extents\": [x, y, z]}");
            // Also overwrites a centre that was read before the extents turned out to be bad, so
            // the two never come from different sources.
            RecalculateBounds();
        }
    } else {
        RecalculateBounds();
    }
    // The index format and bounds may have been written without a setter, so the version is raised
    // once more at the end.
    Touch();
}

// Optional channels are left out when empty, which ReadFlatList reads back as empty. Positions,
// format, sub-meshes and bounds are written in every case, so bounds set by hand survive instead
// of being recalculated on reading.
Json Mesh::WriteJson(WriteContext&) const {
    Json out = Json::object();
    out["vertices"] = FlatList(vertices, 3);
    if (!normals.empty()) out["normals"] = FlatList(normals, 3);
    if (!tangents.empty()) out["tangents"] = FlatList(tangents, 4);
    if (!uv.empty()) out["uv"] = FlatList(uv, 2);
    if (!colors.empty()) {
        // FlatList reaches components by index, so the colours are turned into vectors first;
        // ReadJson does the reverse.
        std::vector<Vector4> c;
        c.reserve(colors.size());
        for (const Color& x : colors) c.push_back(x.ToVector4());
        out["colors"] = FlatList(c, 4);
    }
    out["indexFormat"] = indexFormat == IndexFormat::UInt32 ? "UInt32" : "UInt16";
    Json list = Json::array();
    for (const SubMesh& s : subMeshes) {
        Json entry = Json::object();
        entry["topology"] = s.topology == MeshTopology::Points ? "Points" : "Triangles";
        entry["indices"] = IndexList(s.indices);
        list.push_back(std::move(entry));
    }
    out["subMeshes"] = std::move(list);
    out["bounds"] = {{"center", {Codec::FloatValue(bounds.center.x), Codec::FloatValue(bounds.center.y),
                                 Codec::FloatValue(bounds.center.z)}},
                     {"extents", {Codec::FloatValue(bounds.extents.x), Codec::FloatValue(bounds.extents.y),
                                  Codec::FloatValue(bounds.extents.z)}}};
    return out;
}

// Builds a grid of (segments + 1) by (rings + 1) vertices, row by row from the south pole. The
// last column repeats the positions of the first so that u can end at 1 there instead of jumping
// back to 0. The default 32 by 32 gives 33 * 33 = 1089 vertices.
std::shared_ptr<Mesh> CreateSphereMesh(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    auto mesh = std::make_shared<Mesh>("Sphere");
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uvs;
    const size_t count = static_cast<size_t>((segments + 1) * (rings + 1));
    positions.reserve(count);
    normals.reserve(count);
    tangents.reserve(count);
    uvs.reserve(count);
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float theta = v * Mathf::PI;  // 0 at the south pole
        const float y = -std::cos(theta);
        const float ringRadius = std::sin(theta);
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float phi = u * 2.0f * Mathf::PI;
            // Counted from +X toward +Z, seen from above (left-handed, Y up).
            const Vector3 n{ringRadius * std::cos(phi), y, ringRadius * std::sin(phi)};
            positions.push_back(n * 0.5f);
            normals.push_back(n);
            // The tangent points along growing u. The -1 is the sign that turns cross(normal,
            // tangent) toward growing v: at phi = 0, (1,0,0) x (0,0,1) is (0,-1,0), and negated it
            // points north.
            tangents.emplace_back(-std::sin(phi), 0.0f, std::cos(phi), -1.0f);
            uvs.emplace_back(u, v);
        }
    }
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(segments * rings * 6));
    const int stride = segments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // a is a grid corner and b the one above it in the next ring. With 32 segments, r = 1
            // and s = 0 give a = 33 and b = 66, so the quad splits into (33, 34, 66) and (34, 67,
            // 66).
            const int a = r * stride + s;
            const int b = a + stride;
            // Counter-clockwise on screen seen from outside: the front face (see RenderBackend.h).
            if (r != 0) {
                // In the first ring a and a + 1 both lie on the south pole, so this triangle would
                // have no area. The other one is left out at the north pole for the same reason.
                triangles.insert(triangles.end(), {a, a + 1, b});
            }
            if (r != rings - 1) {
                triangles.insert(triangles.end(), {a + 1, b + 1, b});
            }
        }
    }
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetTangents(std::move(tangents));
    mesh->SetUV(std::move(uvs));
    // Must come before SetTriangles, which refuses indices that do not fit the format. A sphere of
    // 256 by 256 has 257 * 257 = 66049 vertices and needs 32 bit.
    if (count > std::numeric_limits<uint16_t>::max()) mesh->SetIndexFormat(IndexFormat::UInt32);
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace Engine

ENGINE_REGISTER_ASSET_TYPE(Engine::Mesh);
